#!/usr/bin/env bash
# Starts the server with --port 0 and checks that its first line names the port it took.
set -euo pipefail
out=$(mktemp)
"$1" --port 0 >"$out" &
pid=$!
trap 'kill $pid 2>/dev/null || true; rm -f "$out"' EXIT
for _ in $(seq 1 100); do
  if grep -qE '^port [1-9][0-9]*$' "$out"; then
    kill -TERM $pid
    wait $pid
    exit 0
  fi
  sleep 0.1
done
echo "no port line; got: $(cat "$out")" >&2
exit 1
