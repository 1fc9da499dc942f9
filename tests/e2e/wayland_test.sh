#!/usr/bin/env bash
# The built program under a real Wayland compositor, as on a school laptop:
# weston with its X11 backend inside an X server of its own, so that xdotool
# gives it real pointer and keyboard input. Pictures come from
# weston-screenshooter, the program's requests from its protocol trace
# (WAYLAND_DEBUG=client). Checks the start-up order, the keyboard, a drag,
# the hover hint and the cursor, the About dialog's parent and maximize
# button, the app id, and the exit. Stops by itself.
# Usage: wayland_test.sh BUILD_DIR [egl|shm]
# The second argument picks how the program hands its pictures to the
# compositor: egl (the default) lets Qt use EGL where the machine has it and
# fall back to shared memory where not, shm forces shared memory, the path
# of every machine without EGL.
set -euo pipefail
build="$(cd "$1" && pwd)"
buffers="${2:-egl}"
case "$buffers" in
  egl) unset QT_WAYLAND_CLIENT_BUFFER_INTEGRATION ;;
  shm) export QT_WAYLAND_CLIENT_BUFFER_INTEGRATION=none ;;
  *) echo "wayland_test.sh: buffers egl or shm, not $buffers" >&2; exit 2 ;;
esac
# In a sanitizer build, whole stacks for the leak check: a system library
# without frame pointers (Mesa's EGL driver) would otherwise end a stack at
# its first frame, and that library may be unloaded before the check, so
# that nothing would name the allocation's owner (see lsan.supp).
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}fast_unwind_on_malloc=0"
source_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
source "$source_dir/tests/support/checks.sh"
need_tools "xvfb, weston, xdotool, imagemagick" Xvfb weston weston-screenshooter xdotool convert
# The launcher's file name without .desktop is the app id the windows must announce.
app_id="$(cd "$source_dir/app/desktop" && ls *.desktop.in | sed 's/\.desktop\.in$//')"

work="$(mktemp -d)"
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  for p in "${pids[@]}"; do wait "$p" 2>/dev/null || true; done
  [ -n "${KEEP_TRACE:-}" ] && cp "$work/program.log" "$KEEP_TRACE"
  rm -rf "$work"
}
trap cleanup EXIT
# Fails the whole test at once: the checks after it depend on it.
fatal() { fail "$*"; tail -n 20 "$work/program.log" 2>/dev/null || true; exit 1; }

# ------------------------------------------------------------ the desktop
unset QT_QPA_PLATFORM DISPLAY WAYLAND_DISPLAY
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
# Xvfb picks a free display itself and writes its number to fd 3.
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -noreset 3>"$work/display" >"$work/xvfb.log" 2>&1 &
pids+=($!)
wait_for 10 test -s "$work/display" || fatal "Xvfb starts"
export DISPLAY=":$(head -n 1 "$work/display")"

# A plain background and no panel, so that every colour on a screenshot is
# the program's own.
cat >"$work/weston.ini" <<'INI'
[core]
idle-time=0
[shell]
background-image=
background-color=0xff204060
panel-position=none
locking=false
INI
# weston's window smaller than the X screen: the pointer can leave it and
# come back, which weston's X backend needs before it follows absolute moves.
weston --backend=x11-backend.so --use-pixman --debug --config="$work/weston.ini" \
  --socket=vevuvi-test --width=1200 --height=740 >"$work/weston.log" 2>&1 &
