#!/usr/bin/env bash
# --record and --replay as a user runs them: a recorded run from the boot (in a folder that holds an
# earlier run's save and preferences) played back into a new folder ends with the same save file,
# preference database and installation id, and says all its checks matched; a folder that holds the
# game's files, a cut recording, a foreign file and a recording that cannot be written are refused.
#   RecordReplayRun.sh CINEMA WORK_FOLDER
set -euo pipefail
game=$1
work=$2
fail() { echo "FAIL: $*" >&2; exit 1; }

rm -rf "$work"
mkdir -p "$work"
cd "$work"

"$game" --headless --seconds 2 --data-dir first >/dev/null 2>&1 || fail "the first run failed"
"$game" --headless --seconds 10 --seed 3 --data-dir first --record run.rec >record.txt 2>&1 || fail "recording failed: $(cat record.txt)"
grep -q "^\[info\] Recording: wrote 600 frames to run.rec$" record.txt || fail "no recording line: $(cat record.txt)"

"$game" --headless --replay run.rec --data-dir second >replay.txt 2>&1 || fail "the playback failed: $(cat replay.txt)"
grep -q "^\[info\] Replay: played 600 frames; all 10 state checks matched$" replay.txt || fail "no playback line: $(cat replay.txt)"
for f in gamedata.json prefs.db installation-id; do
  cmp -s "first/$f" "second/$f" || fail "$f differs after the playback"
done

expect_refusal() {  # expect_refusal WHAT MESSAGE ARGS...
  local what=$1 message=$2
  shift 2
  local status=0
  "$game" --headless "$@" >refused.txt 2>&1 || status=$?
  [ "$status" -eq 2 ] || fail "$what: exit status $status, not 2: $(cat refused.txt)"
  grep -qF "$message" refused.txt || fail "$what: no '$message' in: $(cat refused.txt)"
}
expect_refusal "a used folder" "second holds the game's files already" --replay run.rec --data-dir second
head -c 200 run.rec >cut.rec
expect_refusal "a cut recording" "cannot play cut.rec back: " --replay cut.rec --data-dir third
echo "not a recording" >foreign.rec
expect_refusal "a foreign file" "cannot play foreign.rec back: the file is not a cinema recording" --replay foreign.rec --data-dir third
expect_refusal "a missing folder" "cannot write the recording to nowhere/run.rec: its folder does not exist" --seconds 1 --data-dir third --record nowhere/run.rec
[ ! -e third ] || [ -z "$(ls third)" ] || fail "a refused playback left files behind: $(ls third)"
echo "record and replay: ok"
