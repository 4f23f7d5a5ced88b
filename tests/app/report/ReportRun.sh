#!/usr/bin/env bash
# The economy report as a user asks for it: two simulated minutes of bot play from the boot with
# --report write economy.json (every coin attributed, the shows and unlocks listed) and a 1280 x 900
# PNG; a folder that cannot be made ends the run with status 1 and says why.
#   ReportRun.sh CINEMA WORK_FOLDER
set -euo pipefail
game=$1
work=$2
fail() { echo "FAIL: $*" >&2; exit 1; }

rm -rf "$work"
mkdir -p "$work"
out="$work/report"
"$game" --headless --autoplay --seconds 120 --seed 7 --data-dir "$work/data" --report "$out" >"$work/run.txt" 2>&1 ||
  fail "the run failed: $(tail -20 "$work/run.txt")"
grep -qx "\[info\] Economy report: wrote $out/economy.json and $out/economy.png" "$work/run.txt" ||
  fail "no report line: $(tail -5 "$work/run.txt")"
if grep -q '^\[error\]' "$work/run.txt"; then fail "errors: $(grep '^\[error\]' "$work/run.txt")"; fi
json="$out/economy.json"
grep -q '"unattributed": 0,' "$json" || fail "coins went unattributed: $(grep -A3 unattributed "$json")"
grep -q '"ticket cash": [1-9]' "$json" || fail "no ticket cash in the sources"
grep -q '"daily reward": 50' "$json" || fail "no daily reward in the sources"
grep -q '"name": "CaramelPopcorn"' "$json" || fail "the unlock stations are not listed"
grep -q '"seed": 7,' "$json" || fail "the seed is not in the run"
# A PNG: its signature, then the IHDR chunk's width and height (big-endian) at bytes 16 to 23.
png="$out/economy.png"
[ "$(od -An -tx1 -N8 "$png" | tr -d ' \n')" = "89504e470d0a1a0a" ] || fail "economy.png is not a PNG"
[ "$(od -An -tu1 -j16 -N8 "$png" | tr -s ' ' | sed 's/^ //;s/ $//')" = "0 0 5 0 0 0 3 132" ] ||
  fail "economy.png is not 1280 x 900"

touch "$work/a-file"
status=0
"$game" --headless --seconds 0.1 --data-dir "$work/data2" --report "$work/a-file/report" >"$work/bad.txt" 2>&1 || status=$?
[ "$status" -eq 1 ] || fail "a report that cannot be written ended with status $status"
grep -q "^\[error\] Economy report: could not make the folder $work/a-file/report: " "$work/bad.txt" ||
  fail "no error line: $(cat "$work/bad.txt")"
echo "report run: ok"
