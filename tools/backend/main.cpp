// webbackend: the web backend stand-in on a loopback port.
//
//   webbackend [--port N] [--db FILE] [--server-version N] [--auth-key-file FILE]
//              [--game-server-key-file FILE]
//
// --port 0 (the default) takes a free port; the port taken is printed alone on the first line
// of standard output. Without --db the data lives in a temporary file removed at exit. The
// platform sign-in's stand-in is served under /signin/; the key that signs its codes comes
// from --auth-key-file or the GAME_SERVER_AUTH_KEY environment setting, or else is made afresh
// at start (codes then last until the process ends). No client needs the key. The key shared
// with the game server (the first line of --game-server-key-file) signs the tickets players
// connect to it with and opens the game server's calls; without it there are no tickets.

#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>

#include "engine/core/Log.h"
#include "tools/backend/BackendServer.h"
#include "tools/backend/Replies.h"
#include "tools/signin/GameTicket.h"
#include "tools/signin/ServerAuthCode.h"

namespace {

int Usage(const std::string& why) {
  std::cerr << "webbackend: " << why
            << "\nusage: webbackend [--port N] [--db FILE] [--server-version N]"
               " [--auth-key-file FILE] [--game-server-key-file FILE]\n"
               "The sign-in key (at least "
            << signin::ServerAuthCode::kMinKeyLength
            << " characters) is the first line of the --auth-key-file FILE, or else the "
            << signin::ServerAuthCode::kKeySetting
            << " environment setting, or else a fresh one made at start.\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  backend::BackendSettings settings;
  std::string keyFile;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") return Usage("the web backend stand-in");
    if (i + 1 >= argc) return Usage("missing value after " + arg);
    std::string value = argv[++i];
    if (arg == "--port" || arg == "--server-version") {
      auto n = backend::ParseDecimal(value);
      if (!n || *n < 0 || (arg == "--port" && *n > 65535)) return Usage("bad number " + value);
      (arg == "--port" ? settings.port : settings.serverVersion) = *n;
    } else if (arg == "--db") {
      settings.dbPath = value;
    } else if (arg == "--auth-key-file") {
      keyFile = value;
    } else if (arg == "--game-server-key-file") {
      std::string why;
      settings.gameServerKey = signin::GameTicket::ReadKeyFile(value, &why);
      if (settings.gameServerKey.empty()) return Usage(why);
    } else {
      return Usage("unknown option " + arg);
    }
  }

  if (!keyFile.empty()) {
    std::ifstream in(keyFile);
    if (!in) return Usage("cannot read " + keyFile);
    std::getline(in, settings.authKey);
  } else {
    settings.authKey = signin::ServerAuthCode::KeyFromEnvironment();
  }
  if (!settings.authKey.empty() && !signin::ServerAuthCode::IsUsableKey(settings.authKey))
    return Usage("the sign-in key is too short: it has " + std::to_string(settings.authKey.size()) +
                 " characters, at least " + std::to_string(signin::ServerAuthCode::kMinKeyLength) +
                 " are needed; set a longer " + signin::ServerAuthCode::kKeySetting +
                 " or pass --auth-key-file FILE, or give neither for a fresh key");

  std::string tempPath;
  if (settings.dbPath.empty()) {
    char name[] = "/tmp/webbackend-XXXXXX";
    int fd = mkstemp(name);
    if (fd < 0) return Usage("cannot make a temporary file");
    close(fd);
    tempPath = settings.dbPath = name;
  }
  auto removeTemp = [&] {
    if (tempPath.empty()) return;
    for (const char* suffix : {"", "-wal", "-shm"}) std::remove((tempPath + suffix).c_str());
  };

  // SIGINT and SIGTERM are taken by sigwait below, in the main thread only.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  auto server = backend::BackendServer::Create(settings);
  if (!server) {
    removeTemp();
    return 1;
  }
  int port = server->Bind();
  if (port < 0) {
    engine::log::Error("webbackend: cannot bind 127.0.0.1 port " + std::to_string(settings.port));
    removeTemp();
    return 1;
  }
  std::cout << port << std::endl;

  std::thread serving([&] { server->Run(); });
  int signal = 0;
  sigwait(&stopSignals, &signal);
  server->Stop();
  serving.join();
  server.reset();
  removeTemp();
  return 0;
}
