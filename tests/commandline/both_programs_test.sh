#!/usr/bin/env bash
# One table of command lines run on both programs as real processes: each
# row gives, for the window program and for the figure command, the exit
# status and the whole of standard error, one line or none. Every row runs
# without a display (no DISPLAY, no WAYLAND_DISPLAY, Qt's platform left to
# its default), and the refusals once more on Qt's offscreen platform: a
# refusal is the same with or without a display, and comes before any
# window. The rows that reach Qt without a display must end before a window.
# Usage: both_programs_test.sh VEVUVI VEVUVI_FIGURA
set -uo pipefail
window="$1"
figure="$2"
source "$(dirname "${BASH_SOURCE[0]}")/../support/checks.sh"
make_work
cd "$work"

no_window='no hi ha cap pantalla on obrir la finestra: ni DISPLAY ni WAYLAND_DISPLAY no en diuen cap (vevuvi-figura fa figures sense pantalla)'
hint=' (vegeu vevuvi --help)'

# Runs `program` with `args` under `environment` (a list for env), standard
# output to `out`, and checks its status and its standard error.
run_one() {
  local name="$1" program="$2" out="$3" status="$4" line="$5" environment="$6"; shift 6
  rm -f err f.png
  # shellcheck disable=SC2086 # the environment is a list of env's arguments
  timeout 60 env $environment "$program" "$@" >"$out" 2>err
  local got=$?
  check "$name: status $status (got $got)" test "$got" -eq "$status"
  if [ -z "$line" ]; then
    check "$name: nothing on standard error" test ! -s err
  else
    check "$name: standard error is the one line «$line» (got $(printf "%q" "$(<err)"))" cmp -s err <(printf '%s\n' "$line")
  fi
}

without_display='-u DISPLAY -u WAYLAND_DISPLAY -u WAYLAND_SOCKET -u XDG_SESSION_TYPE -u QT_QPA_PLATFORM'
offscreen="$without_display QT_QPA_PLATFORM=offscreen"

# row NAME STDOUT WINDOW_STATUS WINDOW_LINE FIGURE_STATUS FIGURE_LINE ARGUMENTS...
row() {
  local name="$1" out="$2" window_status="$3" window_line="$4" figure_status="$5" figure_line="$6"; shift 6
  local prefix_w="" prefix_f=""
  [ -n "$window_line" ] && prefix_w="vevuvi: "
  [ -n "$figure_line" ] && prefix_f="vevuvi-figura: "
  run_one "vevuvi $name, no display" "$window" "$out" "$window_status" "$prefix_w$window_line" "$without_display" "$@"
  run_one "vevuvi-figura $name, no display" "$figure" "$out" "$figure_status" "$prefix_f$figure_line" "$without_display" "$@"
  # A window that would open is not opened here.
  if [ "$window_status" -ne 1 ] && [ "$window_status" -ne 0 ]; then
    run_one "vevuvi $name, offscreen" "$window" "$out" "$window_status" "$prefix_w$window_line" "$offscreen" "$@"
  fi
  if [ "$figure_status" -ne 0 ]; then
    run_one "vevuvi-figura $name, offscreen" "$figure" "$out" "$figure_status" "$prefix_f$figure_line" "$offscreen" "$@"
  fi
}

row "--version=2" /dev/null \
  2 "--version: aquesta opció no porta cap valor$hint" \
  2 "--version: aquesta opció no porta cap valor" \
  --version=2
row "--help=2" /dev/null \
  2 "--help: aquesta opció no porta cap valor$hint" \
  2 "--help: aquesta opció no porta cap valor" \
  --help=2
row "a newline in an option's name" /dev/null \
  2 "opció desconeguda: --x\\ny$hint" \
  2 "opció desconeguda: --x\\ny" \
  $'--x\ny'
row "a terminal escape in an option's name" /dev/null \
  2 "opció desconeguda: --\\e]0;títol\\x07$hint" \
  2 "opció desconeguda: --\\e]0;títol\\x07" \
  $'--\e]0;títol\a'
row "--bogus" /dev/null \
  2 "opció desconeguda: --bogus$hint" \
  2 "opció desconeguda: --bogus" \
  --bogus
