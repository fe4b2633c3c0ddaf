#pragma once
// Command-line options of the client.

#include <optional>
#include <string>
#include <vector>

struct ClientOptions {
  bool headless = false;
  int frames = -1;  // -1: run until closed
  std::string dataDir;
  std::string assetsDir;
  std::string screenshot;  // PNG of frame `frames`
  bool logScenes = false;
  std::string scene;  // a registered scene to start in place of the start-up scene
  bool help = false;
};

// Parses argv; on a bad option returns nothing and sets error.
std::optional<ClientOptions> ParseClientOptions(const std::vector<std::string>& args,
                                                std::string& error);
std::string ClientUsage();
