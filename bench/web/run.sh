#!/usr/bin/env bash
# Builds the web page and runs its benchmark in Debian's chromium.
#   bench/web/run.sh [WORK_DIR]    (default build/web-bench)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
work="$(realpath -m "${1:-$root/build/web-bench}")"
"$root/tests/web/prepare.sh" "$work"
node "$root/bench/web/bench.cjs" "$work/page/vevuvi_test.html" "$work/node/node_modules"
