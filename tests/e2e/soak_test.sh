#!/usr/bin/env bash
# The built program in a real X server, driven as a user would with xdotool:
# close the About dialog with Enter, drag every element, switch the menus
# from the keyboard, open and close the About dialog many times, open the
# help text, and quit. Screenshots show that the picture is what the scene
# puts where (pixel colours), and the resident memory may not grow beyond a
# bound. Then the help command's faults: no opener, no help text anywhere,
# an awkward folder name. Stops by itself. Usage: soak_test.sh BUILD_DIR
set -euo pipefail
build="$(cd "$1" && pwd)"
source "$(dirname "${BASH_SOURCE[0]}")/../support/checks.sh"
need_tools "xvfb, xdotool, imagemagick" Xvfb xdotool import convert
unset QT_QPA_PLATFORM  # the real X11 platform
make_work
runs=0

start_xvfb "$work"

# A stand-in for the desktop's opener: records its arguments, then stays
# running like a viewer window would.
mkdir -p "$work/bin"
cat >"$work/bin/xdg-open" <<'OPENER'
#!/bin/sh
printf '%s\n' "$@" > "$VEVUVI_OPENED.tmp" && mv "$VEVUVI_OPENED.tmp" "$VEVUVI_OPENED"
exec sleep 20
OPENER
chmod +x "$work/bin/xdg-open"
export VEVUVI_OPENED="$work/opened"

key() { xdotool key "$@"; }
# Opens a menu with its access key, then chooses an item with its own once
# the menu is on the screen.
menu() { choose_from_menu "$program" "$1" "$2"; }
gone() { ! kill -0 "$1" 2>/dev/null; }
rss_kib() { awk '/^VmRSS:/ {print $2}' "/proc/$1/status"; }

# Starts the program at $1 in directory $2 with PATH $3; sets $program.
start() {
  runs=$((runs + 1))
  (cd "$2" && PATH="$3" exec "$1" >"$work/program-$runs.log" 2>&1) &
  program=$!
  pids+=("$program")
  local dialog; dialog=$(window "Parlant de")
  [ -n "$dialog" ] || { fail "the About dialog opens first"; return 1; }
  xdotool windowfocus --sync "$dialog"
  key Return
  main=$(window "Vevuvi dorivazada")
  [ -n "$main" ] || { fail "the main window opens after the dialog"; return 1; }
  xdotool windowfocus --sync "$main"
  client_origin "$main"
}

expect_colour() {  # what, x, y, RRGGBB: waits until the screen shows it
  local got=""
  if poll colour_is "$2" "$3" "$4"; then pass "$1"; else fail "$1: ($2, $3) is #$got, not #$4"; fi
}

BLACK=000000 WHITE=FFFFFF BLUE=000080 GREEN=008000 RED=800000 YELLOW=808000 GREY=808080

# ---------------------------------------------------------------- the soak
start "$build/app/vevuvi" "$build/app" "$work/bin:$PATH" || exit 1
expect_colour "start-up: the axis" 50 175 $BLACK
expect_colour "start-up: the lens" 300 100 $YELLOW
expect_colour "start-up: the object" 100 150 $BLUE
expect_colour "start-up: the parallel ray" 200 125 $GREEN
expect_colour "start-up: the real image" 500 200 $RED
expect_colour "start-up: no grid" 25 100 $WHITE
rss_start=$(rss_kib "$program")

drag 300 250 350 250   # the lens
expect_colour "the lens moved" 350 100 $YELLOW
expect_colour "the lens left its old place" 300 100 $WHITE
drag 100 160 150 160   # the object, by its shaft
expect_colour "the object moved" 150 150 $BLUE
drag 150 125 150 100   # its tip: taller
expect_colour "the object is taller" 150 110 $BLUE
drag 450 172 480 172   # the focus mark: longer focal length
expect_colour "the focus mark moved" 480 172 $BLACK
expect_colour "the old focus mark is gone" 450 172 $WHITE
drag 20 175 20 200     # the axis
expect_colour "the axis moved" 12 200 $BLACK
expect_colour "the old axis is gone" 12 175 $WHITE

