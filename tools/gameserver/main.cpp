// gameserver: the local game server stand-in on a loopback port, with its preset rooms.
//   gameserver [--port N] [--max-players N] [--coin-rate N] [--gadget-interval SECONDS]
//              [--privilege USERID=LEVEL]... [--ticket-key-file FILE [--backend URL]]
// Prints "port N" once it listens (with --port 0 the port the system gave), then serves
// until interrupted. --privilege gives the player of that user id a privilege level;
// --gadget-interval sets how often pickups are placed in open rooms (0: never). With the key
// it shares with the web backend (the first line of FILE), a connection gets in only with a
// ticket the backend signed, and --backend is where the server asks who its players are.

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "tools/gameserver/Gadgets.h"
#include "tools/gameserver/GameServer.h"
#include "tools/gameserver/JokenPo.h"
#include "tools/gameserver/Rooms.h"
#include "tools/gameserver/SingleMatches.h"
#include "tools/gameserver/Social.h"
#include "tools/signin/GameTicket.h"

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

bool ParsePrivilege(const char* text, gameserver::GameServerOptions& options) {
  std::string_view pair = text;
  size_t eq = pair.rfind('=');
  long level = 0;
  if (eq == std::string_view::npos || eq == 0) return false;
  std::string number(pair.substr(eq + 1));
  if (!ParseInt(number.c_str(), 0, 1000, level)) return false;
  options.privileges[std::string(pair.substr(0, eq))] = int(level);
  return true;
}

int Usage() {
  std::fprintf(stderr,
               "usage: gameserver [--port N] [--max-players N] [--coin-rate N]"
               " [--gadget-interval SECONDS] [--privilege USERID=LEVEL]..."
               " [--ticket-key-file FILE [--backend URL]]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  gameserver::GameServerOptions options;
  options.limits.stateFlushSeconds = gameserver::kStateFlushSeconds;
  gameserver::GadgetOptions gadgetOptions;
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
    else if (arg == "--gadget-interval" && ParseInt(argv[i + 1], 0, 3600, value))
      gadgetOptions.interval = double(value);
    else if (arg == "--privilege" && ParsePrivilege(argv[i + 1], options))
      ;
    else if (arg == "--ticket-key-file") {
      std::string why;
      options.ticketKey = signin::GameTicket::ReadKeyFile(argv[i + 1], &why);
      if (options.ticketKey.empty()) {
        std::fprintf(stderr, "gameserver: %s\n", why.c_str());
        return Usage();
      }
    } else if (arg == "--backend" && std::string_view(argv[i + 1]).starts_with("http://"))
      options.backendUrl = argv[i + 1];
    else
      return Usage();
    ++i;
  }
  if (!options.backendUrl.empty() && options.ticketKey.empty()) return Usage();
  gameserver::GameServer server(options);
  gameserver::Rooms rooms(server);
  gameserver::Social social(server, rooms);
  gameserver::JokenPo jokenpo(server);
  gameserver::SingleMatches single(server);
  gameserver::Gadgets gadgets(server, rooms, gadgetOptions);
  if (!server.Start()) return 1;
  std::printf("port %u\n", unsigned(server.port()));
  std::fflush(stdout);
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  while (!stop) server.Poll(10);
  return 0;
}
