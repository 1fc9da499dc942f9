#!/usr/bin/env bash
# Builds the web page and runs its benchmark in Debian's chromium: headless,
# and with a window on an X server of its own (Xvfb) where Xvfb is installed.
#   bench/web/run.sh [WORK_DIR [trace]]   (default build/web-bench; trace: only the traced latency)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
work="$(realpath -m "${1:-$root/build/web-bench}")"
"$root/tests/web/prepare.sh" "$work"
if command -v Xvfb >/dev/null; then
  display="$(mktemp)"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$display" >/dev/null 2>&1 &
  xvfb=$!
  trap 'kill "$xvfb" 2>/dev/null; rm -f "$display"' EXIT
  for _ in $(seq 100); do [ -s "$display" ] && break; sleep 0.1; done
  [ -s "$display" ] || { echo "Xvfb did not start"; exit 1; }
  export VEVUVI_BENCH_DISPLAY=":$(head -n 1 "$display")"
fi
node "$root/bench/web/bench.cjs" "$work/page/vevuvi_test.html" "$work/node/node_modules" ${2:+"$2"}
