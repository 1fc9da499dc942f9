# The shell tests' checks, sourced: each prints ok or FAIL with what it
# checked and counts it; wait_for waits on a condition with a deadline.
# Also the tools a test needs, and the main window's client area on an X
# screen: its place, its colours, a drag across it.
failures=0
passes=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { echo "ok: $*"; passes=$((passes + 1)); }
check() { local what="$1"; shift; if "$@"; then pass "$what"; else fail "$what"; fi; }

# The main window's client area when it opens, as render/window_metrics.h
# names it for the program: $client_width x $client_height.
read -r client_width client_height < <(sed -n 's/.*kClientArea{\([0-9]*\), \([0-9]*\)}.*/\1 \2/p' \
  "$(dirname "${BASH_SOURCE[0]}")/../../render/window_metrics.h")

# Skips the test (status 77, CTest's skip) unless every command after $1 is
# on PATH; $1 names the Debian packages that bring them.
need_tools() {
  local packages="$1" tool
  shift
  for tool in "$@"; do
    command -v "$tool" >/dev/null || { echo "skipped: needs $tool ($packages)"; exit 77; }
  done
}

# Waits until a command succeeds, for at most $1 seconds.
wait_for() {
  local deadline=$((SECONDS + $1)); shift
  until "$@"; do
    ((SECONDS < deadline)) || return 1
    sleep 0.1
  done
}

# The window tests' waits: each polls for its condition for at most
# $deadline seconds, so that a slow machine gets the time it needs and a
# fast one does not wait.
deadline=20
poll() { wait_for "$deadline" "$@"; }
# The first visible X window whose name holds $1, waited for until the
# deadline; empty if none came.
window() { timeout "$deadline" xdotool search --sync --onlyvisible --name "$1" | head -n 1; }
no_window() { ! xdotool search --onlyvisible --name "$1" >/dev/null; }

# A folder of the test's own, $work, and the array `pids` of the processes
# it starts: when the test ends, however it ends, the processes are stopped
# and the folder goes.
make_work() {
  work="$(mktemp -d)"
  pids=()
  trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; rm -rf "$work"' EXIT
}

# An X server of its own: Xvfb picks a free display and writes its number to
# fd 3, kept in folder $1. Exports DISPLAY and adds the server to the array
# `pids` that the caller's cleanup ends. $2 is the screen size, 1024x768
# unless given.
start_xvfb() {
  Xvfb -displayfd 3 -screen 0 "${2:-1024x768}x24" -nolisten tcp 3>"$1/display" >/dev/null 2>&1 &
  pids+=($!)
  wait_for 20 test -s "$1/display" || { echo "Xvfb did not start"; exit 1; }
  export DISPLAY=":$(head -n 1 "$1/display")"
}

# The windows of process $1 that are on the screen (X11): the main window,
# and a menu or a dialog while one is open.
shown_windows() { xdotool search --onlyvisible --pid "$1" 2>/dev/null | wc -l; }
menu_shown() { [ "$(shown_windows "$1")" -gt 1 ]; }
# Opens a menu of process $1's main window with its access key $2, then
# chooses the item with its own key $3 once the menu is on the screen.
choose_from_menu() {
  xdotool key "$2"
  wait_for 20 menu_shown "$1" || fail "the menu of $2 opens"
  xdotool key "$3"
}

# The top-left corner on the screen of main window $1's client area, which
# lies under the menu bar (X11): sets $origin_x and $origin_y.
client_origin() {
  eval "$(xdotool getwindowgeometry --shell "$1")"
  origin_x=$X
  origin_y=$((Y + HEIGHT - client_height))
}

# The colour at client-area pixel (x, y) on the screen now, as RRGGBB.
colour_at() {
  import -window root -crop "1x1+$((origin_x + $1))+$((origin_y + $2))" -depth 8 txt:- |
    tail -n 1 | grep -o '#[0-9A-Fa-f]\{6\}' | tr -d '#' | tr 'a-f' 'A-F'
}
# Whether client-area pixel ($1, $2) is RRGGBB $3 now; what it is stays in $got.
colour_is() { got=$(colour_at "$1" "$2"); [ "$got" = "$3" ]; }

# A drag from client-area pixel (x1, y1) to (x2, y2) with the first button,
# in steps as a hand would. X delivers the pointer's events in the order they
# are sent, so a drag needs no pause: the next check waits for its result on
# the screen.
drag() {  # x1 y1 x2 y2
  xdotool mousemove $((origin_x + $1)) $((origin_y + $2))
  xdotool mousedown 1
  for i in 1 2 3 4 5 6 7 8; do
    xdotool mousemove $((origin_x + $1 + ($3 - $1) * i / 8)) $((origin_y + $2 + ($4 - $2) * i / 8))
  done
  xdotool mouseup 1
}
