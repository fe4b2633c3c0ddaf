// game-client: the fighting game's client on the desktop.

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "app/Frontend.h"
#include "app/Game.h"
#include "app/Options.h"
#include "core/startup/AssetCheck.h"
#include "engine/core/DataFolderLock.h"
#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"

namespace {

volatile std::sig_atomic_t stopRequested = 0;
void OnSignal(int) {
  stopRequested = 1;
}

std::filesystem::path DefaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    return std::filesystem::path(xdg) / "game-client";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local/share/game-client";
  return std::filesystem::temp_directory_path() / "game-client";
}

std::filesystem::path DefaultAssetsDir(const char* argv0) {
  // Next to the source tree when run from the build folder, else ./assets.
  std::error_code ec;
  auto exe = std::filesystem::canonical(argv0, ec);
  for (auto dir = exe.parent_path(); !ec && !dir.empty() && dir != dir.root_path();
       dir = dir.parent_path())
    if (std::filesystem::is_directory(dir / "assets")) return dir / "assets";
  return "assets";
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto options = ParseClientOptions(args, error);
  if (!options) {
    std::fprintf(stderr, "game-client: %s\n%s", error.c_str(), ClientUsage().c_str());
    return 2;
  }
  if (options->help) {
    std::fputs(ClientUsage().c_str(), stdout);
    return 0;
  }

  std::filesystem::path dataDir =
      options->dataDir.empty() ? DefaultDataDir() : std::filesystem::path(options->dataDir);
  std::filesystem::path assetsDir = options->assetsDir.empty()
                                        ? DefaultAssetsDir(argv[0])
                                        : std::filesystem::path(options->assetsDir);
  std::error_code ec;
  // A folder made here is the player's own: the preferences hold the device's sign-in secret.
  if (std::filesystem::create_directories(dataDir, ec))
    std::filesystem::permissions(dataDir, std::filesystem::perms::owner_all, ec);
  if (ec) {
    std::fprintf(stderr, "game-client: cannot make the data folder '%s': %s\n",
                 dataDir.string().c_str(), ec.message().c_str());
    return 1;
  }
  if (!std::filesystem::is_directory(assetsDir)) {
    std::fprintf(stderr, "game-client: the assets folder '%s' cannot be read\n",
                 assetsDir.string().c_str());
    return 1;
  }
  // One client per data folder: a second one would write the same preferences beside it.
  bool held = false;
  auto folderLock = engine::DataFolderLock::Take(dataDir.string(), &held, &error);
  if (!folderLock) {
    if (held)
      std::fprintf(stderr,
                   "game-client: another client is already running on the data folder '%s'.\n"
                   "Close it, or start this one on a folder of its own with --data-dir DIR.\n",
                   dataDir.string().c_str());
    else
      std::fprintf(stderr, "game-client: %s\n", error.c_str());
    return 1;
  }
  engine::log::SetFile((dataDir / "client.log").string());

  engine::World world;
  auto prefs = engine::PreferenceStore::Open((dataDir / "preferences.sqlite3").string(), &error);
  if (!prefs) {
    std::fprintf(stderr, "game-client: %s\n", error.c_str());
    return 1;
  }
  world.SetPrefs(std::move(prefs));
  world.resources().SetRoot(assetsDir);
  world.time().targetFrameRate = 60;
  if (options->logScenes)
    world.scenes().AddLoadedListener([](const std::string& name, int) {
      std::printf("scene: %s\n", name.c_str());
      std::fflush(stdout);
    });

  // Headless runs that want a screenshot draw off screen: no display is needed.
  Frontend frontend(world, !options->headless            ? Frontend::Kind::Window
                           : options->screenshot.empty() ? Frontend::Kind::Headless
                                                         : Frontend::Kind::Offscreen);

  RegisterGame(world);
  // Content that names a missing picture or sound is drawn with placeholders; the log says so.
  startup::CheckAssets(assetsDir,
                       [&world](std::string_view path) { return world.templates().Has(path); });
  const std::string firstScene = options->scene.empty() ? kStartupScene : options->scene;
  if (!world.scenes().LoadImmediately(firstScene)) return 1;

  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  const float dt = 1.f / 60;
  const auto frameTime = std::chrono::microseconds(16667);
  // A minimised or hidden window draws nothing, and an idle one shows the same picture: their
  // loop only keeps the game's time going, and input wakes an idle one at once.
  const auto idleFrameTime = std::chrono::milliseconds(1000 / Frontend::kIdleFramesPerSecond);
  const bool paced = frontend.kind() == Frontend::Kind::Window || options->frames < 0;
  auto next = std::chrono::steady_clock::now();
  auto last = next;
  for (int frame = 1; !stopRequested; ++frame) {
    if (options->frames >= 0 && frame > options->frames) break;
    if (!frontend.PumpEvents() || world.quitRequested()) break;  // the window was closed
    if (frame == options->frames && !options->screenshot.empty()) frontend.CaptureNextFrame();
    if (paced && options->frames < 0) {
      // Real time, at most a third of a second a frame after a stall.
      auto now = std::chrono::steady_clock::now();
      float real = std::chrono::duration<float>(now - last).count();
      last = now;
      world.Step(frame == 1 ? dt : std::min(real, 1.f / 3));
    } else {
      world.Step(dt);
    }
    if (paced) {
      const bool idle = frontend.Idle();
      next += frontend.hidden() || idle ? idleFrameTime : frameTime;
      auto now = std::chrono::steady_clock::now();
      if (next < now - frameTime * 4) next = now;  // do not rush to catch up after a stall
      if (frontend.WaitUntil(next)) next = std::chrono::steady_clock::now();  // input: at once
    }
  }
  if (!options->screenshot.empty() && !frontend.SaveScreenshot(options->screenshot)) return 1;
  return 0;
}