row "-platform x" /dev/null \
  2 "-platform: Qt no té cap plataforma «x» en aquest ordinador$hint" \
  2 "-platform: és una opció de Qt, i vevuvi-figura no obre cap finestra" \
  -platform x
row "-style x" /dev/null \
  2 "-style: Qt no té cap estil «x» en aquest ordinador$hint" \
  2 "-style: és una opció de Qt, i vevuvi-figura no obre cap finestra" \
  -style x
row "-stylesheet x" /dev/null \
  2 "-stylesheet: és una opció de Qt que vevuvi no admet; admet -platform i -style$hint" \
  2 "-stylesheet: és una opció de Qt, i vevuvi-figura no obre cap finestra" \
  -stylesheet x
row "-plugin x" /dev/null \
  2 "-plugin: és una opció de Qt que vevuvi no admet; admet -platform i -style$hint" \
  2 "-plugin: és una opció de Qt, i vevuvi-figura no obre cap finestra" \
  -plugin x
row "-widgetcount" /dev/null \
  2 "-widgetcount: és una opció de Qt que vevuvi no admet; admet -platform i -style$hint" \
  2 "-widgetcount: és una opció de Qt, i vevuvi-figura no obre cap finestra" \
  -widgetcount
row "Qt's platform and style taken, then a refusal" /dev/null \
  2 "opció desconeguda: --bogus$hint" \
  2 "-platform: és una opció de Qt, i vevuvi-figura no obre cap finestra" \
  -platform offscreen -style Fusion --bogus
row "--help to a full standard output" /dev/full \
  2 "no s'ha pogut escriure l'ajuda a la sortida estàndard: no queda espai al disc" \
  2 "no s'ha pogut escriure l'ajuda a la sortida estàndard: no queda espai al disc" \
  --help
row "--version to a full standard output" /dev/full \
  2 "no s'ha pogut escriure la versió a la sortida estàndard: no queda espai al disc" \
  2 "no s'ha pogut escriure la versió a la sortida estàndard: no queda espai al disc" \
  --version
row "--help" /dev/null 0 "" 0 "" --help
# A command line that is right reaches Qt in the window program, which has
# no display to open its window on; the figure command needs none.
row "nothing" /dev/null 1 "$no_window" 2 "falta el fitxer de sortida (SORTIDA.png, .svg o .pdf)"
row "a figure's file" /dev/null 1 "$no_window" 0 "" f.png
row "-platform xcb, handed on to Qt" /dev/null \
  1 "$no_window" \
  2 "-platform: és una opció de Qt, i vevuvi-figura no obre cap finestra" \
  -platform xcb

# Platforms the environment names: one Qt lacks, and one that needs the
# display there is not; both programs end in one line, status 1, before any
# window.
run_one "vevuvi, QT_QPA_PLATFORM names a platform Qt lacks" "$window" /dev/null 1 \
  "vevuvi: QT_QPA_PLATFORM: Qt no té cap plataforma «x» en aquest ordinador" "$without_display QT_QPA_PLATFORM=x"
run_one "vevuvi-figura, QT_QPA_PLATFORM names a platform Qt lacks" "$figure" /dev/null 1 \
  "vevuvi-figura: QT_QPA_PLATFORM: Qt no té cap plataforma «x» en aquest ordinador" "$without_display QT_QPA_PLATFORM=x" f.png
check "... and leaves no figure" test ! -e f.png
run_one "vevuvi, QT_QPA_PLATFORM=xcb with no display" "$window" /dev/null 1 \
  "vevuvi: $no_window" "$without_display QT_QPA_PLATFORM=xcb"
run_one "vevuvi-figura, QT_QPA_PLATFORM=xcb with no display" "$figure" /dev/null 1 \
  "vevuvi-figura: QT_QPA_PLATFORM: Qt no ha pogut obrir la plataforma «xcb» (sense aquesta variable, no cal cap pantalla)" \
  "$without_display QT_QPA_PLATFORM=xcb" f.png

echo "$passes passed, $failures failed"
[ "$failures" -eq 0 ]
