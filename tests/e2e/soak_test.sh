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
for tool in Xvfb xdotool import convert; do
  command -v "$tool" >/dev/null || { echo "needs $tool (xvfb, xdotool, imagemagick)"; exit 1; }
done
unset QT_QPA_PLATFORM  # the real X11 platform
work="$(mktemp -d)"
pids=()
runs=0
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; rm -rf "$work"; }
trap cleanup EXIT
source "$(dirname "${BASH_SOURCE[0]}")/../support/checks.sh"

# Xvfb picks a free display itself and writes its number to fd 3.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n 1 "$work/display")"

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

window() { timeout 15 xdotool search --sync --onlyvisible --name "$1" | head -n 1; }
key() { xdotool key "$@"; sleep 0.25; }
# Opens a menu with its access key, then chooses an item with its own.
menu() { key "$1"; sleep 0.2; key "$2"; }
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
  eval "$(xdotool getwindowgeometry --shell "$main")"
  origin_x=$X
  origin_y=$((Y + HEIGHT - 316))  # the client area is 316 high, under the menu bar
}

shot() { import -window root "$work/shot.png"; }
# The colour at client-area pixel (x, y) of the last shot, as RRGGBB.
colour_at() {
  convert "$work/shot.png" -crop "1x1+$((origin_x + $1))+$((origin_y + $2))" -depth 8 txt:- |
    tail -n 1 | grep -o '#[0-9A-Fa-f]\{6\}' | tr -d '#' | tr 'a-f' 'A-F'
}
expect_colour() {  # what, x, y, RRGGBB
  local got; got=$(colour_at "$2" "$3")
  if [ "$got" = "$4" ]; then pass "$1"; else fail "$1: ($2, $3) is #$got, not #$4"; fi
}
drag() {  # x1 y1 x2 y2, in client pixels, in steps as a hand would
  xdotool mousemove $((origin_x + $1)) $((origin_y + $2))
  sleep 0.1
  xdotool mousedown 1
  for i in 1 2 3 4 5 6 7 8; do
    xdotool mousemove $((origin_x + $1 + ($3 - $1) * i / 8)) $((origin_y + $2 + ($4 - $2) * i / 8))
    sleep 0.02
  done
  xdotool mouseup 1
  sleep 0.2
}

BLACK=000000 WHITE=FFFFFF BLUE=000080 GREEN=008000 RED=800000 YELLOW=808000 GREY=808080

# ---------------------------------------------------------------- the soak
start "$build/app/vevuvi" "$build/app" "$work/bin:$PATH" || exit 1
sleep 0.5
shot
expect_colour "start-up: the axis" 50 175 $BLACK
expect_colour "start-up: the lens" 300 100 $YELLOW
expect_colour "start-up: the object" 100 150 $BLUE
expect_colour "start-up: the parallel ray" 200 125 $GREEN
expect_colour "start-up: the real image" 500 200 $RED
expect_colour "start-up: no grid" 25 100 $WHITE
rss_start=$(rss_kib "$program")

drag 300 250 350 250   # the lens
shot
expect_colour "the lens moved" 350 100 $YELLOW
expect_colour "the lens left its old place" 300 100 $WHITE
drag 100 160 150 160   # the object, by its shaft
shot
expect_colour "the object moved" 150 150 $BLUE
drag 150 125 150 100   # its tip: taller
shot
expect_colour "the object is taller" 150 110 $BLUE
drag 450 172 480 172   # the focus mark: longer focal length
shot
expect_colour "the focus mark moved" 480 172 $BLACK
expect_colour "the old focus mark is gone" 450 172 $WHITE
drag 20 175 20 200     # the axis
shot
expect_colour "the axis moved" 12 200 $BLACK
expect_colour "the old axis is gone" 12 175 $WHITE

menu alt+o t            # Trama
shot
expect_colour "the grid is on" 25 260 $GREY
menu alt+o t
shot
expect_colour "the grid is off again" 25 260 $WHITE
shot
expect_colour "the parallel ray runs at the new tip's height" 250 125 $GREEN
menu alt+o f            # Feixos de llum: rays off
shot
expect_colour "the rays are off" 250 125 $WHITE
menu alt+o f
menu alt+t d            # the diverging lens: heads point inward
shot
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
done
pass "the About dialog opened and closed 20 times"
xdotool windowfocus --sync "$main"
rss_end=$(rss_kib "$program")
growth=$((rss_end - rss_start))
echo "resident memory: $rss_start kiB after start-up, $rss_end kiB after the soak"
if ldd "$build/app/vevuvi" | grep -q libasan; then
  # AddressSanitizer keeps freed memory in quarantine, so resident memory
  # says nothing there; LeakSanitizer checks for leaks at the exit instead.
  echo "skipped: the memory bound (a sanitizer build)"
else
  check "resident memory grew by less than 16 MiB ($growth kiB)" test "$growth" -lt 16384
fi

menu alt+a a            # Ajuda
for _ in $(seq 100); do [ -s "$VEVUVI_OPENED" ] && break; sleep 0.1; done
check "the help command opens optica.txt from the working directory" \
  grep -qxF "$build/app/optica.txt" "$VEVUVI_OPENED"
check "the program runs on while the viewer is open" kill -0 "$program"

menu alt+o s            # Sortir
for _ in $(seq 100); do kill -0 "$program" 2>/dev/null || break; sleep 0.1; done
check "Sortir ends the program" bash -c "! kill -0 $program 2>/dev/null"

# ------------------------------------------------ the help command's faults
# No opener anywhere on PATH: nothing is shown and the program goes on.
start "$build/app/vevuvi" "$build/app" "$work/nowhere" || exit 1
menu alt+a a
sleep 0.5
check "with no opener the program runs on" kill -0 "$program"
menu alt+o s

# No help text anywhere, in a folder whose name holds quotes, a semicolon and
# a command: the name goes to the opener as one argument, never to a shell.
awkward="$work/dir with 'quotes' \"double\"; touch pwned \$(touch pwned2)"
mkdir -p "$awkward"
cp "$build/app/vevuvi" "$awkward/"
rm -f "$VEVUVI_OPENED"
start "$awkward/vevuvi" "$awkward" "$work/bin:$PATH" || exit 1
menu alt+a a
for _ in $(seq 100); do [ -s "$VEVUVI_OPENED" ] && break; sleep 0.1; done
check "with no help text the opener still gets the one path" \
  bash -c '[ "$(cat "$1")" = "$2/optica.txt" ]' _ "$VEVUVI_OPENED" "$awkward"
if ls -A "$work" "$awkward" "$build/app" | grep -q '^pwned'; then
  fail "nothing ran from the folder's name"
else
  pass "nothing ran from the folder's name"
fi
check "the program runs on" kill -0 "$program"
menu alt+o s

# Every run ended; no sanitizer may have reported anything on the way.
sleep 0.5
if grep -lE 'ERROR: (Address|Leak)Sanitizer|runtime error:' "$work"/program-*.log; then
  fail "a sanitizer reported an error"
  cat "$work"/program-*.log | head -80
else
  pass "no sanitizer reports"
fi

echo "$passes passed, $failures failed"
[ "$failures" -eq 0 ]
