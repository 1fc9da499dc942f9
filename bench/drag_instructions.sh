#!/usr/bin/env bash
# Instructions per drag move in a real X server (Xvfb), counted by callgrind:
# the program's window against a bare opaque widget that only clears its
# client area, each in a fresh Xvfb, only the moves counted. Then the drawing
# of the heaviest scene (a redraw less a paint that only clears) at 563x316
# and at 3840x2160, which the machine's memory speed cannot blur either.
# Prints the counts and their ratios beside the goals; fails when a count
# cannot be made.
#   drag_instructions.sh PATH/TO/vevuvi_drag_instructions
set -euo pipefail
program="$1"
goal=2.0
growth_goal=1.5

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
  Xvfb -displayfd 3 -screen 0 3900x2300x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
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

# Runs the program with `args` under callgrind in a fresh server; prints the
# number of counted events it reported, then each dump's total, in order.
counted() {
  local name="$1" out moves dump total
  shift
  start_xvfb
  # The same run every time: no random hash seed, no theme of the session.
  moves="$(QT_QPA_PLATFORM=xcb QT_HASH_SEED=0 QT_QPA_PLATFORMTHEME= XDG_RUNTIME_DIR="$work" \
    valgrind --tool=callgrind --instr-atstart=no --callgrind-out-file="$work/$name.%p" \
    "$program" "$@" 2>"$work/$name.log")" || {
    echo "drag_instructions: $* failed:" >&2
    cat "$work/$name.log" >&2
    return 1
  }
  stop_xvfb
  if [[ -z "$moves" || "$moves" -le 0 ]]; then
    echo "drag_instructions: no count for $*" >&2
    return 1
  fi
  echo "$moves"
  # The dumps made by the program itself carry a dump number.
  for dump in $(ls "$work"/"$name".*.[0-9]* | sort -t. -k3 -n); do
    total="$(sed -n 's/^\(summary\|totals\): *\([0-9]*\).*/\2/p' "$dump" | head -n 1)"
    if [[ -z "$total" ]]; then
      echo "drag_instructions: no total in $dump" >&2
      return 1
    fi
    echo "$total"
  done
}

# Instructions per counted move of `which` (window or bare).
per_move() {
  local figures
  figures=($(counted "$1" "$1")) || return 1
  echo $((figures[1] / figures[0]))
}

# Instructions of the drawing per frame at `size`: redraws less clears.
drawing() {
  local figures
  figures=($(counted "redraw-$1" redraw "$1")) || return 1
  echo $(((figures[1] - figures[2]) / figures[0]))
}

window="$(per_move window)"
onwards="$(per_move window-onwards)"
bare="$(per_move bare)"
small="$(drawing 563x316)"
large="$(drawing 3840x2160)"
awk -v w="$window" -v o="$onwards" -v b="$bare" -v g="$goal" -v s="$small" -v l="$large" -v gg="$growth_goal" 'BEGIN {
  r = w / b
  printf "\n%-52s %10s\n", "instructions in Xvfb (callgrind)", "count"
  printf "%-52s %9.1fk\n", "drag move through the window", w / 1000
  printf "%-52s %9.1fk\n", "... on past where the drag went before", o / 1000
  printf "%-52s %9.1fk\n", "the same move into a bare widget that clears", b / 1000
  printf "%-52s %9.1fk\n", "drawing of the heaviest scene, 563x316", s / 1000
  printf "%-52s %9.1fk\n", "drawing of the heaviest scene, 3840x2160", l / 1000
  printf "%-52s %10.2f   goal %.2f  %s\n", "drag move / bare-widget move", r, g, (r <= g ? "met" : "NOT MET")
  printf "%-52s %10.2f\n", "... on past where the drag went before / bare", o / b
  printf "%-52s %10.2f   goal %.2f  %s\n", "drawing at 3840x2160 / at 563x316", l / s, gg, (l / s <= gg ? "met" : "NOT MET")
}'
