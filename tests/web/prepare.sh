#!/usr/bin/env bash
# Builds the web page, its test build and its call log, and installs the
# pinned playwright-core and axe-core for the web tests, under WORK_DIR:
# WORK_DIR/page (the wasm build) and WORK_DIR/node (the npm packages of the
# lock file; no browser is downloaded, the tests use the system's chromium).
#   prepare.sh WORK_DIR
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
work="$1"
for tool in node npm; do
  command -v "$tool" >/dev/null || { echo "missing $tool: ./scripts/setup nodejs npm chromium"; exit 1; }
done
"$here/../../scripts/web" "$work/page" >/dev/null
mkdir -p "$work/node"
cp "$here/package.json" "$here/package-lock.json" "$work/node/"
if ! cmp -s "$here/package-lock.json" "$work/node/node_modules/.package-lock.json.installed" 2>/dev/null; then
  (cd "$work/node" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --ignore-scripts --loglevel=error)
  cp "$here/package-lock.json" "$work/node/node_modules/.package-lock.json.installed"
fi
