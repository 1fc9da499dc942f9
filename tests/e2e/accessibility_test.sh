#!/usr/bin/env bash
# The built program in a real X server with an AT-SPI bus, read by a screen
# reader's client library from another process (accessibility_test.py): the
# About picture, the scene and its five sliders, then keys pressed with
# xdotool and the events that arrive, for a real image, a virtual image and
# the diverging lens. Usage: accessibility_test.sh BUILD_DIR [SCRIPT], where
# SCRIPT is another test of this folder run the same way.
set -euo pipefail
build="$(cd "$1" && pwd)"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
python=/usr/bin/python3
[ -x "$python" ] || python=python3
source "$here/../support/checks.sh"
need_tools "xvfb, xdotool, dbus-daemon" Xvfb xdotool dbus-run-session
"$python" -c 'import pyatspi' 2>/dev/null || { echo "skipped: needs python3-pyatspi"; exit 77; }
[ -e /usr/share/dbus-1/services/org.a11y.Bus.service ] || { echo "skipped: needs at-spi2-core"; exit 77; }

# A session bus of its own, on which the accessibility bus starts on demand.
if [ -z "${VEVUVI_OWN_SESSION_BUS:-}" ]; then
  exec env VEVUVI_OWN_SESSION_BUS=1 dbus-run-session -- bash "${BASH_SOURCE[0]}" "$@"
fi

unset QT_QPA_PLATFORM  # the real X11 platform
# In a sanitizer build, whole stacks for the leak check: Qt's libraries have
# no frame pointers, and only a whole stack names the AT-SPI bridge's own
# allocations (see lsan.supp).
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}fast_unwind_on_malloc=0"
make_work

start_xvfb "$work"
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

cd "$build/app"
"$python" "$here/${2:-accessibility_test.py}" "$build/app/vevuvi"
