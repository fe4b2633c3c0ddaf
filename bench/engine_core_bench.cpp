// Costs of the engine core: a frame of many updating objects, many waiting and running
// routines, destroying objects one by one, and preference reads and writes. Each of the first
// four stands beside the bare work it has to do (a loop of virtual calls, a scan of wake-up
// times, resuming bare coroutines, deleting heap objects); their ratio is the world's own cost.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <coroutine>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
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

// Twice the objects, each with a second component that has nothing to call, and half of them
// switched off: a frame should cost about as much per updating object.

void BM_FrameWithHalfTheObjectsOff(benchmark::State& state) {
  World world;
  const int n = int(state.range(0));
  for (int i = 0; i < 2 * n; ++i) {
    auto* o = GameObject::Create("o");
    o->AddComponent<Spinner>();
    o->AddComponent<Component>();  // nothing to call
    if (i % 2) o->SetActive(false);
  }
  world.Step(1.f / 60);
  for (auto _ : state) world.Step(1.f / 60);
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_FrameWithHalfTheObjectsOff)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The bare work: one heap object per component, called through a virtual function.
struct Base {
  virtual ~Base() = default;
  virtual void Update() = 0;
};
struct BareSpinner : Base {
  float angle = 0;
  void Update() override { angle += GetTime().deltaTime; }
};

void BM_BareVirtualLoop(benchmark::State& state) {
  World world;
  std::vector<std::unique_ptr<Base>> objects;
  for (int i = 0; i < state.range(0); ++i) objects.push_back(std::make_unique<BareSpinner>());
  for (auto _ : state)
    for (auto& o : objects) o->Update();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BareVirtualLoop)->Arg(10000)->Unit(benchmark::kMicrosecond);

Routine LongWait() {
  co_await WaitForSeconds{1e9f};
}

void BM_FrameWithWaitingRoutines(benchmark::State& state) {
  World world;
  auto* owner = GameObject::Create("owner");
  for (int i = 0; i < state.range(0); ++i) world.routines().Start(LongWait(), owner);
  for (auto _ : state) world.Step(1.f / 60);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithWaitingRoutines)->Arg(10000)->Unit(benchmark::kMicrosecond);

Routine EveryFrame() {
  for (;;) co_await NextFrame{};
}

// Routines that all run every frame: the cost of resuming them.
void BM_FrameWithRoutinesRunningEveryFrame(benchmark::State& state) {
  World world;
  auto* owner = GameObject::Create("owner");
  for (int i = 0; i < state.range(0); ++i) world.routines().Start(EveryFrame(), owner);
  for (auto _ : state) world.Step(1.f / 60);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithRoutinesRunningEveryFrame)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The bare work: resuming C++20 coroutines that each wait for their next resume, as a frame
// resumes routines that wait for the next frame.
struct BareTask {
  struct promise_type {
    BareTask get_return_object() {
      return {std::coroutine_handle<promise_type>::from_promise(*this)};
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() {}
  };
  std::coroutine_handle<promise_type> handle;
};

BareTask BareEveryFrame() {
  for (;;) co_await std::suspend_always{};
}

void BM_BareCoroutineResumes(benchmark::State& state) {
  std::vector<std::coroutine_handle<BareTask::promise_type>> tasks;
  for (int i = 0; i < state.range(0); ++i) tasks.push_back(BareEveryFrame().handle);
  for (auto _ : state)
    for (auto h : tasks) h.resume();
  for (auto h : tasks) h.destroy();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BareCoroutineResumes)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Destroying n objects one by one, as a pool or a scene is cleared: each should cost the same
// whatever n is.
void BM_DestroyImmediateOneByOne(benchmark::State& state) {
  const int n = int(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto world = std::make_unique<World>();
    std::vector<GameObject*> objects;
    for (int i = 0; i < n; ++i) {
      objects.push_back(GameObject::Create("o"));
      objects.back()->AddComponent<Spinner>();
    }
    world->Step(1.f / 60);
    state.ResumeTiming();
    for (GameObject* o : objects) world->DestroyImmediate(o);
    world->Step(1.f / 60);  // the frame that frees them
    state.PauseTiming();
    world.reset();
    state.ResumeTiming();
  }
  state.counters["per object"] = benchmark::Counter(
      double(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_DestroyImmediateOneByOne)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The bare work: deleting as many heap objects, one by one.
void BM_BareDeleteOneByOne(benchmark::State& state) {
  const int n = int(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<std::unique_ptr<Base>> objects;
    for (int i = 0; i < n; ++i) objects.push_back(std::make_unique<BareSpinner>());
    state.ResumeTiming();
    for (auto& o : objects) o.reset();
  }
  state.counters["per object"] = benchmark::Counter(
      double(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BareDeleteOneByOne)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The bare work: a frame looks at every wake-up time and wakes the due ones (none here).
void BM_ScanOfWakeTimes(benchmark::State& state) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> at(1e8, 1e9);
  std::vector<double> wakeAt(size_t(state.range(0)));
  for (double& w : wakeAt) w = at(rng);
  double now = 0;
  for (auto _ : state) {
    now += 1.0 / 60;
    int due = 0;
    for (double w : wakeAt) due += w <= now;
    benchmark::DoNotOptimize(due);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ScanOfWakeTimes)->Arg(10000)->Unit(benchmark::kMicrosecond);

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
// Wall time: the wait for the disk is what a player feels.
BENCHMARK(BM_PreferenceWrite)->UseRealTime();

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
