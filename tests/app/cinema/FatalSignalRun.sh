#!/usr/bin/env bash
# A fatal signal in the real game (here sent from outside while it runs its frames): the report lands
# in the data folder with named frames, the log says where, and the next start announces it once.
#   FatalSignalRun.sh CINEMA WORK_FOLDER
set -euo pipefail
game=$1
work=$2
fail() { echo "FAIL: $*" >&2; exit 1; }

rm -rf "$work"
mkdir -p "$work"
data="$work/data"

"$game" --headless --realtime --seconds 120 --data-dir "$data" >"$work/first-run.txt" 2>&1 &
pid=$!
# The renderer's line is written just before the first frame, after the handlers are in.
for _ in $(seq 600); do
  if grep -q "^GL renderer: " "$data/cinema.log" 2>/dev/null; then break; fi
  sleep 0.1
done
grep -q "^GL renderer: " "$data/cinema.log" || fail "the game did not start: $(cat "$work/first-run.txt")"
kill -SEGV "$pid"
status=0
wait "$pid" || status=$?
[ "$status" -ne 0 ] || fail "the game ended well after SIGSEGV"

report="$data/cinema-crash-new.txt"
[ -f "$report" ] || fail "no crash report; the run printed: $(cat "$work/first-run.txt")"
grep -q "^Signal: SIGSEGV (segmentation fault), sent by process [0-9]*$" "$report" || fail "no signal line: $(cat "$report")"
grep -Eq "^  #[0-9]+ .*Platform::RunGame" "$report" || fail "the frame loop is not named: $(cat "$report")"
grep -q "^Last log lines:$" "$report" || fail "no log lines: $(cat "$report")"
grep -Fxq "[error] Fatal signal SIGSEGV (segmentation fault); the crash report is in $report" "$data/cinema.log" ||
  fail "the log does not say where the report is: $(cat "$data/cinema.log")"

"$game" --headless --seconds 0.1 --data-dir "$data" >"$work/second-run.txt" 2>&1
grep -Fxq "[warning] The last run crashed; its report is in $data/cinema-crash.txt" "$work/second-run.txt" ||
  fail "the next start did not announce the report: $(cat "$work/second-run.txt")"
[ -f "$data/cinema-crash.txt" ] && [ ! -e "$report" ] || fail "the report was not moved to cinema-crash.txt"
grep -q "^Signal: SIGSEGV" "$data/cinema-crash.txt" || fail "the kept report is not the crash's"

"$game" --headless --seconds 0.1 --data-dir "$data" >"$work/third-run.txt" 2>&1
if grep -q "The last run crashed" "$work/third-run.txt"; then fail "the report was announced twice"; fi
echo "fatal signal run: report, log line and one notice as expected"
