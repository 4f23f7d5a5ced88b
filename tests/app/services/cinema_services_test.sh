#!/bin/sh
# cinema-services as a user runs it: it names its address, serves the configuration with its own
# address in the links and the sample pictures, refuses paths outside its folder, logs each request,
# and stops cleanly on SIGTERM.
set -u
bin="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$bin" --port 0 >"$work/out" 2>"$work/err" &
pid=$!
i=0
while [ $i -lt 100 ] && ! grep -q 'http://' "$work/out"; do sleep 0.05; i=$((i + 1)); done
url=$(sed -n 's/.* on \(http[^ ]*\)$/\1/p' "$work/out")
fail=0
curl -sf --max-time 5 "$url/config" >"$work/config" || fail=1
grep -q "\"$url/images/carry-snacks.png\"" "$work/config" || { echo "config has no link to $url"; fail=1; }
curl -sf --max-time 5 -o "$work/pic.png" "$url/images/carry-snacks.png" || { echo "no picture"; fail=1; }
head -c 4 "$work/pic.png" | grep -q PNG || { echo "picture is not a PNG"; fail=1; }
code=$(curl -s --max-time 5 -o /dev/null -w '%{http_code}' "$url/images/..%2Fconfig.json")
[ "$code" = 404 ] || { echo "path outside the folder answered $code"; fail=1; }
kill -TERM "$pid"
wait "$pid"
rc=$?
[ $rc -eq 0 ] || { echo "exit status $rc"; fail=1; }
grep -q '^\[info\] GET /config 200' "$work/err" || { echo "request not logged"; fail=1; }
grep -q 'stopped on SIGTERM' "$work/err" || { echo "no clean stop"; fail=1; }
exit $fail
