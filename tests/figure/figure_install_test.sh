#!/usr/bin/env bash
# The figure command as a teacher's machine gets it: installed beside the
# program with its manual page, and running from there. The install test
# checks that the .deb carries it.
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
  bash -c "grep -q '^vevuvi-figura \\\\- ' <<<\"\$(gzip -dc '$prefix/share/man/man1/vevuvi-figura.1.gz')\""
# The page's header names the version the command itself reports.
version="$("$prefix/bin/vevuvi-figura" --version)"
version="${version%%$'\n'*}"
version="${version#vevuvi-figura }"
check "the manual page names version $version" \
  bash -c "grep -qF '\"vevuvi $version\"' <<<\"\$(gzip -dc '$prefix/share/man/man1/vevuvi-figura.1.gz' | head -n 1)\""
if command -v man >/dev/null; then
  check "man renders the page" bash -c "grep -q 'SINOPSI' <<<\"\$(MANWIDTH=80 man -l '$prefix/share/man/man1/vevuvi-figura.1.gz' 2>&1)\""
fi

# Without a display and without QT_QPA_PLATFORM: the command needs no screen.
mkdir -p "$work/elsewhere"
(cd "$work/elsewhere" && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM \
  "$prefix/bin/vevuvi-figura" --trama --escala 2 --llegenda "figura 1.png" 2>"$work/err")
check "the installed command writes a figure, without a display" \
  bash -c "file '$work/elsewhere/figura 1.png' | grep 'PNG image data, 1126 x' >/dev/null"
check "and says nothing on standard error" test ! -s "$work/err"

echo "$passes passed, $failures failed"
[ "$failures" -eq 0 ]
