#!/usr/bin/env bash
# The build's copy of data/ into the program folder (cmake/ProgramData.cmake, as the program_data
# target runs it): a project the user saved over the shipped demo survives the next build; files
# the user did not change follow data/; a deleted file comes back.
set -uo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
cp -r "$ROOT/data" "$WORK/data"
BIN="$WORK/bin"
bauen() { cmake -DQUELLE="$WORK/data" -DZIEL="$BIN" -DLISTE="$WORK/program_data.sha256" \
                -P "$ROOT/cmake/ProgramData.cmake"; }
fehler=0
pruefen() { # $1: what; then the test command
  local was="$1"; shift
  if ! "$@"; then echo "FAIL: $was"; fehler=1; fi
}

bauen >/dev/null
pruefen "first build copies data/" diff -r "$WORK/data" "$BIN"

# The user saves the demo project in the program folder, where the save dialog proposes it.
printf 'saved by the user\r\n' >> "$BIN/demo/Ammoniak.PJ6"
cp "$BIN/demo/Ammoniak.PJ6" "$WORK/gespeichert.PJ6"
# Meanwhile the shipped demo and another shipped file change in data/.
printf 'newer shipped line\r\n' >> "$WORK/data/demo/Ammoniak.PJ6"
printf 'newer shipped line\r\n' >> "$WORK/data/demo/TO_DAL1.DAT"
rm "$BIN/KIJ_PR.DAT"
ausgabe="$(bauen)"
pruefen "the saved project survives the build" cmp -s "$WORK/gespeichert.PJ6" "$BIN/demo/Ammoniak.PJ6"
pruefen "the build names the kept file" grep -qF "demo/Ammoniak.PJ6 was changed there and is kept" <<<"$ausgabe"
pruefen "an unchanged shipped file follows data/" cmp -s "$WORK/data/demo/TO_DAL1.DAT" "$BIN/demo/TO_DAL1.DAT"
pruefen "a deleted file comes back" cmp -s "$WORK/data/KIJ_PR.DAT" "$BIN/KIJ_PR.DAT"

# A second build keeps it as well; once the user deletes it, the shipped one comes back.
bauen >/dev/null
pruefen "the saved project survives a second build" cmp -s "$WORK/gespeichert.PJ6" "$BIN/demo/Ammoniak.PJ6"
rm "$BIN/demo/Ammoniak.PJ6"
bauen >/dev/null
pruefen "the shipped demo comes back when deleted" cmp -s "$WORK/data/demo/Ammoniak.PJ6" "$BIN/demo/Ammoniak.PJ6"
exit "$fehler"
