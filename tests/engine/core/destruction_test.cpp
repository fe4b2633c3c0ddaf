/*
 * Runs a table of cases in which a component's callback destroys or moves objects while the engine
 * is still working on them. Each case gets a fresh world and sets lambdas on Reactor components,
 * which also tally their OnDestroy calls by object name. Afterwards the number of objects left and
 * the tally are compared with the expected values, so both a skipped and a repeated callback show
 * up.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

// Kept outside the components because it is read after they are gone. It is emptied before each
// case, so nothing counted in an earlier world carries over.
std::map<std::string, int> destroyed;  // OnDestroy calls by object name

// A component whose callbacks are set by each case.
struct Reactor : Component {
  // An unset std::function throws when called, so each override tests its own first.
  std::function<void(Reactor&)> awake, update, disable, destroy;
  void Awake() override {
    if (awake) awake(*this);
  }
  void Update() override {
    if (update) update(*this);
  }
  void OnDisable() override {
    if (disable) disable(*this);
  }
  void OnDestroy() override {
    // Counted before the case's own callback runs, so a nested second OnDestroy would show as 2.
    ++destroyed[name()];
    if (destroy) destroy(*this);
  }
  World& world() const { return gameObject()->world(); }
};

Reactor* Make(const std::string& name, Transform* parent = nullptr) {
  return GameObject::Create(name, parent)->AddComponent<Reactor>();
}

}  // namespace

// Callbacks that destroy objects at once (their own included) must not pull memory from under
// the engine code that called them; every object gets exactly one OnDestroy.
TEST(Destruction, ImmediateDestroysInsideCallbacks) {
  struct Case {
    const char* name;
    std::function<void(World&)> run;
    size_t objectsLeft;
    std::map<std::string, int> destroyed;
  };
  const Case cases[] = {
      {"Update destroys its own object",
       [](World& w) {
         Make("a")->update = [](Reactor& r) { r.world().DestroyImmediate(r.gameObject()); };
         Make("b");
         // The second frame shows that the destroyed object is no longer updated, while "b" lives
         // on as the one object left.
         w.StepFrames(2, 0.01f);
       },
       1,
       {{"a", 1}}},
      {"Awake destroys its own object",
       [](World& w) {
         // The callback is assigned only after AddComponent has returned. The scope holds Awake
         // back until then; without it Awake would run while the callback was still empty.
         World::BuildScope scope(w);
         Make("a")->awake = [](Reactor& r) { r.world().DestroyImmediate(r.gameObject()); };
       },
       0,
       {{"a", 1}}},
      {"OnDestroy destroys a child",
       [](World& w) {
         auto* parent = Make("parent");
         // Held as a Ref and not a raw pointer, since the callback looks the object up when it may
         // already be on its way out.
         Ref<GameObject> kid = Make("kid", parent->transform())->gameObject();
         parent->destroy = [kid](Reactor& r) { r.world().DestroyImmediate(kid.Get()); };
         w.DestroyImmediate(parent->gameObject());
       },
       0,
       {{"parent", 1}, {"kid", 1}}},
      {"OnDestroy destroys its own object again",
       [](World& w) {
         auto* a = Make("a");
         a->destroy = [](Reactor& r) { r.world().DestroyImmediate(r.gameObject()); };
         w.DestroyImmediate(a->gameObject());
       },
       0,
       {{"a", 1}}},
      {"OnDisable destroys its own component",
       [](World& w) {
         // OnDisable is reached in two ways here: by destroying the component and by turning its
         // object off. Only the component goes in either case, so both objects remain.
         auto selfRemove = [](Reactor& r) { r.world().DestroyImmediate(&r); };
         auto* a = Make("a");
         a->disable = selfRemove;
         w.DestroyImmediate(a);
         auto* b = Make("b");
         b->disable = selfRemove;
         b->gameObject()->SetActive(false);
       },
       2,
       {{"a", 1}, {"b", 1}}},
      {"OnDisable destroys a sibling as their parent turns off",
       [](World&) {
         auto* root = GameObject::Create("root");
         auto* a = Make("a", root->transform());
         Ref<GameObject> b = Make("b", root->transform())->gameObject();
         a->disable = [b](Reactor& r) { r.world().DestroyImmediate(b.Get()); };
         // Turning the root off reaches "a" first, whose callback removes "b" while the root's
         // children are still being gone through. The root and "a" are left.
         root->SetActive(false);
       },
       2,
       {{"b", 1}}},
      {"a scene object destroys another root during the switch",
       [](World& w) {
         w.scenes().Register("A", 0, [](World&) {
           Ref<GameObject> b = Make("b")->gameObject();
           Make("a")->destroy = [b](Reactor& r) { r.world().DestroyImmediate(b.Get()); };
         });
         w.scenes().Register("B", 1, [](World&) {});
         w.scenes().LoadImmediately("A");
         // Loading "B" clears the objects of "A". "a" takes "b" with it, although "b" is a root
         // the switch has to remove as well, and it must still be counted once.
         w.scenes().LoadImmediately("B");
       },
       0,
       {{"a", 1}, {"b", 1}}},
      {"OnDestroy moves objects into or out of its dying subtree",
       [](World& w) {
         auto* a = Make("a");
         Ref<GameObject> kid = Make("kid", a->transform())->gameObject();
         Ref<GameObject> other = Make("other")->gameObject();
         a->destroy = [kid, other](Reactor& r) {
           Make("late", r.transform());  // refused: made at the top instead
           // Neither move succeeds: "other" stays outside the dying object, and "kid" cannot
           // escape by moving under "other" and is destroyed with its parent. "late" and "other"
           // are the two objects left.
           other->transform()->SetParent(r.transform());
           kid->transform()->SetParent(other->transform());
         };
         w.DestroyImmediate(a->gameObject());
         w.Step(0.01f);
         EXPECT_EQ(other->transform()->parent(), nullptr);
         EXPECT_EQ(other->transform()->childCount(), 0);
       },
       2,
       {{"a", 1}, {"kid", 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    destroyed.clear();
    World world;
    c.run(world);
    // Checked while the world still exists, before its own teardown can change the count or the
    // tally.
    EXPECT_EQ(world.ObjectCount(), c.objectsLeft);
    EXPECT_EQ(destroyed, c.destroyed);
  }
}
