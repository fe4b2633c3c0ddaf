#!/usr/bin/env bash
# Two players meet: the game server stand-in and two headless clients started in the main
# menu, each playing itself (connect, room list, join the same open room, spawn, walk, leave).
# Passes when the server saw both in the room at once, each client saw the other's fighter and
# both came back to the menu.
#   two_clients.sh GAMESERVER CLIENT ASSETS WORKDIR
set -euo pipefail
server=$1 client=$2 assets=$3 work=$4
rm -rf "$work"
mkdir -p "$work"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
}
trap cleanup EXIT

"$server" --port 0 >"$work/port" 2>"$work/server.log" &
pids+=($!)
for _ in $(seq 1 100); do grep -qE '^port [0-9]+$' "$work/port" && break; sleep 0.05; done
port=$(awk '{print $2}' "$work/port")
[ -n "$port" ] || { echo "the game server did not start" >&2; exit 1; }

for name in Kael Mira; do
  GAME_SERVER_ADDRESS="127.0.0.1:$port" GAME_AUTOPLAY_NICKNAME="$name" \
    "$client" --headless --scene Game --assets "$assets" --data-dir "$work/$name" \
    >"$work/$name.out" 2>&1 &
  pids+=($!)
done

both_back() {
  grep -q "autoplay: back in the menu" "$work/Kael/client.log" 2>/dev/null &&
    grep -q "autoplay: back in the menu" "$work/Mira/client.log" 2>/dev/null
}
for _ in $(seq 1 600); do both_back && break; sleep 0.1; done
if ! both_back; then
  echo "the clients did not come back to the menu; server log:" >&2
  cat "$work/server.log" >&2
  for name in Kael Mira; do echo "--- $name" >&2; tail -20 "$work/$name/client.log" >&2 || true; done
  exit 1
fi

# Both were in the room's group before either left it.
log="$work/server.log"
first_leave=$(grep -n "room 1: player [0-9]* left" "$log" | head -1 | cut -d: -f1 || true)
joins=$(head -n "${first_leave:-0}" "$log" | grep -c "room 1: player [0-9]* joined" || true)
if [ "$joins" -ne 2 ]; then
  echo "the two players were not in the room together:" >&2
  cat "$log" >&2
  exit 1
fi
# Each saw the other's fighter in the arena.
for name in Kael Mira; do
  if ! grep -q "autoplay: fighting with 1 other fighters" "$work/$name/client.log"; then
    echo "$name did not see the other player's fighter:" >&2
    tail -20 "$work/$name/client.log" >&2
    exit 1
  fi
done
echo "two players met in room 1, saw each other's fighters and went back to the menu"
