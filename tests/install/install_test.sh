#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what a teacher's
# machine gets: every file in its place, a launcher and metadata that the
# desktop's validators accept, a program that starts from any working
# directory and opens its own help text, and a .deb with the right files and
# dependencies. Usage: install_test.sh BUILD_DIR
set -euo pipefail
build="$1"
app_id=org.vevuvi.Vevuvi
work="$(mktemp -d)"
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT
source "$(dirname "${BASH_SOURCE[0]}")/../support/checks.sh"

# --- install into a temporary prefix
prefix="$work/prefix with space"
cmake --install "$build" --prefix "$prefix" >/dev/null
expected=(
  bin/vevuvi
  share/vevuvi/optica.txt
  share/applications/$app_id.desktop
  share/metainfo/$app_id.metainfo.xml
  share/icons/hicolor/scalable/apps/$app_id.svg
  share/doc/vevuvi/copyright
  share/doc/vevuvi/changelog.gz
  share/man/man1/vevuvi.1.gz
  bin/vevuvi-figura
  share/man/man1/vevuvi-figura.1.gz
)
for size in 16 22 24 32 48 64 128 256; do
  expected+=("share/icons/hicolor/${size}x${size}/apps/$app_id.png")
done
for f in "${expected[@]}"; do check "installed $f" test -s "$prefix/$f"; done
check "the program is executable" test -x "$prefix/bin/vevuvi"
for size in 16 48 256; do
  check "the ${size}px icon is ${size}x${size}" \
    bash -c "file '$prefix/share/icons/hicolor/${size}x${size}/apps/$app_id.png' | grep '$size x $size' >/dev/null"
done

desktop="$prefix/share/applications/$app_id.desktop"
# A hint is noise too: two main categories, say, list the program twice in menus.
check "desktop-file-validate accepts the launcher with no hint or warning" \
  bash -c 'report=$(desktop-file-validate "$1" 2>&1) && echo "$report" && [ -z "$report" ]' _ "$desktop"
check "the launcher starts in the data directory" grep -qxF "Path=$prefix/share/vevuvi" "$desktop"
check "the launcher is a Physics application under Education, one main category" \
  grep -qxF "Categories=Education;Physics;" "$desktop"
check "the launcher belongs to the program's windows on X11 too" grep -qxF "StartupWMClass=vevuvi" "$desktop"
check "the launcher has a projector action, named in English and Catalan" \
  bash -c "grep -qxF 'Actions=projector;' '$desktop' && grep -qxF '[Desktop Action projector]' '$desktop' &&
           grep -q '^Name=' <(sed -n '/^\[Desktop Action projector\]/,\$p' '$desktop') &&
           grep -q '^Name\[ca\]=' <(sed -n '/^\[Desktop Action projector\]/,\$p' '$desktop')"
check "the copyright file is in Debian's machine-readable format" \
  grep -qxF "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" "$prefix/share/doc/vevuvi/copyright"
check "... and names the licence GPL-3+" grep -qxF "License: GPL-3+" "$prefix/share/doc/vevuvi/copyright"
check "appstreamcli accepts the metadata" \
  appstreamcli validate --no-net "$prefix/share/metainfo/$app_id.metainfo.xml"
check "the metadata describes the program in Catalan too" \
  grep -q '<p xml:lang="ca">' "$prefix/share/metainfo/$app_id.metainfo.xml"

# --- the installed program starts from an unrelated working directory
elsewhere="$work/elsewhere"
mkdir -p "$elsewhere"
set +e
(cd "$elsewhere" && QT_QPA_PLATFORM=offscreen timeout 3 "$prefix/bin/vevuvi" >"$work/offscreen.log" 2>&1)
status=$?
set -e
# Still running when stopped: it waits in its About dialog, as at every start.
check "the installed program starts and keeps running (offscreen)" test "$status" -eq 124

# --- and opens its own help text, driven through the menus in a real X server
if command -v Xvfb >/dev/null && command -v xdotool >/dev/null; then
  # Xvfb picks a free display itself and writes its number to fd 3.
  # -noreset: between two programs the server has no client, and a server
  # that resets then refuses the next connection for a moment.
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$work/display" >/dev/null 2>&1 &
  wait_for 10 test -s "$work/display" || fail "Xvfb starts"
  display=":$(head -n 1 "$work/display")"
  mkdir -p "$work/bin"
  cat >"$work/bin/xdg-open" <<'OPENER'
