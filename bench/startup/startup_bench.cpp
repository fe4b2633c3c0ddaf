// How long a player waits from the client's start to the main menu, against the web backend
// and the sign-in stand-ins on loopback, with the frames stepped at 60 a second of real time as
// the window steps them: a new player, who registers the nickname that the autoplay aid types
// (each of its presses a few frames after what it answers), and the same player coming back.
// Beside each: the time with a request to the backend on its way, the bare cost of the answers
// the flow needs; the rest is the flow's own (notices opening and closing, presses).

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "app/Game.h"
#include "core/StaticComponents.h"
#include "core/startup/Patcher.h"
#include "core/startup/SceneFlow.h"
#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/http/HttpService.h"
#include "engine/platform/SignIn.h"
#include "tests/tools/backend/LocalBackend.h"

using namespace engine;

namespace {

struct Outcome {
  double seconds = 0, waiting = 0;
  bool reached = false;
};

// One start of the client on the preferences in file, until the main menu shows.
Outcome ReachMenu(const std::string& file) {
  // A new process each time, as far as the start-up's class-wide state goes.
  PatcherGooglePlay::Status = GooglePlayLoginStatus::Waiting;
  StaticComponents::instance = nullptr;
  World world;
  world.SetPrefs(PreferenceStore::Open(file));
  world.resources().SetRoot(GAME_SOURCE_DIR "/assets");
  RegisterGame(world);
  if (std::getenv("BENCH_LOG"))
    world.scenes().AddLoadedListener(
        [](const std::string& name, int) { log::Info("scene: " + name); });
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  Outcome out;
  if (!world.scenes().LoadImmediately(kStartupScene)) return out;
  auto next = start;
  const float frame = 1.f / 60;
  while (world.scenes().activeSceneName() != "Game" &&
         Clock::now() - start < std::chrono::seconds(20)) {
    const bool waiting = world.Service<HttpService>().InFlight() > 0;
    world.Step(frame);
    next += std::chrono::microseconds(16667);
    std::this_thread::sleep_until(next);
    if (waiting) out.waiting += frame;
  }
  out.reached = world.scenes().activeSceneName() == "Game";
  out.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  return out;
}

void BM_ReachMenu(benchmark::State& state) {
  log::SetQuiet(std::getenv("BENCH_LOG") == nullptr);
  LocalBackend backend;
  if (!backend.Start()) return state.SkipWithError("no backend");
  setenv("GAME_BACKEND_URL", backend.Url().c_str(), 1);
  setenv(SignIn::kServiceUrlSetting, backend.Url("signin/").c_str(), 1);
  setenv(PatcherAutoplay::kSetting, "Lune", 1);
  const bool returning = state.range(0) != 0;
  Outcome last;
  int run = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const auto dir = std::filesystem::temp_directory_path() /
                     ("bench-startup-" + std::to_string(getpid()) + "-" + std::to_string(run++));
    std::filesystem::create_directories(dir);
    const std::string prefs = (dir / "preferences.sqlite3").string();
    if (returning && !ReachMenu(prefs).reached) return state.SkipWithError("no first start");
    state.ResumeTiming();
    last = ReachMenu(prefs);
    state.PauseTiming();
    std::filesystem::remove_all(dir);
    setenv(PatcherAutoplay::kSetting, ("Lune" + std::to_string(run)).c_str(), 1);
    state.ResumeTiming();
    if (!last.reached) return state.SkipWithError("the menu did not show within 20 seconds");
  }
  state.counters["to_menu_s"] = last.seconds;
  state.counters["waiting_on_backend_s"] = last.waiting;
  state.SetLabel(returning ? "returning player" : "new player");
  unsetenv(PatcherAutoplay::kSetting);
}
BENCHMARK(BM_ReachMenu)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(3)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
