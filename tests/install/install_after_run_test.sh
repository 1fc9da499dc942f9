#!/usr/bin/env bash
# The README's install line after ./scripts/run, which builds only the
# program and the figure command: their build alone must make everything
# the install takes (the icons, the changelog, the manual pages). Those
# generated files are taken away, the two targets built, the build installed
# into a temporary prefix; the files are put back whatever happens.
# Usage: install_after_run_test.sh BUILD_DIR
set -euo pipefail
build="$1"
work="$(mktemp -d)"
source "$(dirname "${BASH_SOURCE[0]}")/../support/checks.sh"

generated=(app/changelog.gz app/vevuvi.1.gz figure/vevuvi-figura.1.gz)
while IFS= read -r png; do generated+=("${png#"$build"/}"); done < <(find "$build/app/icons" -name '*.png' 2>/dev/null)
restore() {
  for f in "${generated[@]}"; do
    [ -e "$build/$f" ] || { mkdir -p "$(dirname "$build/$f")"; cp -p "$work/kept/$f" "$build/$f" 2>/dev/null || true; }
  done
  rm -rf "$work"
}
trap restore EXIT
for f in "${generated[@]}"; do
  mkdir -p "$(dirname "$work/kept/$f")"
  mv "$build/$f" "$work/kept/$f"
done

check "the program and the figure command build" \
  cmake --build "$build" --target vevuvi vevuvi-figura
for f in "${generated[@]}"; do check "their build made $f again" test -s "$build/$f"; done
check "cmake --install works after that build alone" \
  bash -c 'cmake --install "$1" --prefix "$2/prefix" >/dev/null' _ "$build" "$work"
check "... with the changelog in place" test -s "$work/prefix/share/doc/vevuvi/changelog.gz"
echo "$passes passed, $failures failed"
[ "$failures" -eq 0 ]
