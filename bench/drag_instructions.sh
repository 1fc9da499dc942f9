#!/usr/bin/env bash
# Instructions per drag move in a real X server (Xvfb), counted by callgrind:
# the program's window against a bare opaque widget that only clears its
# client area, each in a fresh Xvfb, only the moves counted. Prints both and
# their ratio beside the goal; fails when a count cannot be made.
#   drag_instructions.sh PATH/TO/vevuvi_drag_instructions
set -euo pipefail
program="$1"
goal=2.0

work="$(mktemp -d)"
xvfb=""
cleanup() {
  if [[ -n "$xvfb" ]]; then kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

# A fresh server on a display number it picks itself, so that other servers
# on the machine are left alone; waited for until it has said which.
start_xvfb() {
  : >"$work/display"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb=$!
  for _ in $(seq 200); do
    if [[ -s "$work/display" ]] && grep -q '[0-9]' "$work/display"; then
      DISPLAY=":$(tr -dc '0-9' <"$work/display")"
      export DISPLAY
      return 0
    fi
    kill -0 "$xvfb" 2>/dev/null || break
    sleep 0.05
  done
  echo "drag_instructions: Xvfb did not start:" >&2
  cat "$work/xvfb.log" >&2
  return 1
}

stop_xvfb() {
  kill "$xvfb" 2>/dev/null || true
  wait "$xvfb" 2>/dev/null || true
  xvfb=""
}

# Instructions per counted move of `which` (window or bare).
count() {
  local which="$1" moves dump total
  start_xvfb
  # The same run every time: no random hash seed, no theme of the session.
  moves="$(QT_QPA_PLATFORM=xcb QT_HASH_SEED=0 QT_QPA_PLATFORMTHEME= XDG_RUNTIME_DIR="$work" \
    valgrind --tool=callgrind --instr-atstart=no --callgrind-out-file="$work/$which.%p" \
    "$program" "$which" 2>"$work/$which.log")" || {
    echo "drag_instructions: $which failed:" >&2
    cat "$work/$which.log" >&2
    return 1
  }
  stop_xvfb
  # The dump made right after the counted moves: the one whose name has a
  # dump number.
  dump="$(ls "$work"/"$which".*.1 2>/dev/null | head -n 1)"
  total="$(sed -n 's/^\(summary\|totals\): *\([0-9]*\).*/\2/p' "$dump" | head -n 1)"
  if [[ -z "$total" || -z "$moves" || "$moves" -le 0 ]]; then
    echo "drag_instructions: no count for $which" >&2
    return 1
  fi
  echo $((total / moves))
}

window="$(count window)"
bare="$(count bare)"
awk -v w="$window" -v b="$bare" -v g="$goal" 'BEGIN {
  r = w / b
  printf "\n%-52s %10s\n", "instructions per drag move in Xvfb (callgrind)", "count"
  printf "%-52s %9.1fk\n", "drag move through the window", w / 1000
  printf "%-52s %9.1fk\n", "the same move into a bare widget that clears", b / 1000
  printf "%-52s %10.2f   goal %.2f  %s\n", "drag move / bare-widget move, instructions", r, g, (r <= g ? "met" : "NOT MET")
}'
