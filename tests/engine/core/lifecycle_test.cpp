/*
 * Pins down when components get their callbacks and when objects appear, switch off and die, as
 * seen from a world stepped by hand. Probe components write their callbacks into one shared list,
 * and the tests compare that list, or counts from it, with the expected order. The usual pattern
 * is to build objects, step once to get the first callbacks out of the way, clear the list, make a
 * change and step again. Objects are mostly created without naming a world, so they land in the
 * fixture's world, which is the current one while a test runs.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

// Shared by all probes, so its order is the call order across objects. Tests clear it between
// phases to look at one phase alone.
std::vector<std::string> events;

struct Probe : Component {
  explicit Probe(std::string name = {}) : id(std::move(name)) {}
  std::string id;
  Ref<Probe> partner;  // wired by builders before Awake
  // The suffix shows whether partner was already set when Awake ran, which the template test
  // relies on.
  void Awake() override { events.push_back(id + ".Awake" + (partner ? "+partner" : "")); }
  void OnEnable() override { events.push_back(id + ".OnEnable"); }
  void Start() override { events.push_back(id + ".Start"); }
  void Update() override { events.push_back(id + ".Update"); }
  void LateUpdate() override { events.push_back(id + ".LateUpdate"); }
  void FixedUpdate() override { events.push_back(id + ".FixedUpdate"); }
  void OnDisable() override { events.push_back(id + ".OnDisable"); }
  void OnDestroy() override { events.push_back(id + ".OnDestroy"); }
};

// The probe's id is also its object's name. On an active object Awake and OnEnable have run by the
// time this returns, so anything set on the probe afterwards comes too late for them.
Probe* MakeProbe(const std::string& id, Transform* parent = nullptr) {
  auto* go = GameObject::Create(id, parent);
  return go->AddComponent<Probe>(id);
}

class Lifecycle : public ::testing::Test {
 protected:
  void SetUp() override { events.clear(); }
  World world;
};

}  // namespace

TEST_F(Lifecycle, AwakeThenEnableThenStartBeforeFirstUpdate) {
  MakeProbe("a");
  EXPECT_EQ(events, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
  events.clear();
  world.Step(0.01f);  // shorter than a physics step: no FixedUpdate
  EXPECT_EQ(events, (std::vector<std::string>{"a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(Lifecycle, ObjectCreatedDuringUpdateStartsBeforeLateUpdateAndUpdatesNextFrame) {
  struct Spawner : Component {
    bool done = false;
    void Update() override {
      if (done) return;
      done = true;
      MakeProbe("late");
    }
  };
  GameObject::Create("spawner")->AddComponent<Spawner>();
  // This step and the next add up to 0.01, half a physics step, so no FixedUpdate gets into the
  // lists.
  world.Step(0.005f);
  EXPECT_EQ(events, (std::vector<std::string>{"late.Awake", "late.OnEnable", "late.Start",
                                              "late.LateUpdate"}));
  events.clear();
  world.Step(0.005f);
  EXPECT_EQ(events, (std::vector<std::string>{"late.Update", "late.LateUpdate"}));
}

TEST_F(Lifecycle, FixedUpdateRunsPerPhysicsStepFromTheAccumulator) {
  MakeProbe("f");
  world.Step(0.05f);  // two steps of 0.02, 0.01 carried over
  int fixed = 0;
  for (auto& e : events) fixed += e == "f.FixedUpdate";
  EXPECT_EQ(fixed, 2);
  events.clear();
  world.Step(0.01f);  // 0.02 accumulated: one more
  EXPECT_EQ(std::count(events.begin(), events.end(), "f.FixedUpdate"), 1);
}

TEST_F(Lifecycle, InactiveObjectWakesOnFirstActivationAndDisableGatesFrames) {
  auto* parent = GameObject::Create("parent");
  // Switched off before the child exists, so the child is born inactive and its Awake is held
  // back, although its own flag was not touched.
  parent->SetActive(false);
  auto* p = MakeProbe("child", parent->transform());
  EXPECT_TRUE(events.empty());
  EXPECT_FALSE(p->gameObject()->activeInHierarchy());
  world.Step(0.01f);
  EXPECT_TRUE(events.empty());
  parent->SetActive(true);
  EXPECT_EQ(events, (std::vector<std::string>{"child.Awake", "child.OnEnable"}));
  events.clear();
  // No frame has run since the activation, so Start is still owed. It is not lost by disabling: it
  // comes after the next OnEnable, ahead of the first Update.
  p->SetEnabled(false);
  world.Step(0.01f);
  EXPECT_EQ(events, (std::vector<std::string>{"child.OnDisable"}));
  events.clear();
  p->SetEnabled(true);
  world.Step(0.01f);
  EXPECT_EQ(events, (std::vector<std::string>{"child.OnEnable", "child.Start", "child.Update",
                                              "child.LateUpdate"}));
}

TEST_F(Lifecycle, DestroyTakesEffectAtFrameEndAndRefEmpties) {
  auto* a = MakeProbe("a");
  auto* child = MakeProbe("kid", a->transform());
  Ref<Probe> ra = a, rk = child;
  world.Step(0.01f);
  events.clear();
  // Only marks the object and its child. The list below shows that both are disabled before either
  // gets OnDestroy.
  Destroy(a->gameObject());
  EXPECT_TRUE(ra);  // still there until the frame ends
  EXPECT_TRUE(ra->IsDestroying());
  world.Step(0.01f);
  EXPECT_FALSE(ra);
  EXPECT_FALSE(rk);
  // Neither is updated in the frame of its destruction; both get OnDisable and OnDestroy.
  EXPECT_EQ(events, (std::vector<std::string>{"a.OnDisable", "kid.OnDisable", "a.OnDestroy",
                                              "kid.OnDestroy"}));
}

TEST_F(Lifecycle, DestroyDuringIterationSkipsTheVictimAndKeepsTheRest) {
  struct Killer : Component {
    Ref<GameObject> victim;
    void Update() override {
      // The Ref is empty once the victim is gone, so the guard keeps later frames from destroying
      // it again.
      if (victim) Destroy(victim.Get());
    }
  };
  auto* killer = GameObject::Create("killer")->AddComponent<Killer>();
  auto* b = MakeProbe("b");
  MakeProbe("c");
  killer->victim = b->gameObject();
  world.Step(0.01f);
  events.clear();
  world.Step(0.01f);
  EXPECT_EQ(std::count(events.begin(), events.end(), "b.Update"), 0);
  EXPECT_EQ(std::count(events.begin(), events.end(), "c.Update"), 1);
  EXPECT_EQ(world.ObjectCount(), 2u);
}

TEST_F(Lifecycle, ChildMovedOutOfADestroyedObjectStillGoes) {
  auto* a = MakeProbe("a");
  auto* kid = MakeProbe("kid", a->transform());
  Ref<Probe> rk = kid;
  world.Step(0.01f);
  events.clear();
  Destroy(a->gameObject());
  // The kid was marked together with its parent when Destroy was called, so leaving the parent now
  // does not save it.
  kid->transform()->SetParent(nullptr);
  world.Step(0.01f);
  EXPECT_FALSE(rk);
  EXPECT_EQ(world.ObjectCount(), 0u);
  EXPECT_EQ(std::count(events.begin(), events.end(), "kid.OnDestroy"), 1);
}

TEST_F(Lifecycle, DestroyingAComponentLeavesItsObject) {
  auto* p = MakeProbe("p");
  Ref<Probe> ref = p;
  GameObject* go = p->gameObject();
  Destroy(p);
  world.Step(0.01f);
  EXPECT_FALSE(ref);
  EXPECT_EQ(go->GetComponent<Probe>(), nullptr);
  EXPECT_EQ(world.Find("p"), go);
}

TEST_F(Lifecycle, DelayedDestroyWaitsGameTime) {
  auto* p = MakeProbe("p");
  Ref<GameObject> ref = p->gameObject();
  Destroy(p->gameObject(), 0.1f);
  // Five frames make 0.08 s, short of the 0.1 s delay. The two after them bring it to 0.112 s,
  // past it.
  world.StepFrames(5, 0.016f);
  EXPECT_TRUE(ref);
  world.StepFrames(2, 0.016f);
  EXPECT_FALSE(ref);
}

TEST_F(Lifecycle, TemplateWiresReferencesBeforeAwake) {
  world.templates().Register("Pair", [](World& w) {
    auto* root = w.CreateObject("pair");
    auto* a = root->AddComponent<Probe>();
    a->id = "first";
    auto* b = w.CreateObject("second", root->transform())->AddComponent<Probe>();
    b->id = "second";
    // Both ids and this link are set after AddComponent, yet the first event is
    // "first.Awake+partner": waking waits until the builder has returned.
    a->partner = b;
    return root;
  });
  GameObject* g = Instantiate("Pair", Vector3{3, 4, 0}, Quaternion::Identity());
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(events.front(), "first.Awake+partner");
  EXPECT_EQ(g->transform()->position(), (Vector3{3, 4, 0}));
  EXPECT_EQ(Instantiate("Missing"), nullptr);
}

TEST_F(Lifecycle, FindAndComponentSearches) {
  struct Marker : Component {};
  auto* root = GameObject::Create("root");
  auto* mid = GameObject::Create("mid", root->transform());
  auto* leaf = GameObject::Create("leaf", mid->transform());
  auto* m = leaf->AddComponent<Marker>();
  EXPECT_EQ(root->GetComponentInChildren<Marker>(), m);
  EXPECT_EQ(leaf->GetComponentInParent<Marker>(), m);
  EXPECT_EQ(world.FindObjectOfType<Marker>(), m);
  // This hides leaf too, because activity counts through the whole chain of parents. The searches
  // then skip its Marker unless they are passed true.
  mid->SetActive(false);
  EXPECT_EQ(root->GetComponentInChildren<Marker>(), nullptr);
  EXPECT_EQ(root->GetComponentInChildren<Marker>(true), m);
  EXPECT_EQ(world.FindObjectOfType<Marker>(), nullptr);
  EXPECT_EQ(world.FindObjectOfType<Marker>(true), m);
  EXPECT_EQ(GameObject::Find("leaf"), nullptr);
  EXPECT_EQ(GameObject::Find("root"), root);
}

TEST_F(Lifecycle, TagsAndLayers) {
  auto* g = GameObject::Create("g");
  g->SetTag("Player");
  g->AddTag("ProxySpecial");
  EXPECT_TRUE(g->CompareTag("Player"));
  EXPECT_TRUE(g->HasTag("ProxySpecial"));
  g->RemoveTag("ProxySpecial");
  EXPECT_FALSE(g->HasTag("ProxySpecial"));
  // Too high a layer is held at 31 rather than wrapped: keeping the low five bits of 40 would give
  // 8.
  g->SetLayer(40);
  EXPECT_EQ(g->layer(), 31);
}

TEST_F(Lifecycle, AwakeThatTurnsItsObjectOffHoldsBackTheOthers) {
  struct Hider : Component {
    void Awake() override {
      events.push_back("hider.Awake");
      gameObject()->SetActive(false);
    }
  };
  auto* g = GameObject::Create("g");
  g->SetActive(false);
  // Both components join while the object is off, so neither wakes until SetActive(true), which
  // then goes through them in the order they were added.
  g->AddComponent<Hider>();
  g->AddComponent<Probe>("p");
  g->SetActive(true);
  EXPECT_EQ(events, (std::vector<std::string>{"hider.Awake"}));
  EXPECT_FALSE(g->activeInHierarchy());
  // Hider's Awake is not repeated, so nothing switches the object off this time and the probe gets
  // the Awake it missed.
  g->SetActive(true);
  EXPECT_EQ(events, (std::vector<std::string>{"hider.Awake", "p.Awake", "p.OnEnable"}));
}

TEST_F(Lifecycle, HookRemovedByAnEarlierOneInThePassDoesNotRun) {
  int second = 0;
  int secondId = 0;
  // Captured by reference because secondId gets its value only in the next statement; the hook
  // reads it when the frame runs.
  world.AddHook(HookPoint::PreFrame, [&] { world.RemoveHook(secondId); });
  secondId = world.AddHook(
      HookPoint::PreFrame, [&] { ++second; }, 1);
  world.Step(0.01f);
  EXPECT_EQ(second, 0);
}

TEST_F(Lifecycle, AdvanceRefusesAStepThatCannotMoveTime) {
  // With any of these, adding dt would never reach the 1 s asked for. NaN needs its own care,
  // since a test such as dt <= 0 is false for it.
  for (float dt : {0.f, -1.f, std::nanf("")}) {
    world.Advance(1.f, dt);
    EXPECT_EQ(world.time().frameCount, 0);
  }
}

TEST(Worlds, CurrentFallsBackToTheNewestLiveWorld) {
  // Whatever was current before this test, possibly null, must be current again after it.
  World* before = World::CurrentOrNull();
  auto a = std::make_unique<World>();
  auto b = std::make_unique<World>();
  a.reset();  // not the current one: b stays current
  EXPECT_EQ(World::CurrentOrNull(), b.get());
  auto c = std::make_unique<World>();
  c.reset();
  EXPECT_EQ(World::CurrentOrNull(), b.get());
  b.reset();  // a is gone: the world from before comes back, never a dead one
  EXPECT_EQ(World::CurrentOrNull(), before);
}

TEST_F(Lifecycle, FramePassesRunInObjectOrderWhateverJoinedLast) {
  auto* a = MakeProbe("a");
  auto* b = MakeProbe("b");
  world.Step(0.01f);
  // A component added to the older object, one switched off and on, an object switched off
  // and on: each keeps its place, ahead of the newer object.
  a->gameObject()->AddComponent<Probe>("a2");
  b->SetEnabled(false);
  a->SetEnabled(false);
  world.Step(0.01f);
  // The newer object comes back first, so a pass that ran components in the order they were
  // enabled would put b ahead of a.
  b->SetEnabled(true);
  a->SetEnabled(true);
  a->gameObject()->SetActive(false);
  a->gameObject()->SetActive(true);
  events.clear();
  world.Step(0.01f);
  EXPECT_EQ(events, (std::vector<std::string>{"a.Update", "a2.Update", "b.Update", "a.LateUpdate",
                                              "a2.LateUpdate", "b.LateUpdate"}));
}

TEST_F(Lifecycle, ChangesDuringAPassReachOnlyWhatIsStillAhead) {
  // Each frame the switch applies its changes from its Update to the probes around it.
  struct Switch : Component {
    std::vector<std::function<void()>> changes;
    void Update() override {
      events.push_back("switch.Update");
      for (auto& change : changes) change();
      changes.clear();
    }
  };
  // Creation order is the order of the pass: this probe lies behind the switch, and the ones made
  // after the switch are still ahead when its Update runs.
  auto* before = MakeProbe("before");
  auto* sw = GameObject::Create("switch")->AddComponent<Switch>();
  auto* enabled = MakeProbe("enabled");
  auto* disabled = MakeProbe("disabled");
  auto* shown = MakeProbe("shown");
  auto* destroyed = MakeProbe("destroyed");
  auto* hidden = MakeProbe("hidden");
  world.Step(0.01f);  // all started
  before->SetEnabled(false);
  enabled->SetEnabled(false);
  shown->gameObject()->SetActive(false);
  world.Step(0.01f);
  sw->changes = {[&] { before->SetEnabled(true); },  // behind the switch: from the next frame
                 [&] { enabled->SetEnabled(true); },
                 [&] { disabled->SetEnabled(false); },
                 [&] { shown->gameObject()->SetActive(true); },
                 [&] { world.DestroyImmediate(destroyed); },
                 [&] { hidden->gameObject()->SetActive(false); }};
  events.clear();
  world.Step(0.01f);
  // The dot in ".Update" matters: without it LateUpdate and FixedUpdate would match as well.
  auto updates = [] {
    std::vector<std::string> out;
    for (auto& e : events)
      if (e.ends_with(".Update")) out.push_back(e);
    return out;
  };
  // Those switched on ahead of the switch still get this frame's Update, while disabled, destroyed
  // and hidden lose theirs before their turn.
  EXPECT_EQ(updates(),
            (std::vector<std::string>{"switch.Update", "enabled.Update", "shown.Update"}));
  events.clear();
  world.Step(0.01f);
  EXPECT_EQ(updates(), (std::vector<std::string>{"before.Update", "switch.Update", "enabled.Update",
                                                 "shown.Update"}));
}

// Handles and searches forget an object destroyed at once; its memory (its destructors) goes
// with the frame's end, and destroying many one by one leaves the rest of the world intact.
TEST_F(Lifecycle, DestroyImmediateIsFinalAtOnceAndFreesByTheFrameEnd) {
  // Static because a local class cannot use the function's automatic variables. It outlives the
  // test, so it is set back to 0 for repeated runs in one process.
  static int freed = 0;
  freed = 0;
  struct Counted : Component {
    ~Counted() override { ++freed; }
  };
  std::vector<Ref<GameObject>> refs;
  for (int i = 0; i < 300; ++i) {
    GameObject* g = GameObject::Create(i % 2 ? "odd" : "even");
    g->AddComponent<Counted>();
    refs.push_back(g);
  }
  auto* survivor = GameObject::Create("survivor")->AddComponent<Counted>();
  Ref<Component> part = refs[1]->GetComponent<Counted>();
  world.DestroyImmediate(refs[1].Get());
  EXPECT_FALSE(refs[1]);
  EXPECT_FALSE(part);
  // 301 objects were made, counting the survivor, and one is gone. The loop below removes the 150
  // even ones, leaving 150.
  EXPECT_EQ(world.ObjectCount(), 300u);
  for (int i = 0; i < 300; i += 2) world.DestroyImmediate(refs[i].Get());
  EXPECT_EQ(world.Find("even"), nullptr);
  EXPECT_EQ(world.ObjectCount(), 150u);
  world.Step(0.01f);
  // One odd and 150 even objects were destroyed, and their destructors have all run by the end of
  // this frame.
  EXPECT_EQ(freed, 151);
  EXPECT_TRUE(refs[3]);
  // Objects 0 to 2 are gone, so the oldest one left is number 3, and the search finds that one
  // first.
  EXPECT_EQ(world.FindObjectOfType<Counted>(), refs[3]->GetComponent<Counted>());
  EXPECT_EQ(survivor->gameObject()->name, "survivor");
}

TEST_F(Lifecycle, FrameCallbacksReachEveryWayOfDeclaringThem) {
  struct Counts {
    int update = 0, fixed = 0, late = 0;
  };
  static Counts counts;
  counts = {};
  struct Base : Component {
    void Update() override { ++counts.update; }
  };
  struct Inherited : Base {};  // its base's Update
  class Private : public Component {
    // Private here, but still an override, so a call through Component reaches it.
    void FixedUpdate() override { ++counts.fixed; }
  };
  class Overloaded : public Component {
   public:
    void LateUpdate() override { ++counts.late; }
    // A second LateUpdate makes the bare name &Overloaded::LateUpdate ambiguous, so finding the
    // callback must not depend on it.
    void LateUpdate(int) {}
  };
  auto* g = GameObject::Create("g");
  g->AddComponent<Inherited>();
  g->AddComponent<Private>();
  g->AddComponent<Overloaded>();
  // Exactly one physics step of 0.02, so one FixedUpdate is due along with the single Update and
  // LateUpdate.
  world.Step(0.02f);
  EXPECT_EQ(counts.update, 1);
  EXPECT_EQ(counts.fixed, 1);
  EXPECT_EQ(counts.late, 1);
}
