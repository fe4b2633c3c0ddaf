/*
 * Owns the objects of a running game and drives their components through waking, starting,
 * per-frame callbacks and destruction. Step is the heartbeat: it advances the clock, then runs
 * fixed steps, updates, routines, late updates, drawing hooks and clean-up in that order.
 * Components enter and leave the update lists through Relist, which reads their flags afresh.
 * Destruction has three stages: callbacks run first, then handles go dead in EraseDeleted, then
 * FreeDeleted releases the memory. Since callbacks may create or destroy objects, the code holds
 * off freeing with Hold, sets flags before calling out, and takes queues aside before walking
 * them.
 */
#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/StructureVersion.h"
#include "engine/core/Templates.h"

namespace engine {
namespace {
World* current = nullptr;
// Destroyed objects may wait in memory until this many, beyond half the world, are waiting.
constexpr size_t kFreeSlack = 64;
// Live worlds in the order they were made; the newest is current.
std::vector<World*>& LiveWorlds() {
  static std::vector<World*> worlds;
  return worlds;
}
}  // namespace

int detail::NextServiceSlot() {
  static int next = 0;
  return next++;
}

World::World() : routines_(*this) {
  LiveWorlds().push_back(this);
  current = this;
  scenes_ = std::make_unique<SceneManager>(*this);
  templates_ = std::make_unique<Templates>(*this);
  resources_ = std::make_unique<Resources>(*this);
}

World::~World() {
  // Every object goes first (its components may still talk to services), then the routines
  // (their frames may still hold services), then the services.
  {
    Hold busy(*this);
    for (size_t i = 0; i < objects_.size(); ++i)
      if (!objects_[i]->deleted_ && !objects_[i]->transform_.parent())
        DestroyObjectNow(objects_[i].get());
  }
  // Removed components before the objects they were taken from: they may still look at them.
  removedComponents_.clear();
  // The list is moved aside before it is cleared, so a destructor that looks at objects_ finds it
  // empty; anything it adds is taken by the next turn.
  while (!objects_.empty()) {
    auto rest = std::move(objects_);
    objects_.clear();
    rest.clear();
  }
  removedComponents_.clear();
  expiring_.clear();
  deadObjects_ = 0;
  routines_.StopEverything();
  for (auto it = serviceOrder_.rbegin(); it != serviceOrder_.rend(); ++it) services_[*it].reset();
  auto& live = LiveWorlds();
  std::erase(live, this);
  if (current == this) current = live.empty() ? nullptr : live.back();
}

World& World::Current() {
  if (!current) {
    log::Error("no world exists; making one");
    static World fallback;
  }
  return *current;
}

void World::MakeCurrent() {
  current = this;
}

World* World::CurrentOrNull() {
  return current;
}

PreferenceStore& World::prefs() {
  if (!prefs_) prefs_ = PreferenceStore::OpenInMemory();
  return *prefs_;
}

void World::SetPrefs(std::unique_ptr<PreferenceStore> store) {
  prefs_ = std::move(store);
}

WorldService& World::AddService(size_t slot, std::unique_ptr<WorldService> service) {
  // Made before it is filed: its constructor may ask for other services.
  if (services_.size() <= slot) services_.resize(slot + 1);
  services_[slot] = std::move(service);
  // If A's constructor asks for B, B is filed first and A second; the destructor walks this list
  // backwards, so A goes while B still exists.
  serviceOrder_.push_back(slot);
  return *services_[slot];
}

// ---- objects -------------------------------------------------------------------------------

GameObject* World::CreateObject(std::string name, Transform* parent) {
  auto o = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name)));
  GameObject* raw = o.get();
  raw->sceneHandle_ = sceneHandle_;
  objects_.push_back(std::move(o));
  if (parent) raw->transform_.SetParent(parent, false);
  return raw;
}

GameObject* World::Find(std::string_view name) const {
  for (auto& o : objects_)
    if (!o->IsDestroying() && o->activeInHierarchy() && o->name == name) return o.get();
  return nullptr;
}

Component* World::FindComponent(bool includeInactive, detail::ComponentMatch match) const {
  for (auto& o : objects_) {
    if (o->IsDestroying() || (!includeInactive && !o->activeInHierarchy())) continue;
    for (auto& c : o->components())
      if (match(c.get())) return c.get();
  }
  return nullptr;
}