#!/bin/sh
printf '%s\n' "$@" > "$VEVUVI_OPENED"
OPENER
  chmod +x "$work/bin/xdg-open"
  export DISPLAY="$display" VEVUVI_OPENED="$work/opened"
  (cd "$elsewhere" && PATH="$work/bin:$PATH" exec env -u QT_QPA_PLATFORM "$prefix/bin/vevuvi" >/dev/null 2>&1) &
  program=$!
  # No window manager here: the program itself must give the keyboard to
  # each window as it appears, and back to the main window.
  focused() { [ "$(xdotool getwindowfocus)" = "$1" ]; }
  # The About dialog's window, once it is on the screen; empty after 20 s. A
  # search that meets another window as it is destroyed fails, and is tried
  # again.
  about_shown() { found=$(xdotool search --onlyvisible --name "Parlant de" 2>/dev/null) && [ -n "$found" ]; }
  about() { found=""; wait_for 20 about_shown || true; echo "${found%%$'\n'*}"; }
  dialog=$(about)
  check "at start-up the About dialog has the keyboard" wait_for 10 focused "$dialog"
  xdotool key Return
  main=$(timeout 20 xdotool search --sync --onlyvisible --name "Vevuvi dorivazada" | head -n 1)
  check "the main window takes the keyboard as it appears" wait_for 10 focused "$main"
  choose_from_menu "$program" alt+a p
  dialog=$(about)
  check "Parlant de... gives the keyboard to the dialog" wait_for 10 focused "$dialog"
  xdotool key Return
  check "... and closing it gives it back to the main window" wait_for 10 focused "$main"
  choose_from_menu "$program" alt+a a
  wait_for 10 test -s "$work/opened" || true  # the check below says what was opened
  check "the help command opens the installed help text" \
    grep -qxF "$prefix/share/vevuvi/optica.txt" "$work/opened"
  kill "$program" 2>/dev/null || true
  # Its windows gone before the next program's are looked for: a search that
  # meets a window as it is destroyed fails with the server's BadWindow.
  wait "$program" 2>/dev/null || true

  # The projector action, started as the desktop starts it: its Exec line,
  # in the launcher's Path, with the installed program on PATH. Every
  # window is twice its logical size there.
  action_exec=$(sed -n '/^\[Desktop Action projector\]/,/^\[/s/^Exec=//p' "$desktop")
  echo "projector action: Exec=$action_exec"
  read -ra action_argv <<<"$action_exec"  # no quoting and no field codes in it
  (cd "$prefix/share/vevuvi" && PATH="$prefix/bin:$PATH" exec env -u QT_QPA_PLATFORM "${action_argv[@]}" >"$work/projector.log" 2>&1) &
  program=$!
  size_of() { eval "$(xdotool getwindowgeometry --shell "$1" || true)"; echo "${WIDTH:-0}x${HEIGHT:-0}"; }
  dialog=$(about)
  check "the projector action shows the About dialog at twice its size (608x610)" \
    test "$(size_of "$dialog")" = 608x610
  xdotool windowfocus --sync "$dialog" key Return
  main=$(timeout 20 xdotool search --sync --onlyvisible --name "Vevuvi dorivazada" | head -n 1)
  # Qt maps it at its logical size first, then scales it.
  wide() { main_size=$(size_of "$main"); [ "${main_size%x*}" = 1126 ]; }
  check "... and the main window at twice its width, 1126" wait_for 10 wide
  kill "$program" 2>/dev/null || true
else
  echo "skipped: the help command and the projector action under X (no Xvfb or xdotool)"; skipped=yes
fi

# --- the README's figure commands, as written, with the installed command
readme="$(dirname "${BASH_SOURCE[0]}")/../../README.md"
mapfile -t figure_commands < <(sed -n 's/^    \(vevuvi-figura .*\)$/\1/p' "$readme")
check "the README shows figure commands (${#figure_commands[@]})" test "${#figure_commands[@]}" -gt 0
figures="$work/figures"
mkdir "$figures"
for line in "${figure_commands[@]}"; do
  read -ra argv <<<"$line"  # plain words: no quoting in them
  written="${argv[-1]}"
  check "the README's '$line' writes $written into the current folder" \
    bash -c 'cd "$1" && PATH="$2:$PATH" "${@:4}" && test -s "$3"' _ "$figures" "$prefix/bin" "$written" "${argv[@]}"
done

# --- the Debian package
if command -v dpkg-deb >/dev/null && command -v dpkg-shlibdeps >/dev/null; then
  cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; fail "cpack builds the .deb"; }
  deb=$(ls "$work"/package/vevuvi_*.deb 2>/dev/null | head -n 1)
  check "cpack builds a .deb" test -n "$deb"
  if [ -n "$deb" ]; then
    contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
    for f in "${expected[@]}"; do
      check "the .deb holds /usr/$f" grep -qxF "./usr/$f" <<<"$contents"
    done
    check "the .deb's launcher starts in /usr/share/vevuvi" \
      bash -c "dpkg-deb --fsys-tarfile '$deb' | tar -xO ./usr/share/applications/$app_id.desktop | grep -xF 'Path=/usr/share/vevuvi' >/dev/null"
    if command -v lintian >/dev/null; then
      lintian "$deb" >"$work/lintian.log" 2>&1 || true
      cat "$work/lintian.log"
      check "lintian finds no error in the .deb" bash -c "! grep -q '^E: ' '$work/lintian.log'"
    else
      fail "lintian is installed"
    fi
    # apt shows a description line that starts with two spaces verbatim,
    # as preformatted text.
    description=$(dpkg-deb -f "$deb" Description)
    echo "Description: $description"
    check "the .deb's long description is flowing text (each line indented by one space)" \
      bash -c '[ "$(sed 1d <<<"$1" | grep -c "^ [^ ]")" -eq "$(sed 1d <<<"$1" | wc -l)" ] && [ -n "$(sed 1d <<<"$1")" ]' _ "$description"
    depends=$(dpkg-deb -f "$deb" Depends)
    echo "Depends: $depends"
    # libqt6svg6 for the figure command's SVG files.
    for package in libqt6core6 libqt6gui6 libqt6widgets6 libqt6svg6 fonts-liberation xdg-utils; do
      check "the .deb depends on $package" grep -qE "(^|, )$package( |,|$)" <<<"$depends"
    done
  fi
else
  echo "skipped: the .deb (no dpkg-deb or dpkg-shlibdeps)"; skipped=yes
fi

echo "$failures failed"
[ "$failures" -eq 0 ] || exit 1
[ -z "${skipped:-}" ] || exit 77  # CTest: skipped, not passed
