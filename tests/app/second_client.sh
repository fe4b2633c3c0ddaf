#!/usr/bin/env bash
# A second client started on the data folder of a running one exits at once with a message
# naming --data-dir, and the first goes on with its preferences untouched.
#   second_client.sh CLIENT ASSETS DATA_DIR
set -u
client=$1 assets=$2 data=$3
fail() {
  echo "second_client: $*" >&2
  exit 1
}
rm -rf "$data"
mkdir -p "$data"
"$client" --headless --assets "$assets" --data-dir "$data" >"$data/first.out" 2>&1 &
first=$!
trap 'kill $first 2>/dev/null; wait $first 2>/dev/null; rm -rf "$data"' EXIT
for _ in $(seq 200); do
  [ -f "$data/preferences.sqlite3" ] && break
  sleep 0.05
done
[ -f "$data/preferences.sqlite3" ] || fail "the first client did not start"

# Without --frames the second would run until stopped: only the refusal ends it in time.
out=$(timeout 20 "$client" --headless --assets "$assets" --data-dir "$data" 2>&1)
rc=$?
[ "$rc" -eq 124 ] && fail "the second client kept running"
[ "$rc" -ne 0 ] || fail "the second client ran on the same folder"
grep -q -- "--data-dir" <<<"$out" || fail "no word of --data-dir in: $out"
kill -0 "$first" 2>/dev/null || fail "the first client stopped: $(cat "$data/first.out")"

# Once the first has gone, the folder is free again.
kill "$first"
wait "$first" 2>/dev/null
"$client" --headless --frames 2 --assets "$assets" --data-dir "$data" >/dev/null 2>&1 ||
  fail "the folder stayed locked after the first client ended"