std::vector<Component*> World::FindComponents(bool includeInactive,
                                              detail::ComponentMatch match) const {
  std::vector<Component*> out;
  for (auto& o : objects_) {
    if (o->IsDestroying() || (!includeInactive && !o->activeInHierarchy())) continue;
    for (auto& c : o->components())
      if (match(c.get())) out.push_back(c.get());
  }
  return out;
}

void World::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  // The flag goes on the root because DestroySceneObjects looks at roots only, so the whole tree
  // is spared.
  object->transform()->root()->gameObject()->persistent_ = true;
}

// Queues the destruction for RunDestroys; without a delay the target is also marked now, which
// takes it out of the frame passes while its OnDisable and OnDestroy still wait.
void World::Destroy(Object* target, float delaySeconds) {
  if (!target || target->IsDestroying()) return;
  // The due time is on the scaled clock: a delay of 2 at time 10 falls due at 12, and later in
  // real time if timeScale is below 1. A second request for the same target has no effect, as it
  // finds the handle empty or the target already deleted.
  pendingDestroy_.push_back({Ref<Object>(target), time_.time + std::max(0.f, delaySeconds)});
  if (delaySeconds <= 0) {
    target->destroying_ = true;
    if (auto* c = dynamic_cast<Component*>(target)) Relist(c);
    if (auto* go = dynamic_cast<GameObject*>(target)) {
      std::vector<GameObject*> stack{go};
      while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        g->destroying_ = true;
        for (auto& c : g->components_) {
          c->destroying_ = true;
          Relist(c.get());
        }
        for (Transform* c : g->transform_.children()) stack.push_back(c->gameObject());
        // Each descendant is due on its own as well, so one moved out before the frame
        // ends still goes instead of staying marked for ever.
        if (g != go) pendingDestroy_.push_back({Ref<Object>(g), time_.time});
      }
    }
  }
}

// Callbacks run before this returns, but EraseDeleted does nothing while busy_ is above zero, so
// inside a callback or pass the memory stays until later.
void World::DestroyImmediate(Object* target) {
  if (!target) return;
  if (auto* go = dynamic_cast<GameObject*>(target))
    DestroyObjectNow(go);
  else if (auto* c = dynamic_cast<Component*>(target))
    DestroyComponentNow(c);
  EraseDeleted();
}

void World::DestroyObjectNow(GameObject* root) {
  if (root->deleted_) return;
  Hold busy(*this);
  StructureVersion::Bump();
  // The whole subtree is marked first, so a callback that destroys any part of it again
  // (or the object itself) finds it already going.
  std::vector<GameObject*> subtree;
  std::vector<GameObject*> stack{root};
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    subtree.push_back(g);
    g->destroying_ = true;
    // A child whose own destruction is still running remains attached, so it can turn up here
    // already deleted; counting it twice would upset deadObjects_.
    if (!g->deleted_) {
      g->deleted_ = true;
      ++deadObjects_;
      expiring_.push_back(g);
    }
    auto& ch = g->transform_.children();
    // Pushed in reverse so that the stack yields children in sibling order, each parent before its
    // children.
    for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back((*it)->gameObject());
  }
  sweepDue_ = true;
  // The OnDisable calls of the whole subtree come before the first OnDestroy. Indexing with a
  // fresh size allows a callback to add a component, which Attached marks as dying.
  for (GameObject* g : subtree)
    for (size_t i = 0; i < g->components_.size(); ++i) {
      Component* c = g->components_[i].get();
      c->destroying_ = true;
      Relist(c);
      if (c->enableCalled_ && !c->removed_) Disable(c);
    }
  for (GameObject* g : subtree) {
    for (size_t i = 0; i < g->components_.size(); ++i) {
      Component* c = g->components_[i].get();
      // Its DestroyComponentNow is still under way and calls OnDestroy itself.
      if (c->removed_) continue;
      if (c->awoken_) c->OnDestroy();
      routines_.OwnerDestroyed(c);
    }
    routines_.OwnerDestroyed(g);
  }
  // Detached last, so callbacks still see the parent; links inside the subtree stay.
  root->transform_.DetachFromParent();
}

