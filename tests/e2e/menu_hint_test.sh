#!/usr/bin/env bash
# The hover hint in a real X server while menus and the About dialog open
# from the keyboard: with the pointer resting on a band, a menu or a dialog
# that opens takes nothing away, and a pointer that then really leaves the
# client area still takes the hint with it. Usage: menu_hint_test.sh BUILD_DIR
set -euo pipefail
build="$(cd "$1" && pwd)"
source "$(dirname "${BASH_SOURCE[0]}")/../support/checks.sh"
need_tools "xvfb, xdotool, imagemagick" Xvfb xdotool import
unset QT_QPA_PLATFORM  # the real X11 platform
make_work

start_xvfb "$work"


(cd "$build/app" && exec ./vevuvi >"$work/program.log" 2>&1) &
program=$!
pids+=("$program")
dialog=$(window "Parlant de")
[ -n "$dialog" ] || { echo "FAIL: the About dialog opens first"; exit 1; }
xdotool windowfocus --sync "$dialog"
xdotool key Return
main=$(window "Vevuvi dorivazada")
[ -n "$main" ] || { echo "FAIL: the main window opens after the dialog"; exit 1; }
xdotool windowfocus --sync "$main"
client_origin "$main"

# Whether colour RRGGBB is on the screen in the client-area box W x H at (x, y).
shows() {  # RRGGBB x y w h
  local pixels
  pixels=$(import -window root -crop "$4x$5+$((origin_x + $2))+$((origin_y + $3))" -depth 8 txt:-)
  [[ ${pixels^^} == *"#$1"* ]]
}
lacks() { ! shows "$@"; }
point() { xdotool mousemove $((origin_x + $1)) $((origin_y + $2)); }

RED=800000 GREY=808080
hint_beside_the_lens=(311 70 150 14)   # with the pointer at (301, 60)
grid_pixel=(25 100 1 1)

point 301 60
check "the hint shows beside the lens" poll shows $RED "${hint_beside_the_lens[@]}"

choose_from_menu "$program" alt+o t
check "Alt+O, T draws the grid" poll shows $GREY "${grid_pixel[@]}"
check "... and the hint stays" shows $RED "${hint_beside_the_lens[@]}"

choose_from_menu "$program" alt+a p
about=$(window "Parlant de")
if [ -n "$about" ]; then
  xdotool windowfocus --sync "$about"
  xdotool key Return
  check "Enter closes the About dialog" poll no_window "Parlant de"
else
  fail "Alt+A, P opens the About dialog"
fi
check "after the About dialog the hint is still there" poll shows $RED "${hint_beside_the_lens[@]}"
check "... and so is the grid" shows $GREY "${grid_pixel[@]}"

# The pointer moves on over the band, then up out of the client area.
point 301 100
check "the hint follows the pointer" poll shows $RED 311 110 150 14
point 301 -40
check "the pointer leaving the client area takes the hint away" poll lacks $RED 311 110 150 14

echo "$passes passed, $failures failed"
[ "$failures" -eq 0 ]
