// Costs of the engine core: a frame of many updating objects, many waiting routines, and
// preference reads and writes.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/PreferenceStore.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

struct Spinner : Component {
  float angle = 0;
  void Update() override { angle += GetTime().deltaTime; }
};

void BM_FrameWithUpdatingObjects(benchmark::State& state) {
  World world;
  const int n = int(state.range(0));
  for (int i = 0; i < n; ++i) GameObject::Create("o")->AddComponent<Spinner>();
  world.Step(1.f / 60);
  for (auto _ : state) world.Step(1.f / 60);
  state.SetItemsProcessed(state.iterations() * n);  // objects updated per second
}
BENCHMARK(BM_FrameWithUpdatingObjects)->Arg(10000)->Unit(benchmark::kMicrosecond);

Routine LongWait() {
  co_await WaitForSeconds{1e9f};
}

void BM_FrameWithWaitingRoutines(benchmark::State& state) {
  World world;
  auto* owner = GameObject::Create("owner");
  for (int i = 0; i < state.range(0); ++i) world.routines().Start(LongWait(), owner);
  for (auto _ : state) world.Step(1.f / 60);
}
BENCHMARK(BM_FrameWithWaitingRoutines)->Arg(10000)->Unit(benchmark::kMicrosecond);

std::string BenchFile() {
  auto f = std::filesystem::temp_directory_path() / ("bench-prefs-" + std::to_string(getpid()));
  std::filesystem::remove(f);
  return f.string();
}

void BM_PreferenceWrite(benchmark::State& state) {
  auto file = BenchFile();
  auto prefs = PreferenceStore::Open(file);
  int i = 0;
  for (auto _ : state) {
    prefs->SetInt("key" + std::to_string(i % 5000), i);
    ++i;
  }
  state.SetItemsProcessed(state.iterations());
  prefs.reset();
  std::filesystem::remove(file);
}
BENCHMARK(BM_PreferenceWrite);

void BM_PreferenceRead(benchmark::State& state) {
  auto prefs = PreferenceStore::OpenInMemory();
  for (int i = 0; i < 20000; ++i) prefs->SetInt("key" + std::to_string(i), i);
  int i = 0;
  std::string key = "key0";
  for (auto _ : state) {
    key.resize(3);
    key += std::to_string(i++ % 20000);
    benchmark::DoNotOptimize(prefs->GetInt(key));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PreferenceRead);

}  // namespace

BENCHMARK_MAIN();