void World::EraseDeleted() {
  while (busy_ == 0 && sweepDue_) {
    Hold busy(*this);  // destructors may destroy more; that waits for the next round
    sweepDue_ = false;
    // Stopped routines go before their owners: their frames may still refer to them.
    if (routines_.depth_ == 0) routines_.Sweep();
    // Handles read as gone now; the memory stays until the free below.
    for (Object* o : std::exchange(expiring_, {})) {
      o->alive_.reset();
      if (auto* g = dynamic_cast<GameObject*>(o))
        for (auto& c : g->components_) c->alive_.reset();
    }
    // With 200 objects in the list the limit is 100 + 64, so the 165th one waiting triggers the
    // free; below that it is left to the end of Step.
    freeDue_ = true;
    // Freeing walks every object and every frame pass: once a frame, unless the destroyed
    // are past half the world (so destroying many one by one costs each a constant share).
    if (freeNow_ || deadObjects_ + removedComponents_.size() > objects_.size() / 2 + kFreeSlack)
      FreeDeleted();
  }
}

void World::FreeDeleted() {
  freeDue_ = false;
  // A stable partition keeps the survivors in creation order, on which the Find functions depend
  // for what they return first.
  auto live =
      std::stable_partition(objects_.begin(), objects_.end(),
                            [](const std::unique_ptr<GameObject>& o) { return o && !o->deleted_; });
  std::vector<std::unique_ptr<GameObject>> dead(std::make_move_iterator(live),
                                                std::make_move_iterator(objects_.end()));
  objects_.erase(live, objects_.end());
  deadObjects_ = 0;
  for (CallbackList* list : {&updates_, &fixedUpdates_, &lateUpdates_}) list->Purge();
  // Removed components first: they may still look at their (possibly dead) object.
  auto components = std::move(removedComponents_);
  removedComponents_.clear();
  components.clear();
  dead.clear();
}

void World::DestroyComponentNow(Component* c) {
  GameObject* g = c->gameObject_;
  if (c->removed_ || g->deleted_) return;
  Hold busy(*this);
  StructureVersion::Bump();
  c->removed_ = true;
  c->destroying_ = true;
  Relist(c);
  if (c->enableCalled_) Disable(c);
  if (c->awoken_) c->OnDestroy();
  routines_.OwnerDestroyed(c);
  auto& list = g->components_;
  // Searched only after the callbacks, which may have altered the list. Ownership moves to
  // removedComponents_, so callers further up the stack can still touch the component.
  for (auto it = list.begin(); it != list.end(); ++it)
    if (it->get() == c) {
      removedComponents_.push_back(std::move(*it));
      list.erase(it);
      expiring_.push_back(c);
      break;
    }
  sweepDue_ = true;
}

void World::RunDestroys() {
  // Destroy callbacks may queue more that is due at once; up to 16 rounds handle those in the same
  // frame, and the rest waits for the next call.
  for (int round = 0; round < 16 && !pendingDestroy_.empty(); ++round) {
    std::vector<Ref<Object>> due;
    std::vector<PendingDestroy> later;
    for (auto& p : pendingDestroy_) {
      if (p.at <= time_.time + 1e-9)
        due.push_back(p.target);
      else
        later.push_back(p);
    }
    pendingDestroy_ = std::move(later);
    if (due.empty()) break;
    for (auto& r : due) {
      Object* t = r.Get();
      if (!t) continue;
      if (auto* go = dynamic_cast<GameObject*>(t))
        DestroyObjectNow(go);
      else if (auto* c = dynamic_cast<Component*>(t))
        DestroyComponentNow(c);
    }
  }
}

void World::DestroySceneObjects() {
  Hold busy(*this);
  std::vector<GameObject*> roots;
  for (auto& o : objects_)
    if (!o->deleted_ && !o->transform_.parent() && !o->persistent_) roots.push_back(o.get());
  for (GameObject* g : roots) DestroyObjectNow(g);
}

// ---- life cycle ----------------------------------------------------------------------------

void World::Attached(Component* c) {
  StructureVersion::Bump();
  if (c->gameObject_->deleted_) {
    c->destroying_ = true;  // added by a callback of its dying object: it never wakes
    return;
  }
  // Inside a build scope waking waits for CloseBuildScope, so Awake sees the finished hierarchy
  // rather than a half-built one.
  if (buildDepth_ > 0) {
    pendingWake_.push_back(c);
    return;
  }
  // On an inactive object nothing happens yet; RefreshActive wakes the component when the object
  // becomes active.
  if (c->gameObject_->activeInHierarchy()) Wake(c);
}

