// gameserver: the local game server stand-in on a loopback port.
//   gameserver [--port N] [--max-players N] [--coin-rate N]
// Prints "port N" once it listens (with --port 0 the port the system gave), then serves
// until interrupted.

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "tools/gameserver/GameServer.h"

namespace {

volatile std::sig_atomic_t stop = 0;
void OnSignal(int) {
  stop = 1;
}

bool ParseInt(const char* text, long low, long high, long& out) {
  char* end = nullptr;
  long v = std::strtol(text, &end, 10);
  if (!text[0] || *end || v < low || v > high) return false;
  out = v;
  return true;
}

int Usage() {
  std::fprintf(stderr, "usage: gameserver [--port N] [--max-players N] [--coin-rate N]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  gameserver::GameServerOptions options;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    long value = 0;
    if (i + 1 >= argc) return Usage();
    if (arg == "--port" && ParseInt(argv[i + 1], 0, 65535, value))
      options.port = uint16_t(value);
    else if (arg == "--max-players" && ParseInt(argv[i + 1], 1, 4000, value))
      options.maxPlayers = int(value);
    else if (arg == "--coin-rate" && ParseInt(argv[i + 1], 0, 1000000, value))
      options.coinRate = int(value);
    else
      return Usage();
    ++i;
  }
  gameserver::GameServer server(options);
  if (!server.Start()) return 1;
  std::printf("port %u\n", unsigned(server.port()));
  std::fflush(stdout);
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  while (!stop) server.Poll(10);
  return 0;
}
