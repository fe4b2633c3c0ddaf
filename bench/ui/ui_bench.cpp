// Costs of the UI: a frame of the gallery's menu with its icon grid open (events, tweens,
// layout, transform sync and drawing into the headless backend), the same idle menu drawn by
// SDL's software renderer as in the window, every frame or only when something changed,
// reading the screen rectangles of a deep tree of elements that does not change, and the
// client's own main menu left idle.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <vector>

#include "app/Frontend.h"
#include "app/Game.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/render/Render.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiService.h"
#include "ui/UiGallery.h"

using namespace engine;

namespace {

void OpenMenu(World& world) {
  world.Service<UiService>().instantAnimations = true;
  RegisterUiGallery(world);
  world.scenes().LoadImmediately(kUiGalleryScene);
  world.FindObjectOfType<UiGallery>()->Show(UiGallery::Demo::IconGrid);
  for (int i = 0; i < 10; ++i) world.Step(1.f / 60);
}

void BM_MenuFrame(benchmark::State& state) {
  World world;
  OpenMenu(world);
  for (auto _ : state) world.Step(1.f / 60);
  state.SetItemsProcessed(state.iterations());  // frames per second
}
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMicrosecond);

// Argument 1: frames that draw what is on screen already are skipped, as the window does.
void BM_IdleMenuFrameDrawn(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  World world;
  auto backend = SdlRenderBackend::OpenOffscreen(1280, 720);
  SdlRenderBackend* sdl = backend.get();
  sdl->SetSkipUnchangedFrames(state.range(0) != 0);
  world.Service<Render>().SetBackend(std::move(backend));
  OpenMenu(world);
  const int64_t drawn = sdl->framesDrawn();
  for (auto _ : state) world.Step(1.f / 60);
  state.SetItemsProcessed(state.iterations());
  state.counters["drawn"] = double(sdl->framesDrawn() - drawn) / double(state.iterations());
}
BENCHMARK(BM_IdleMenuFrameDrawn)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Twelve nested panels, each with ten leaves: every leaf's corners are read once a frame, as
// drawing and hit tests do.
void BM_DeepRectReads(benchmark::State& state) {
  World world;
  auto* canvasObject = world.CreateObject("Canvas");
  auto* canvas = canvasObject->AddComponent<Canvas>();
  canvas->scaleMode = Canvas::ScaleMode::ScaleWithScreenSize;
  canvas->referenceResolution = {1280, 720};
  RectTransform* parent = canvas->rectTransform();
  std::vector<RectTransform*> leaves;
  for (int depth = 0; depth < 12; ++depth) {
    RectTransform* panel = CreateUiObject("Panel", parent);
    panel->SetAnchors({0.05f, 0.05f}, {0.95f, 0.95f});
    panel->SetSizeDelta({-4, -4});
    for (int i = 0; i < 10; ++i) {
      RectTransform* leaf = CreateUiObject("Leaf", panel);
      leaf->SetAnchoredPosition({float(i * 12), float(depth)});
      leaf->SetSizeDelta({10, 10});
      leaves.push_back(leaf);
    }
    parent = panel;
  }
  Vector2 corners[4];
  for (auto _ : state)
    for (RectTransform* leaf : leaves) {
      leaf->GetScreenCorners(corners);
      benchmark::DoNotOptimize(corners);
    }
  state.SetItemsProcessed(state.iterations() * int64_t(leaves.size()));
}
BENCHMARK(BM_DeepRectReads)->Unit(benchmark::kMicrosecond);

// The main menu as the client shows it, idle: nothing moves and nothing is pressed. Drawn by
// SDL's software renderer off screen, skipping unchanged frames as the window does. Reported:
// the share of a core it takes at 60 frames a second (the loop's pace before it knew idle
// frames) and at the idle pace the loop keeps now.
void BM_IdleMainMenu(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  log::SetQuiet(true);
  World world;
  world.SetPrefs(PreferenceStore::OpenInMemory());
  world.resources().SetRoot(GAME_SOURCE_DIR "/assets");
  auto backend = SdlRenderBackend::OpenOffscreen(1280, 720);
  SdlRenderBackend* sdl = backend.get();
  sdl->SetSkipUnchangedFrames(true);
  world.Service<Render>().SetBackend(std::move(backend));
  RegisterGame(world);
  if (!world.scenes().LoadImmediately("Game")) return state.SkipWithError("no main menu");
  world.Advance(15);  // the opening animations and the answers that do not come are over
  const int64_t drawn = sdl->framesDrawn();
  using Clock = std::chrono::steady_clock;
  Clock::duration stepping{};
  for (auto _ : state) {
    const auto start = Clock::now();
    world.Step(1.f / 60);
    stepping += Clock::now() - start;
  }
  const double perFrame =
      std::chrono::duration<double>(stepping).count() / double(state.iterations());
  state.counters["drawn"] = double(sdl->framesDrawn() - drawn) / double(state.iterations());
  state.counters["core_%_at_60Hz"] = perFrame * 60 * 100;
  state.counters["core_%_at_idle_pace"] = perFrame * Frontend::kIdleFramesPerSecond * 100;
}
BENCHMARK(BM_IdleMainMenu)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
