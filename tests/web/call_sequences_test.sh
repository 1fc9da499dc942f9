#!/usr/bin/env bash
# The table of scenes and mouse sequences of call_log.cpp, built natively and
# to WebAssembly, must log the same calls line for line.
#   call_sequences_test.sh NATIVE_CALL_LOG WASM_CALL_LOG.js
set -euo pipefail
native="$(mktemp)"; wasm="$(mktemp)"
trap 'rm -f "$native" "$wasm"' EXIT
"$1" >"$native"
node "$2" >"$wasm"
scenes=$(grep -c '^== ' "$native")
if ! diff -u --label native --label wasm "$native" "$wasm"; then
  echo "FAIL: the wasm build draws differently from the native one"
  exit 1
fi
[ "$scenes" -ge 15 ] || { echo "FAIL: only $scenes rows logged"; exit 1; }
echo "ok: $scenes rows, $(wc -l <"$native") identical lines"
