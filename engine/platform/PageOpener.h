#pragma once
// Opens a web page in the desktop's browser with `xdg-open`, given as an argument list (no
// shell). Only http and https addresses without blanks or control characters are opened;
// anything else is refused with a log line. Tests replace the launcher with a recording one.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/World.h"

namespace engine {

class PageOpener : public WorldService {
 public:
  // Starts a program from an argument list; true when it was started.
  using Launcher = std::function<bool(const std::vector<std::string>& argv)>;

  explicit PageOpener(World& world);

  // True for an http:// or https:// address with a host and no blank or control character.
  static bool IsWebAddress(std::string_view url);
  // Opens url; false (and a log line) when it is refused or cannot be started.
  bool OpenURL(std::string_view url);
  void SetLauncher(Launcher launcher) { launcher_ = std::move(launcher); }

  // Starts argv[0] (searched on PATH) detached from this process, with fork and exec; the
  // child is reaped at once so that nothing lingers.
  static bool SpawnDetached(const std::vector<std::string>& argv);

 private:
  Launcher launcher_;
};

// A launcher that records what it was asked to start and starts nothing.
class RecordingLauncher {
 public:
  PageOpener::Launcher launcher() {
    return [this](const std::vector<std::string>& argv) {
      calls.push_back(argv);
      return result;
    };
  }
  std::vector<std::vector<std::string>> calls;
  bool result = true;
};

}  // namespace engine