menu alt+o t            # Trama
expect_colour "the grid is on" 25 260 $GREY
menu alt+o t
expect_colour "the grid is off again" 25 260 $WHITE
expect_colour "the parallel ray runs at the new tip's height" 250 125 $GREEN
menu alt+o f            # Feixos de llum: rays off
expect_colour "the rays are off" 250 125 $WHITE
menu alt+o f
menu alt+t d            # the diverging lens: heads point inward
expect_colour "the diverging lens" 345 65 $YELLOW
menu alt+t c

# Many drags and About dialogs, for the memory bound.
for round in $(seq 12); do
  drag 350 280 360 280
  drag 360 280 350 280
done
for round in $(seq 20); do
  menu alt+a p          # Parlant de...
  dialog=$(window "Parlant de")
  [ -n "$dialog" ] || { fail "the About dialog opens from the menu (round $round)"; break; }
  xdotool windowfocus --sync "$dialog"
  key Return
  poll no_window "Parlant de" || { fail "the About dialog closes (round $round)"; break; }
  xdotool windowfocus --sync "$main"
done
pass "the About dialog opened and closed 20 times"
rss_end=$(rss_kib "$program")
growth=$((rss_end - rss_start))
echo "resident memory: $rss_start kiB after start-up, $rss_end kiB after the soak"
# ldd's whole output first: under pipefail, `ldd | grep -q` fails whenever
# grep stops reading before ldd has written everything.
if grep -q libasan <<<"$(ldd "$build/app/vevuvi")"; then
  # AddressSanitizer keeps freed memory in quarantine, so resident memory
  # says nothing there; LeakSanitizer checks for leaks at the exit instead,
  # and its report fails the run below.
  echo "a sanitizer build: LeakSanitizer stands in for the memory bound"
else
  check "resident memory grew by less than 16 MiB ($growth kiB)" test "$growth" -lt 16384
fi

menu alt+a a            # Ajuda
poll test -s "$VEVUVI_OPENED"
check "the help command opens optica.txt from the working directory" \
  grep -qxF "$build/app/optica.txt" "$VEVUVI_OPENED"
check "the program runs on while the viewer is open" kill -0 "$program"

menu alt+o s            # Sortir
check "Sortir ends the program" poll gone "$program"

# ------------------------------------------------ the help command's faults
# No opener anywhere on PATH: nothing is shown and the program goes on.
start "$build/app/vevuvi" "$build/app" "$work/nowhere" || exit 1
menu alt+a a
# The next command answers only once the help command has been handled.
menu alt+o t
expect_colour "with no opener the program runs on and answers" 25 100 $GREY
check "with no opener the program is still there" kill -0 "$program"
menu alt+o s
check "Sortir ends it" poll gone "$program"

# No help text anywhere, in a folder whose name holds quotes, a semicolon and
# a command: the name goes to the opener as one argument, never to a shell.
awkward="$work/dir with 'quotes' \"double\"; touch pwned \$(touch pwned2)"
mkdir -p "$awkward"
cp "$build/app/vevuvi" "$awkward/"
rm -f "$VEVUVI_OPENED"
start "$awkward/vevuvi" "$awkward" "$work/bin:$PATH" || exit 1
menu alt+a a
poll test -s "$VEVUVI_OPENED"
check "with no help text the opener still gets the one path" \
  bash -c '[ "$(cat "$1")" = "$2/optica.txt" ]' _ "$VEVUVI_OPENED" "$awkward"
if grep -q '^pwned' <<<"$(ls -A "$work" "$awkward" "$build/app")"; then
  fail "nothing ran from the folder's name"
else
  pass "nothing ran from the folder's name"
fi
check "the program runs on" kill -0 "$program"
menu alt+o s
check "Sortir ends it" poll gone "$program"

# Every run ended; no sanitizer may have reported anything on the way.
if grep -lE 'ERROR: (Address|Leak)Sanitizer|runtime error:' "$work"/program-*.log; then
  fail "a sanitizer reported an error"
  cat "$work"/program-*.log | head -80
else
  pass "no sanitizer reports"
fi

echo "$passes passed, $failures failed"
[ "$failures" -eq 0 ] || exit 1
[ -z "${skipped:-}" ] || exit 77  # CTest: skipped, not passed