void World::Wake(Component* c) {
  if (c->destroying_) return;
  Hold busy(*this);
  if (!c->awoken_) {
    c->awoken_ = true;
    c->Awake();
  }
  // Checked again after Awake, which may have destroyed, disabled or deactivated the component, or
  // already enabled it through ComponentEnabledChanged.
  if (c->enabled_ && !c->enableCalled_ && !c->destroying_ && c->gameObject_->activeInHierarchy())
    Enable(c);
}

void World::Enable(Component* c) {
  Hold busy(*this);
  // Set before the callback: if OnEnable switches the component off, ComponentEnabledChanged finds
  // the flag and pairs it with OnDisable.
  c->enableCalled_ = true;
  c->OnEnable();
  QueueStart(c);
}

void World::Disable(Component* c) {
  Hold busy(*this);
  c->enableCalled_ = false;
  c->OnDisable();
}

void World::QueueStart(Component* c) {
  if (c->started_ || c->startQueued_) return;
  c->startQueued_ = true;
  pendingStart_.push_back(c);
}

void World::RunStarts() {
  Hold busy(*this);
  for (int guard = 0; !pendingStart_.empty() && guard < 1000; ++guard) {
    auto batch = std::move(pendingStart_);
    pendingStart_.clear();
    for (auto& r : batch) {
      Component* c = r.Get();
      if (!c) continue;
      // Cleared even when the start is skipped below, so that the next Enable can queue it again.
      c->startQueued_ = false;
      if (c->started_ || c->destroying_ || !c->isActiveAndEnabled()) continue;
      // Relist requires started_, so this comes first; the component joins the frame passes from
      // here on.
      c->started_ = true;
      Relist(c);
      c->Start();
    }
  }
}

void World::CloseBuildScope() {
  if (--buildDepth_ > 0) return;
  Hold busy(*this);
  for (int guard = 0; !pendingWake_.empty() && guard < 1000; ++guard) {
    auto batch = std::move(pendingWake_);
    pendingWake_.clear();
    for (auto& r : batch) {
      Component* c = r.Get();
      if (!c || c->destroying_ || !c->gameObject_->activeInHierarchy()) continue;
      Wake(c);
    }
  }
}

void World::ActiveChanged(GameObject* root) {
  Hold busy(*this);
  Transform* p = root->transform_.parent();
  RefreshActive(root, p ? p->gameObject()->activeInHierarchy() : true);
}

void World::RefreshActive(GameObject* o, bool parentActive) {
  if (o->deleted_) return;
  bool now = o->activeSelf_ && parentActive;
  // No change here means none below, so the walk stops: a child switched off itself stays off when
  // its parent comes on.
  if (now == o->activeInHierarchy_) return;
  o->activeInHierarchy_ = now;
  StructureVersion::Bump();
  for (auto& c : o->components_) Relist(c.get());
  for (size_t i = 0; i < o->components_.size(); ++i) {
    // A callback switched the object back: that inner change has seen to everything.
    if (o->activeInHierarchy_ != now) return;
    Component* c = o->components_[i].get();
    if (c->destroying_) continue;
    if (now) {
      if (buildDepth_ > 0)
        pendingWake_.push_back(c);
      else
        Wake(c);
    } else if (c->enableCalled_) {
      Disable(c);
    }
  }
  auto children = o->transform_.children();
  for (Transform* t : children) RefreshActive(t->gameObject(), o->activeInHierarchy_);
}

void World::ComponentEnabledChanged(Component* c) {
  StructureVersion::Bump();
  Relist(c);
  if (!c->awoken_ || c->destroying_ || !c->gameObject_->activeInHierarchy()) return;
  if (c->enabled_ && !c->enableCalled_)
    Enable(c);
  else if (!c->enabled_ && c->enableCalled_)
    Disable(c);
}

// ---- frames --------------------------------------------------------------------------------

void World::Relist(Component* c) {
  // Works from the current flags alone, so code that alters one of them must call it afterwards,
  // or the passes run on a stale answer.
  const GameObject* o = c->gameObject_;
  const bool live =
      c->started_ && c->enabled_ && !c->destroying_ && o->activeInHierarchy_ && !o->destroying_;
  for (CallbackList* list : {&updates_, &fixedUpdates_, &lateUpdates_}) list->Set(c, live);
}

void World::RunPass(CallbackList& list, void (Component::*callback)()) {
  Hold busy(*this);  // nothing is freed while the pass walks its list
  list.Run(callback);
}

