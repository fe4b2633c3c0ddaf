/*
 * Pins down when coroutine routines run, in what order, and how they end. Routines push marks onto
 * a shared trace while the test steps the world by frames of 1/60 s, so a missing, extra or
 * misplaced mark shows up in the comparison. A routine runs at once up to its first wait and goes
 * on inside later steps; owners, names, tags and handles decide what stops or pauses it. Later
 * tests look at frame lifetime: local objects in a coroutine touch their owner, a service or the
 * world as the frame is destroyed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

// Shared by all the coroutines below; SetUp empties it, so marks left by one test do not reach the
// next.
std::vector<std::string> trace;

// The mark is taken by value and so lives in the coroutine frame; a reference could outlast the
// caller's temporary string.
Routine WaitThenMark(float seconds, std::string mark) {
  co_await WaitForSeconds{seconds};
  trace.push_back(mark);
}

// Marks first, then waits, so the end comes one frame after the last mark: with count 3 the marks
// fall at the start and in the next two frames, and the third frame only ends the loop.
Routine Ticker(std::string mark, int count) {
  for (int i = 0; i < count; ++i) {
    trace.push_back(mark + std::to_string(i));
    co_await NextFrame{};
  }
}

struct Host : Component {};

class Routines : public ::testing::Test {
 protected:
  void SetUp() override { trace.clear(); }
  Host* MakeHost() { return GameObject::Create("host")->AddComponent<Host>(); }
  World world;
  const float dt = 1.f / 60;
};

}  // namespace

TEST_F(Routines, RunsAtOnceUpToTheFirstWait) {
  auto h = MakeHost()->StartRoutine(Ticker("t", 3));
  EXPECT_EQ(trace, (std::vector<std::string>{"t0"}));
  world.Step(dt);
  world.Step(dt);
  EXPECT_EQ(trace, (std::vector<std::string>{"t0", "t1", "t2"}));
  EXPECT_TRUE(h.IsRunning());
  world.Step(dt);
  EXPECT_FALSE(h.IsRunning());
}

TEST_F(Routines, WaitForSecondsUsesScaledTime) {
  MakeHost()->StartRoutine(WaitThenMark(0.2f, "done"));
  world.StepFrames(11, dt);
  EXPECT_TRUE(trace.empty());
  world.Step(dt);  // 12 frames of 1/60 s = 0.2 s
  EXPECT_EQ(trace.size(), 1u);

  trace.clear();
  // At half speed a 1/60 s frame adds only 1/120 s, so 0.1 s takes 12 frames here.
  world.time().timeScale = 0.5f;
  MakeHost()->StartRoutine(WaitThenMark(0.1f, "slow"));
  world.StepFrames(11, dt);
  EXPECT_TRUE(trace.empty());
  world.Step(dt);
  EXPECT_EQ(trace.size(), 1u);
}

TEST_F(Routines, EndOfFrameAndWaitUntil) {
  struct Tmp {
    static Routine EndOfFrameMark() {
      co_await EndOfFrame{};
      trace.push_back("end");
    }
    static Routine Until(bool* flag) {
      co_await WaitUntil{[flag] { return *flag; }};
      trace.push_back("until");
    }
  };
  struct Late : Component {
    void LateUpdate() override { trace.push_back("late"); }
  };
  GameObject::Create("l")->AddComponent<Late>();
  auto* host = MakeHost();
  world.Step(dt);
  trace.clear();
  bool flag = false;
  // Starts the routine from inside Update, so its EndOfFrame wait ends in the same frame, after
  // LateUpdate has left its mark.
  struct Starter : Component {
    void Update() override {
      if (!started) StartRoutine(Tmp::EndOfFrameMark());
      started = true;
    }
    bool started = false;
  };
  GameObject::Create("s")->AddComponent<Starter>();
  host->StartRoutine(Tmp::Until(&flag));
  world.Step(dt);
  EXPECT_EQ(trace, (std::vector<std::string>{"late", "end"}));
  flag = true;
  world.Step(dt);
  EXPECT_EQ(trace.back(), "late");
  // The condition is tested ahead of LateUpdate, so "until" stands just before "late" in the frame
  // after the flag is set.
  EXPECT_EQ(trace[trace.size() - 2], "until");
}

TEST_F(Routines, NestedRoutineResumesItsParentWhenDone) {
  struct Tmp {
    static Routine Parent() {
      trace.push_back("parent-start");
      // The child's first step runs inside the parent's start, so child0 shows before any world
      // step. When the child ends in the second step, the parent goes on in that same step.
      co_await Ticker("child", 2);
      trace.push_back("parent-end");
    }
  };
  auto h = MakeHost()->StartRoutine(Tmp::Parent());
  EXPECT_EQ(trace, (std::vector<std::string>{"parent-start", "child0"}));
  world.Step(dt);
  world.Step(dt);
  EXPECT_EQ(trace, (std::vector<std::string>{"parent-start", "child0", "child1", "parent-end"}));
  EXPECT_FALSE(h.IsRunning());
}

TEST_F(Routines, StopSemanticsTable) {
  struct Tmp {
    // Kills itself: finishes the step, never runs past the next wait.
    static Routine KillsItself(Host* host) {
      trace.push_back("step");
      host->StopRoutine("self");
      trace.push_back("after-stop");
      co_await NextFrame{};
      trace.push_back("never");
    }
    // Restarts a fresh instance of its own name from inside its step.
    static Routine Restarts(Host* host, int generation) {
      trace.push_back("gen" + std::to_string(generation));
      co_await WaitForSeconds{0.05f};
      if (generation < 2) {
        // Stop first, then start: the other way round, the stop by name would also catch the new
        // instance.
        host->StopRoutine("loop");
        host->StartRoutine(Restarts(host, generation + 1), "loop");
      }
      trace.push_back("end" + std::to_string(generation));
    }
  };
  auto* host = MakeHost();
  host->StartRoutine(Tmp::KillsItself(host), "self");
  world.StepFrames(3, dt);
  EXPECT_EQ(trace, (std::vector<std::string>{"step", "after-stop"}));

  trace.clear();
  host->StartRoutine(Tmp::Restarts(host, 0), "loop");
  world.Advance(0.5f, dt);
  // A new generation runs up to its wait inside StartRoutine, while the stopped one still finishes
  // its current step, so gen1 stands before end0. The three waits of 0.05 s fit well within 0.5 s.
  EXPECT_EQ(trace, (std::vector<std::string>{"gen0", "gen1", "end0", "gen2", "end1", "end2"}));
  EXPECT_EQ(world.routines().RunningCount(host, "loop"), 0);
}

TEST_F(Routines, OwnerDeathEndsItsRoutinesForGood) {
  auto* host = MakeHost();
  auto h = host->StartRoutine(WaitThenMark(0.1f, "owned"));
  auto free = world.routines().Start(WaitThenMark(0.1f, "unbound"));
  Destroy(host->gameObject());
  world.Advance(0.5f, dt);
  EXPECT_EQ(trace, (std::vector<std::string>{"unbound"}));
  EXPECT_FALSE(h.IsRunning());
  EXPECT_FALSE(free.IsRunning());
}

TEST_F(Routines, StartsOnAnInactiveObject) {
  auto* host = MakeHost();
  host->gameObject()->SetActive(false);
  host->StartRoutine(WaitThenMark(0.05f, "inactive-ok"));
  world.Advance(0.1f, dt);
  EXPECT_EQ(trace, (std::vector<std::string>{"inactive-ok"}));
}

TEST_F(Routines, ByNameTagPauseAndEverything) {
  auto* a = MakeHost();
  auto* b = MakeHost();
  a->StartRoutine(WaitThenMark(0.1f, "a-named"), "X");
  b->StartRoutine(WaitThenMark(0.1f, "b-named"), "X");
  // Has no owner, so stopping "X" on a cannot reach it; its tag can.
  world.routines().Start(WaitThenMark(0.1f, "tagged"), nullptr, {}, "fx");
  auto paused = a->StartRoutine(WaitThenMark(0.1f, "paused"));
  a->StopRoutine("X");               // only a's
  world.routines().KillByTag("fx");  // across the world
  paused.Pause();
  world.Advance(0.2f, dt);
  EXPECT_EQ(trace, (std::vector<std::string>{"b-named"}));
  EXPECT_TRUE(paused.IsPaused());
  paused.Resume();  // the remaining wait continues from where it paused
  world.Advance(0.05f, dt);
  EXPECT_TRUE(trace.size() == 1);
  // 0.05 s after the resume was too short for the 0.1 s wait, 0.15 s is enough; the 0.2 s spent
  // paused did not count.
  world.Advance(0.1f, dt);
  EXPECT_EQ(trace.back(), "paused");

  trace.clear();
  a->StartRoutine(WaitThenMark(0.1f, "x"));
  world.routines().Start(WaitThenMark(0.1f, "y"));
  world.routines().StopEverything();
  world.Advance(0.2f, dt);
  EXPECT_TRUE(trace.empty());
  EXPECT_EQ(world.routines().RunningCount(), 0);
}

// Stopped between frames, their frames go at once while they are still filed for the next
// frame: the routines started after them run once a frame, and the stopped ones never again.
TEST_F(Routines, RoutinesStoppedWhileWaitingForTheNextFrameStayStopped) {
  auto* host = MakeHost();
  auto a = host->StartRoutine(Ticker("a", 100));
  auto b = world.routines().Start(Ticker("b", 100));
  world.Step(dt);
  world.routines().StopEverything();
  EXPECT_FALSE(a.IsRunning());
  EXPECT_FALSE(b.IsRunning());
  trace.clear();
  host->StartRoutine(Ticker("c", 3));
  world.routines().Start(Ticker("d", 3));
  world.StepFrames(4, dt);
  EXPECT_EQ(trace, (std::vector<std::string>{"c0", "d0", "c1", "d1", "c2", "d2"}));
  EXPECT_EQ(world.routines().RunningCount(), 0);
  // An old handle must not take a routine started later for its own.
  EXPECT_FALSE(a.IsRunning());
}

TEST_F(Routines, StoppingAGameObjectStopsItsComponentsRoutines) {
  auto* host = MakeHost();
  host->StartRoutine(WaitThenMark(0.1f, "comp"), "n");
  world.routines().Stop(host->gameObject(), "n");
  world.Advance(0.2f, dt);
  EXPECT_TRUE(trace.empty());
}

TEST_F(Routines, AStoppedParentStartsNoNestedRoutine) {
  struct Tmp {
    static Routine StopsItselfThenNests(Host* host) {
      // The stop comes before the await, so the child never gets its first step and not even
      // child0 is marked.
      host->StopRoutine("parent");
      co_await Ticker("child", 3);
      trace.push_back("parent-after");
    }
    // The first step of a nested routine stops its parent by name.
    static Routine StopsItsParent(Host* host) {
      host->StopRoutine("parent");
      // This routine is in mid-step when its parent is stopped and still runs up to the next wait.
      // That includes the ticker's first step, hence orphan0 but no orphan1 and no parent-after.
      co_await Ticker("orphan", 3);
    }
    static Routine Parent(Host* host) {
      co_await StopsItsParent(host);
      trace.push_back("parent-after");
    }
  };
  auto* host = MakeHost();
  host->StartRoutine(Tmp::StopsItselfThenNests(host), "parent");
  world.StepFrames(4, dt);
  EXPECT_TRUE(trace.empty());
  host->StartRoutine(Tmp::Parent(host), "parent");
  world.StepFrames(4, dt);
  EXPECT_EQ(trace, (std::vector<std::string>{"orphan0"}));
  EXPECT_EQ(world.routines().RunningCount(), 0);
}

namespace {
// Lives outside any world, so it can still be read once a world and its Counter are gone.
int framesGone = 0;
struct Counter : WorldService {
  explicit Counter(World&) {}
  int frames = 0;
};
// Counts on its service when its frame goes.
struct Guard {
  // The destructor writes through this pointer, so the service must still be alive when the frame
  // holding the guard goes.
  Counter* counter;
  ~Guard() {
    ++counter->frames;
    ++framesGone;
  }
};
Routine HoldsCounter(Counter* counter) {
  Guard guard{counter};
  co_await WaitForSeconds{100};
}
// Ends its work on its owner when its frame goes.
struct Worker : Component {
  int working = 0;
  struct Busy {
    Worker* worker;
    ~Busy() { --worker->working; }
  };
  Routine Work() {
    ++working;
    // Takes back the count above when the frame goes, even in mid-wait, and so needs a live worker
    // at that moment.
    Busy busy{this};
    co_await HoldsCounter(&gameObject()->world().Service<Counter>());
  }
};
struct StartsOnExit {
  // Runs while a coroutine frame is being destroyed, and starts eight routines on the current
  // world in the middle of that.
  ~StartsOnExit() {
    for (int i = 0; i < 8; ++i) World::Current().routines().Start(Ticker("x", 1));
  }
};
Routine StartsRoutinesWhenItGoes() {
  StartsOnExit s;
  co_await NextFrame{};
  co_await NextFrame{};
}
}  // namespace

TEST_F(Routines, FramesGoBeforeTheirOwnersAndTheServices) {
  auto* worker = GameObject::Create("w")->AddComponent<Worker>();
  worker->StartRoutine(worker->Work());
  world.Step(dt);
  Destroy(worker->gameObject());
  world.Step(dt);  // the frames still find their worker and service
  // Only HoldsCounter's frame, nested in Work's, carries a Guard, so a single loss is counted.
  EXPECT_EQ(world.Service<Counter>().frames, 1);

  framesGone = 0;
  auto other = std::make_unique<World>();
  auto* owned = other->CreateObject("w")->AddComponent<Worker>();
  owned->StartRoutine(owned->Work());
  other->routines().Start(HoldsCounter(&other->Service<Counter>()));
  other.reset();  // owned frames go before their owners, every frame before the services
  // One HoldsCounter frame was nested under the worker's routine, the other had no owner.
  EXPECT_EQ(framesGone, 2);
}

TEST_F(Routines, FrameDestructorsMayStartRoutines) {
  // Start runs the routine to its first wait, so its StartsOnExit already exists when the stop
  // makes the frame go.
  world.routines().Start(StartsRoutinesWhenItGoes()).Stop();
  world.Step(dt);
  EXPECT_EQ(std::count(trace.begin(), trace.end(), "x0"), 8);
  // Still waiting when the test body ends: its frame goes with the fixture's world, so the
  // destructor starts routines during that teardown.
  world.routines().Start(StartsRoutinesWhenItGoes());
}

TEST_F(Routines, RoutinesDueInOneFrameResumeInTheOrderTheyStarted) {
  struct Tmp {
    static Routine Until(bool* flag, std::string mark) {
      co_await WaitUntil{[flag] { return *flag; }};
      trace.push_back(mark);
    }
  };
  auto* host = MakeHost();
  bool flag = false;
  host->StartRoutine(WaitThenMark(0.05f, "a"));  // due at the third frame, as are the others
  host->StartRoutine(Tmp::Until(&flag, "b"));
  // 0.04 s is 2.4 frames and 0.035 s below is 2.1, so both come due in the third frame, like a's
  // 0.05 s. The order of starting, not the length of the wait, then decides who goes first.
  world.routines().Start(WaitThenMark(0.04f, "c"));
  host->StartRoutine(WaitThenMark(0.035f, "d"));
  world.StepFrames(2, dt);
  EXPECT_TRUE(trace.empty());
  flag = true;
  world.Step(dt);
  EXPECT_EQ(trace, (std::vector<std::string>{"a", "b", "c", "d"}));
}

TEST_F(Routines, ARoutineResumedDuringAPassRunsInItOnlyWhenItComesLater) {
  struct Tmp {
    // Takes pointers because the later handle is filled in only after this routine has started;
    // both are read when it wakes.
    static Routine ResumesOthers(RoutineHandle* earlier, RoutineHandle* later) {
      co_await WaitForSeconds{0.03f};
      trace.push_back("resumer");
      earlier->Resume();
      later->Resume();
    }
  };
  auto* host = MakeHost();
  RoutineHandle earlier = host->StartRoutine(Ticker("early", 3));
  RoutineHandle later;
  host->StartRoutine(Tmp::ResumesOthers(&earlier, &later));
  later = host->StartRoutine(Ticker("late", 3));
  earlier.Pause();
  later.Pause();
  trace.clear();
  world.StepFrames(2, dt);  // the resumer wakes in the second frame
  // The start order is early, resumer, late. When the resumer runs, late's turn is still to come,
  // so late1 follows in the same frame; early's turn is over, so early1 has to wait for the next
  // one.
  EXPECT_EQ(trace, (std::vector<std::string>{"resumer", "late1"}));
  world.Step(dt);
  EXPECT_EQ(trace, (std::vector<std::string>{"resumer", "late1", "early1", "late2"}));
}

TEST_F(Routines, StopByNameKeepsToItsComponent) {
  auto* g = GameObject::Create("g");
  auto* a = g->AddComponent<Host>();
  auto* b = g->AddComponent<Host>();
  a->StartRoutine(WaitThenMark(0.05f, "a"), "X");
  b->StartRoutine(WaitThenMark(0.05f, "b"), "X");
  g->AddComponent<Host>()->StartRoutine(WaitThenMark(0.05f, "c"), "Y");
  // Both components sit on one object and use the same name, so only the owning component tells
  // their routines apart.
  a->StopRoutine("X");
  world.routines().Stop(g, "Y");  // by the object: any of its components'
  world.Advance(0.1f, dt);
  EXPECT_EQ(trace, (std::vector<std::string>{"b"}));
}
