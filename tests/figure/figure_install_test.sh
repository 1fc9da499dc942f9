#!/usr/bin/env bash
# The figure command as a teacher's machine gets it: installed beside the
# program with its manual page, running from there, and carried by the .deb.
# Usage: figure_install_test.sh BUILD_DIR
set -euo pipefail
build="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
source "$(dirname "${BASH_SOURCE[0]}")/../support/checks.sh"

prefix="$work/prefix with space"
cmake --install "$build" --prefix "$prefix" >/dev/null
check "installed bin/vevuvi-figura" test -x "$prefix/bin/vevuvi-figura"
check "installed the manual page" test -s "$prefix/share/man/man1/vevuvi-figura.1.gz"
check "the manual page is gzip" bash -c "gzip -t '$prefix/share/man/man1/vevuvi-figura.1.gz'"
check "the manual page names the command" \
  bash -c "gzip -dc '$prefix/share/man/man1/vevuvi-figura.1.gz' | grep -q '^vevuvi-figura \\\\- '"
if command -v man >/dev/null; then
  check "man renders the page" bash -c "MANWIDTH=80 man -l '$prefix/share/man/man1/vevuvi-figura.1.gz' 2>&1 | grep -q 'SINOPSI'"
fi

# Without a display and without QT_QPA_PLATFORM: the command needs no screen.
mkdir -p "$work/elsewhere"
(cd "$work/elsewhere" && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM \
  "$prefix/bin/vevuvi-figura" --trama --escala 2 --llegenda "figura 1.png" 2>"$work/err")
check "the installed command writes a figure, without a display" \
  bash -c "file '$work/elsewhere/figura 1.png' | grep -q 'PNG image data, 1126 x'"
check "and says nothing on standard error" test ! -s "$work/err"

if command -v dpkg-deb >/dev/null && command -v dpkg-shlibdeps >/dev/null; then
  cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; fail "cpack builds the .deb"; }
  deb=$(ls "$work"/package/vevuvi_*.deb 2>/dev/null | head -n 1)
  check "cpack builds a .deb" test -n "$deb"
  if [ -n "$deb" ]; then
    contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
    for f in bin/vevuvi bin/vevuvi-figura share/man/man1/vevuvi-figura.1.gz; do
      check "the .deb holds /usr/$f" grep -qxF "./usr/$f" <<<"$contents"
    done
    depends=$(dpkg-deb -f "$deb" Depends)
    check "the .deb depends on libqt6svg6" grep -qE "(^|, )libqt6svg6( |,|$)" <<<"$depends"
  fi
else
  echo "skipped: the .deb (no dpkg-deb or dpkg-shlibdeps)"; skipped=yes
fi

echo "$passes passed, $failures failed"
[ "$failures" -eq 0 ] || exit 1
[ -z "${skipped:-}" ] || exit 77  # CTest: skipped, not passed
