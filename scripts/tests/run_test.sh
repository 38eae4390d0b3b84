#!/usr/bin/env bash
# scripts/run with a stand-in VESTRAL: only an end by the time limit counts as a start; a crash,
# an error status or an early normal end fail the script and are named. Its arguments reach VESTRAL.
set -uo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
mkdir -p "$WORK/scripts" "$WORK/build/bin/demo"
cp "$ROOT/scripts/run" "$WORK/scripts/run"
printf '#!/bin/sh\nexit 0\n' > "$WORK/scripts/build"       # the programs count as built
chmod +x "$WORK/scripts/build"
touch "$WORK/build/bin/demo/Ammoniak.PJ6"
unset DISPLAY WAYLAND_DISPLAY
export VESTRAL_BUILD_DIR="$WORK/build"
fehler=0

# $1: body of the stand-in VESTRAL; $2: expected exit status of scripts/run; $3: text expected in
# its output; then the arguments of scripts/run.
fall() {
  local rumpf="$1" erwartet="$2" text="$3"
  shift 3
  printf '#!/bin/bash\necho "$@" > "%s/argumente"\n%s\n' "$WORK" "$rumpf" > "$WORK/build/bin/VESTRAL"
  chmod +x "$WORK/build/bin/VESTRAL"
  local ausgabe status=0
  ausgabe="$("$WORK/scripts/run" "$@" 2>&1)" || status=$?
  if [ "$status" -ne "$erwartet" ] || ! grep -qF -- "$text" <<<"$ausgabe"; then
    echo "FAIL: VESTRAL '$rumpf': scripts/run ended with $status (expected $erwartet), output:"
    echo "$ausgabe"
    fehler=1
  fi
}

fall 'kill -SEGV $$' 1 "VESTRAL did not start: it ended at once on signal 11 (SEGV)."
fall 'exit 3' 1 "VESTRAL did not start: it ended at once with exit status 3."
fall 'exit 0' 1 "VESTRAL did not start: it ended at once with exit status 0."
fall 'sleep 60' 0 "VESTRAL started and closed again (offscreen)."
# Without arguments the demo project opens; with one, that one.
[ "$(cat "$WORK/argumente")" = "$WORK/build/bin/demo/Ammoniak.PJ6" ] || { echo "FAIL: demo not opened"; fehler=1; }
fall 'sleep 60' 0 "VESTRAL started" /home/nutzer/Projekte/Methanol.PJ6
[ "$(cat "$WORK/argumente")" = /home/nutzer/Projekte/Methanol.PJ6 ] || { echo "FAIL: argument not passed on"; fehler=1; }
exit "$fehler"
