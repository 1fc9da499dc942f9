#!/usr/bin/env bash
# One scene handed on from front end to front end: made by dragging in the
# real window (Xvfb, xdotool), copied with Ctrl+C and read back from the
# clipboard by another X client (xclip), opened as the web page's link and
# set through postMessage by a page embedding it (chromium), opened again
# by the window from its command line, and drawn by the figure command from
# the same text. The scene is the same everywhere: its text, and its picture.
#   share_chain_test.sh BUILD_DIR PAGE.html NODE_MODULES_DIR
set -euo pipefail
build="$(cd "$1" && pwd)"
page="$(realpath "$2")"
modules="$(realpath "$3")"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/../support/checks.sh"
need_tools "xvfb, xdotool, xclip, imagemagick" Xvfb xdotool xclip import compare
unset QT_QPA_PLATFORM  # the real X11 platform
make_work

start_xvfb "$work"

# Starts the window with arguments $@, past its About dialog; sets $program,
# $main and the client area's origin on the screen.
start() {
  (cd "$build/app" && exec ./vevuvi "$@" >"$work/program.log" 2>&1) &
  program=$!
  pids+=("$program")
  local dialog; dialog=$(window "Parlant de")
  [ -n "$dialog" ] || { fail "the About dialog opens first"; return 1; }
  xdotool windowfocus --sync "$dialog"
  xdotool key Return
  main=$(window "Vevuvi dorivazada")
  [ -n "$main" ] || { fail "the main window opens after the dialog"; return 1; }
  xdotool windowmove --sync "$main" 0 0
  xdotool windowfocus --sync "$main"
  client_origin "$main"
}
# Ctrl+C on the scene, then the clipboard as another X client reads it:
# $1.txt (the text) and $1.png (the picture).
clipboard_holds_png() { grep -qx image/png <<<"$(xclip -selection clipboard -t TARGETS -o 2>/dev/null)"; }
copy_scene() {
  xclip -selection clipboard -i /dev/null  # another owner first, so that the copy is seen to arrive
  xdotool key ctrl+c
  poll clipboard_holds_png || { fail "Ctrl+C puts a PNG on the clipboard"; return 1; }
  xclip -selection clipboard -t UTF8_STRING -o >"$1.txt"
  xclip -selection clipboard -t image/png -o >"$1.png"
}
gone() { ! kill -0 "$1" 2>/dev/null; }
# Sortir, and the program is gone before the next one starts.
quit() {
  xdotool key alt+o s
  poll gone "$program" || fail "Sortir ends the program"
}
same_picture() { [ "$(compare -metric AE "$1" "$2" null: 2>&1)" = 0 ]; }

# ---- the window: drag, switch the grid on, copy
start || exit 1
poll colour_is 100 150 000080 || fail "the start-up scene is on the screen"
drag 100 160 130 160   # the object, by its shaft
poll colour_is 130 150 000080 || fail "the object followed the drag"
drag 130 125 130 95    # its tip: taller
choose_from_menu "$program" alt+o t  # Trama
poll colour_is 25 300 808080 || fail "the grid is on"
copy_scene "$work/window" || exit 1
text="$(cat "$work/window.txt")"
check "the copied text is the dragged scene ($text)" [ "$text" = "objecte-x=130&alcada=80&trama" ]
check "the copied picture is the client area, ${client_width} x ${client_height}" \
  [ "$(identify -format '%wx%h' "$work/window.png")" = "${client_width}x${client_height}" ]
import -window root -crop "${client_width}x${client_height}+$origin_x+$origin_y" "$work/screen.png"
check "the copied picture is what the screen shows" same_picture "$work/window.png" "$work/screen.png"
quit

# ---- the window again, from the copied text on its command line
start "$text" || exit 1
poll colour_is 130 100 000080 || fail "the window opens the copied scene"
copy_scene "$work/again" || exit 1
check "opened from its text, the window copies the same text" [ "$(cat "$work/again.txt")" = "$text" ]
check "and the same picture" same_picture "$work/again.png" "$work/window.png"
quit

# ---- a text the window cannot read: one line naming the field, and the
# start-up scene after the About dialog
start "objecte-x=250&focal=-3&trama" || exit 1
poll colour_is 100 150 000080 || fail "a refused text opens the start-up scene"
check "... with no grid: nothing of the refused text" colour_is 25 300 FFFFFF
check "the refusal names the field on standard error" \
  grep -qF "vevuvi: escena «objecte-x=250&focal=-3&trama»: focal: la distància focal ha de ser positiva; s'obre l'escena inicial" \
  "$work/program.log"
quit

# ---- the page: the text as its link, and through an embedding page
if node "$here/share_chain.cjs" "$page" "$modules" "$text" "$work/window.png"; then
  pass "the page draws the same scene from its link and from an embedding page"
else
  fail "the page draws the same scene from its link and from an embedding page"
fi

# ---- the figure command, from the same text
if grep -q -- '--escena' <<<"$("$build/figure/vevuvi-figura" --help)"; then
  "$build/figure/vevuvi-figura" --escena "$text" "$work/figure.png"
  check "vevuvi-figura --escena draws the same picture" same_picture "$work/figure.png" "$work/window.png"
else
  echo "skipped: vevuvi-figura has no --escena option"
  skipped=yes
fi

echo "$passes passed, $failures failed"
[ "$failures" -eq 0 ] || exit 1
[ -z "${skipped:-}" ] || exit 77  # CTest: skipped, not passed