int World::AddHook(HookPoint point, std::function<void()> fn, int order) {
  int id = nextHookId_++;
  Hook h{id, point, order, std::move(fn)};
  // upper_bound puts a hook after those of equal order, so ties run in the order they were added:
  // a new 5 joins 0, 5, 10 behind the existing 5.
  auto at = std::upper_bound(hooks_.begin(), hooks_.end(), h,
                             [](const Hook& a, const Hook& b) { return a.order < b.order; });
  hooks_.insert(at, std::move(h));
  return id;
}

void World::RemoveHook(int id) {
  std::erase_if(hooks_, [id](const Hook& h) { return h.id == id; });
}

void World::RunHooks(HookPoint point) {
  Hold busy(*this);
  // By id: a hook removed by an earlier one in this pass no longer runs.
  std::vector<int> ids;
  for (auto& h : hooks_)
    if (h.point == point) ids.push_back(h.id);
  for (int id : ids) {
    auto it =
        std::find_if(hooks_.begin(), hooks_.end(), [id](const Hook& h) { return h.id == id; });
    if (it == hooks_.end()) continue;
    auto fn = it->fn;  // a copy: the hook may remove itself while it runs
    fn();
  }
}

void World::Step(float dt) {
  // Written this way round so that NaN becomes 0 too.
  if (!(dt >= 0)) dt = 0;
  phase_ = FramePhase::PreFrame;
  time_.unscaledDeltaTime = dt;
  time_.deltaTime = dt * time_.timeScale;
  time_.time += time_.deltaTime;
  time_.unscaledTime += dt;
  time_.frameCount += 1;
  RunHooks(HookPoint::PreFrame);

  // The cap limits how many fixed steps a long frame can cause; time_.time has still advanced by
  // the full amount.
  fixedAccumulator_ += std::min(time_.deltaTime, time_.maximumDeltaTime);
  const float frameDelta = time_.deltaTime;
  // A frame of 0.05 with a fixed step of 0.02 runs two steps and carries 0.01 over. The small
  // tolerance keeps rounding from delaying a step that is due, and a fixed step of zero skips the
  // loop, which would otherwise never end.
  while (time_.fixedDeltaTime > 0 && fixedAccumulator_ + 1e-7 >= time_.fixedDeltaTime) {
    fixedAccumulator_ -= time_.fixedDeltaTime;
    phase_ = FramePhase::FixedStep;
    time_.inFixedStep = true;
    // FixedUpdate reads the fixed step as its deltaTime; the frame's own value returns after each
    // step.
    time_.deltaTime = time_.fixedDeltaTime;
    time_.fixedTime += time_.fixedDeltaTime;
    RunStarts();
    RunHooks(HookPoint::PhysicsStep);
    RunPass(fixedUpdates_, &Component::FixedUpdate);
    time_.inFixedStep = false;
    time_.deltaTime = frameDelta;
  }

  phase_ = FramePhase::Update;
  RunStarts();
  RunPass(updates_, &Component::Update);
  phase_ = FramePhase::Routines;
  {
    Hold busy(*this);
    routines_.RunFramePass();
  }
  phase_ = FramePhase::LateUpdate;
  RunStarts();
  RunPass(lateUpdates_, &Component::LateUpdate);
  RunHooks(HookPoint::PostLateUpdate);
  phase_ = FramePhase::EndOfFrame;
  {
    Hold busy(*this);
    routines_.RunEndOfFramePass();
  }
  phase_ = FramePhase::Draw;
  RunHooks(HookPoint::Draw);
  phase_ = FramePhase::Cleanup;
  {
    Hold busy(*this);
    RunDestroys();
    scenes_->ProcessPending();
  }
  RunHooks(HookPoint::EndFrame);
  // What was destroyed during the frame leaves memory in one sweep.
  if (freeDue_) {
    freeNow_ = true;
    sweepDue_ = true;
    EraseDeleted();
    freeNow_ = false;
  }
  phase_ = FramePhase::Idle;
}

void World::StepFrames(int frames, float dt) {
  for (int i = 0; i < frames; ++i) Step(dt);
}

void World::Advance(float seconds, float dt) {
  if (!(dt > 0)) return;
  // Measured in unscaled time, so a timeScale of 0 can't stall it. Steps are whole: 1 second at
  // 0.3 takes four and ends near 1.2. The 1e-6 keeps rounding from adding one more step when dt
  // divides the span evenly.
  double end = time_.unscaledTime + seconds - 1e-6;
  while (time_.unscaledTime < end) Step(dt);
}

}  // namespace engine