pids+=($!)
export WAYLAND_DISPLAY=vevuvi-test
mkdir "$work/shots"
# A screenshot of weston's output in $work/shot.png.
shot() {
  rm -f "$work"/shots/*.png
  (cd "$work/shots" && weston-screenshooter >/dev/null 2>&1) || return 1
  mv "$work"/shots/*.png "$work/shot.png" 2>/dev/null
}
wait_for 20 shot || { cat "$work/weston.log"; fatal "weston starts and takes screenshots"; }
# The keyboard goes to weston's window wherever the pointer is.
weston_window=$(xdotool search --class '^Weston Compositor$' | head -n 1 || true)
[ -n "$weston_window" ] || fatal "weston's window is on the X screen"
xdotool windowfocus --sync "$weston_window"

# The bounding box W H X Y of the pixels of colour #$1 on the last shot,
# within the rectangle $2 (WxH+X+Y of the output) when given; with $3
# "solid", only of areas at least 3 pixels across (no text edges).
bbox() {
  local region=() solid=(); [ -n "${2:-}" ] && region=(-crop "$2" +repage)
  [ "${3:-}" = solid ] && solid=(-morphology Open Square:1)
  convert "$work/shot.png" -fill '#204060' -draw 'rectangle 1170,710 1199,739' "${region[@]}" \
    -fill black +opaque "#$1" -fill white -opaque "#$1" "${solid[@]}" -format '%@' info: |
    sed -E 's/^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$/\1 \2 \3 \4/'
}
# Whether the last shot holds colour #$1 within the rectangle $2.
has_colour() {
  local count
  count=$(convert "$work/shot.png" -crop "$2" +repage -fill black +opaque "#$1" -fill white -opaque "#$1" \
          -format '%[fx:round(mean*w*h)]' info:)
  [ "$count" -gt 0 ]
}
# A rectangle of the client area (x y w h) in output coordinates.
client_rect() { echo "$3x$4+$((origin_x + $1))+$((origin_y + $2))"; }
shot_has() { shot && has_colour "$1" "$(client_rect "${@:2}")"; }
shot_lacks() { shot && ! has_colour "$1" "$(client_rect "${@:2}")"; }

# The pointer leaves weston's window and comes back at output pixel (x, y).
# Each move waits until the X server has the pointer there (--sync), so that
# weston sees every one, in order.
pointer_to() {
  xdotool mousemove --sync 1270 790
  xdotool mousemove --sync "$1" "$2"
}
to_client() { xdotool mousemove --sync $((origin_x + $1)) $((origin_y + $2)); }
# The pointer out of the way, in the output's bottom-right corner; bbox
# leaves that corner out.
park_pointer() { pointer_to 1199 739; }

WHITE=FFFFFF RED=800000 GREY=808080 TITLE=FFFF00 LABEL_GREY=C0C0C0

# ------------------------------------------------------------ the program
trace="$work/program.log"
(cd "$build/app" && QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=client exec ./vevuvi >"$trace" 2>&1) &
program=$!
pids+=("$program")
alive() { kill -0 "$program" 2>/dev/null; }
requests() { grep -a -- ' -> ' "$trace"; }
# Whether the count that command $2 prints is now above $1 (a condition for
# wait_for, which runs it again each time).
more_than() { (($("$2") > $1)); }
# The popups weston has configured for the program (a configure that came
# after the program dropped its popup is "discarded" in the trace).
popups() { awk '/xdg_popup@[0-9]+\.configure\(/ && !/discarded/ { n++ } END { print n + 0 }' "$trace"; }
keyboard_enters() { grep -ac 'wl_keyboard@[0-9]*\.enter(' "$trace" || true; }
# Opens a menu with its access key (Alt+$1), held until weston has
# configured the menu's popup, as a hand holds it; then chooses the item
# with its own key $2. (weston closes a popup whose keys were let go before
# it took the popup's grab; the program's request in the trace may not have
# reached weston yet, its configure has.)
menu() {
  local before; before=$(popups)
  xdotool keydown alt keydown "$1"
  wait_for 20 more_than "$before" popups || fail "Alt+$1 opens its menu"
  xdotool keyup "$1" keyup alt
  xdotool key "$2"
}

# The About dialog is on the screen when its yellow title is.
dialog_shown() {
  shot || return 1
  local box; box=$(bbox "$TITLE") || return 1
  [ -n "$box" ] && read -r w _ _ _ <<<"$box" && ((w > 100))
}
dialog_gone() { shot && ! has_colour "$TITLE" 1200x740+0+0; }
wait_for 30 dialog_shown || fatal "the About dialog appears at start-up"
check "at start-up the About dialog is the only window" \
  test "$(requests | grep -c 'get_toplevel')" -eq 1
check "... it is the About dialog" grep -aq 'set_title("Parlant de...")' "$trace"

park_pointer
xdotool key Return
# The main window: its client area is the white client_width x client_height rectangle.
main_shown() {
  shot || return 1
  local box; box=$(bbox "$WHITE") || return 1
  read -r w h origin_x origin_y <<<"$box"
  ((w == client_width && h == client_height))
}
wait_for 20 dialog_gone || fatal "Enter closes the start-up dialog"
pass "Enter closes the start-up dialog"
wait_for 20 main_shown || fatal "the main window appears after the dialog (client area ${client_width} x ${client_height})"
pass "the main window appears after the dialog, client area at ($origin_x, $origin_y)"

# Whether Qt draws title bars. Qt 6.4 decorates a window only through a
# client buffer integration (EGL): with shared-memory buffers its windows
# have no title bar and so no maximize button, under weston as under GNOME.
# A title bar makes the main window's geometry wider than its client area.
main_geometry_width=$(requests | awk '
  /\.get_toplevel\(new id xdg_toplevel@/ { match($0, /xdg_surface@[0-9]+/); s = substr($0, RSTART, RLENGTH)
                                          match($0, /xdg_toplevel@[0-9]+\)/); surface[substr($0, RSTART, RLENGTH - 1)] = s }
  /set_title\("Vevuvi dorivazada/ { match($0, /xdg_toplevel@[0-9]+/); main = surface[substr($0, RSTART, RLENGTH)] }
  main != "" && index($0, main ".set_window_geometry(") { match($0, /set_window_geometry\([0-9-]+, [0-9-]+, [0-9]+/)
                                                        n = split(substr($0, RSTART, RLENGTH), f, ", "); width = f[n] }
  END { print width + 0 }')
if ((main_geometry_width > client_width)); then
  decorated=yes
  echo "title bars drawn by Qt (window $main_geometry_width wide): the maximize buttons are clicked"
else
  decorated=no
  echo "no title bars (window $main_geometry_width wide, $buffers buffers): weston's Super+Shift+M maximizes"
fi
check "the main window's geometry is known ($main_geometry_width)" test "$main_geometry_width" -ge "$client_width"
# Which path the program took: Mesa's EGL mapped into it or not.
if grep -q 'libEGL_mesa' "/proc/$program/maps" 2>/dev/null; then egl_loaded=yes; else egl_loaded=no; fi
echo "Mesa's EGL in the program: $egl_loaded"
if [ "$buffers" = shm ]; then
  check "with shared-memory buffers the program loads no EGL driver" test "$egl_loaded" = no
elif [ "$egl_loaded" = yes ]; then
  check "with Mesa's EGL in use Qt draws the title bars" test "$decorated" = yes
fi

# The keyboard: the dialog had it, then the main window gets it; Alt+O
# opens "Opcions", T switches the grid on.
check "the main window gets the keyboard" wait_for 10 bash -c "(( \$(grep -ac 'wl_keyboard@[0-9]*\.enter(' '$trace') >= 2 ))"
menu o t
check "the main window takes the keyboard: Alt+O, T shows the grid" \
  wait_for 10 shot_has "$GREY" 0 240 40 76
menu o t
check "... and T again hides it" wait_for 10 shot_lacks "$GREY" 0 240 40 76

# A drag of the object from x 100 to x 60: the real image moves from x 500
# (u = 200, f = 100) to about x 471 (u = 240).
check "start-up: the image stands at x 500" wait_for 10 shot_has "$RED" 498 195 5 10
pointer_to $((origin_x + 101)) $((origin_y + 160))
to_client 100 160  # entering is no move: the hover follows moves
check "over the object the hint shows" wait_for 10 shot_has "$RED" 105 165 100 20
xdotool mousedown 1
for x in 95 90 85 80 75 70 65 60; do to_client "$x" 160; done
xdotool mouseup 1
check "the drag moves the image to x 471" wait_for 10 shot_has "$RED" 468 195 7 10
check "... and away from x 500" shot_lacks "$RED" 498 195 5 10

# The hover hint and the cursor, over the object's band (now at x 60). From
# a place with no band, four moves along the band: the cursor changes once
# on the way in, and no move may set it more than once. The hint follows
# the pointer, 10 pixels right of it; its position shows that every move
# has been handled.
hint_at() {  # the hint's left edge is at client x $1
  shot || return 1
  local box; box=$(bbox "$RED" "$(client_rect 20 40 400 100)") || return 1
  read -r _ _ left _ <<<"$box"
  ((20 + left >= $1 && 20 + left <= $1 + 2))  # the first glyph's side bearing
}
to_client 200 60
check "off the bands the hint goes" wait_for 10 shot_lacks "$RED" 20 40 400 100
before=$(requests | grep -c 'set_cursor' || true)
moves=0
for x in 58 59 61 62; do to_client "$x" 60; moves=$((moves + 1)); done
check "the hover hint follows the pointer over the object's band" wait_for 10 hint_at 72
after=$(requests | grep -c 'set_cursor' || true)
cursor_sets=$((after - before))
echo "set_cursor requests for $moves hover moves: $cursor_sets"
check "the cursor changed on the way into the band" test "$cursor_sets" -ge 1
check "no hover move sets the cursor twice" test "$cursor_sets" -le "$moves"

# Leaving the client area upwards from a band, into the menu bar, takes the
# hint away.
to_client 60 8
check "the hint shows near the top of the band" wait_for 10 shot_has "$RED" 65 10 200 30
to_client 60 -8
check "leaving the client area upwards hides the hint" wait_for 10 shot_lacks "$RED" 65 10 200 30
park_pointer

# The About dialog from "Parlant de...": the main window is its parent.
menu a p
wait_for 20 dialog_shown || fatal "Parlant de... opens the About dialog"
pass "Parlant de... opens the About dialog"
parents=$(requests | awk '
  /get_toplevel\(new id xdg_toplevel@/ { match($0, /xdg_toplevel@[0-9]+\)/); t = substr($0, RSTART, RLENGTH - 1); parent[t] = "none" }
  /\.set_parent\(/ { match($0, /xdg_toplevel@[0-9]+\.set_parent/); t = substr($0, RSTART, RLENGTH - 11)
                     match($0, /set_parent\(xdg_toplevel@[0-9]+/); parent[t] = substr($0, RSTART + 11, RLENGTH - 11) }
  /set_title\("Vevuvi dorivazada/ { match($0, /xdg_toplevel@[0-9]+/); main = substr($0, RSTART, RLENGTH) }
  /set_title\("Parlant de/ { match($0, /xdg_toplevel@[0-9]+/); dialog = parent[substr($0, RSTART, RLENGTH)] }
  END { print main, dialog }')
read -r main_toplevel dialog_parent <<<"$parents"
check "the dialog's parent is the main window ($dialog_parent, main window $main_toplevel)" \
  test -n "$main_toplevel" -a "$dialog_parent" = "$main_toplevel"

# Its maximize button, in the title bar Qt draws: 38 pixels left of the
# client area's right edge and 15 above it (measured on weston 10 with Qt
# 6.4's default decoration). The client area is found from the title
# label's grey box, at (16, 8) in it, next to the yellow title.
dialog_origin() {
  local tw tx ty gx gy
  read -r tw _ tx ty <<<"$(bbox "$TITLE")"
  read -r _ _ gx gy <<<"$(bbox "$LABEL_GREY" "$((tw + 80))x100+$((tx - 40))+$((ty - 30))" solid)"
  dialog_x=$((tx - 40 + gx - 16)) dialog_y=$((ty - 30 + gy - 8))
}
maximized() { shot && dialog_origin && ((dialog_x < 10 && dialog_y < 40)); }
dialog_origin
if [ "$decorated" = yes ]; then
  pointer_to $((dialog_x + 304 - 38)) $((dialog_y - 15))
  xdotool click 1
  check "the maximize button maximizes the dialog" wait_for 10 maximized
  check "... it asked for it" bash -c "grep -aq 'set_maximized()' '$trace'"
else
  # Without a title bar the compositor maximizes the window that has the
  # keyboard, and the program must follow its configure.
  xdotool key super+shift+m
  check "the compositor maximizes the dialog" wait_for 10 maximized
fi
commits() { grep -ac 'wl_surface@[0-9]*\.commit()' "$trace" || true; }
before=$(commits)
xdotool key Tab  # a redraw of the dialog
wait_for 5 more_than "$before" commits || true
check "the program runs on with the dialog maximized" alive
park_pointer
enters=$(keyboard_enters)
xdotool key Return
check "Enter closes the maximized dialog" wait_for 10 dialog_gone
check "the main window gets the keyboard back" wait_for 10 bash -c "(( \$(grep -ac 'wl_keyboard@[0-9]*\.enter(' '$trace') > $enters ))"
menu o t
check "the main window is usable after it: the grid switches on" wait_for 10 shot_has "$GREY" 0 240 40 76

# The main window's maximize button, then the same button to restore it: in
# its title bar, 37 pixels left of the client area's right edge and 35 above
# it, over the menu bar (measured as for the dialog). Without title bars,
# the compositor's key, which also toggles.
toggle_maximized() {  # for a client area of width $1
  if [ "$decorated" = yes ]; then
    pointer_to $((origin_x + $1 - 37)) $((origin_y - 35))
    xdotool click 1
    park_pointer
  else
    xdotool key super+shift+m
  fi
}
how=$([ "$decorated" = yes ] && echo "maximize button" || echo "compositor's key")
toggle_maximized "$client_width"
maximized_width=0
maximized_main() {
  shot || return 1
  read -r maximized_width _ origin_x origin_y <<<"$(bbox "$WHITE")"
  ((maximized_width > 1000))
}
check "the main window's $how maximizes it" wait_for 10 maximized_main
toggle_maximized "$maximized_width"
check "... and the same $how restores it" wait_for 10 main_shown
check "the program runs on" alive

# Every window announces the launcher's name.
app_ids=$(requests | grep -ao 'set_app_id("[^"]*")' | sort -u)
check "the windows' app id is the launcher's, $app_id ($app_ids)" \
  test "$app_ids" = "set_app_id(\"$app_id\")"

# "Sortir" ends the program.
menu o s
check "Sortir ends the program" wait_for 10 bash -c "! kill -0 $program 2>/dev/null"
status=0
wait "$program" || status=$?
check "... with status 0" test "$status" -eq 0
if grep -aE -A40 'ERROR: (Address|Leak)Sanitizer|runtime error:|Protocol error' "$trace" | grep -av -- ' -> \|^\['; then
  fail "no sanitizer report and no protocol error in the program's output"
else
  pass "no sanitizer report and no protocol error in the program's output"
fi

echo "$passes passed, $failures failed"
[ "$failures" -eq 0 ]
