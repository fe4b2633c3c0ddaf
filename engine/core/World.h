#pragma once
// The world: every live object, the frame loop, time, routines, scenes, templates, resources,
// the preference store and the per-world services of the other engine modules.
//
// One world is current at a time (the last one made); the static helpers below use it.
// Tests make a world, build objects and step it by hand; the client makes one and runs it.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/CallbackList.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"

namespace engine {

class GameObject;
class Transform;
class SceneManager;
class Templates;
class Resources;
class PreferenceStore;

enum class FramePhase {
  Idle,
  PreFrame,   // input, network and HTTP polling
  FixedStep,  // physics step, contacts, FixedUpdate
  Update,
  Routines,
  LateUpdate,
  EndOfFrame,  // end-of-frame routines
  Draw,
  Cleanup,  // deferred destroys, scene switch
};

// Where a module's hook runs in each frame.
enum class HookPoint {
  PreFrame,     // once per frame, before anything else
  PhysicsStep,  // once per physics step, before FixedUpdate
  PostLateUpdate,
  Draw,
  EndFrame,  // after destroys and scene switches
};

// A per-world service of another module (physics world, renderer, network client ...).
class WorldService {
 public:
  virtual ~WorldService() = default;
};

namespace detail {
// Each service type gets a small number once, its slot in every world's table of services.
int NextServiceSlot();
template <class T>
int ServiceSlot() {
  static const int slot = NextServiceSlot();
  return slot;
}
}  // namespace detail

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  static World& Current();
  static World* CurrentOrNull();
  // Makes this world the current one (a test that runs several clients in one process).
  void MakeCurrent();

  // ---- objects
  GameObject* CreateObject(std::string name = "GameObject", Transform* parent = nullptr);
  // Destroys an object (with its children) or a single component at the end of the frame,
  // or after delaySeconds of game time.
  void Destroy(Object* target, float delaySeconds = 0);
  // Destroys at once: callbacks run and handles read as gone before it returns; the memory
  // goes at the end of the frame (or sooner, once the destroyed are most of the world).
  void DestroyImmediate(Object* target);
  void DontDestroyOnLoad(GameObject* object);
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    Component* c = FindComponent(includeInactive, &detail::Is<T>);
    return c ? detail::As<T>(c) : nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (Component* c : FindComponents(includeInactive, &detail::Is<T>))
      out.push_back(detail::As<T>(c));
    return out;
  }
  GameObject* Find(std::string_view name) const;
  // Live objects: those destroyed are no longer counted, even before their memory goes.
  size_t ObjectCount() const { return objects_.size() - deadObjects_; }

  // While a build scope is open, new components wake (Awake, OnEnable) only when the
  // outermost scope closes, so builders can wire references first.
  class BuildScope {
   public:
    explicit BuildScope(World& w) : w_(w) { ++w_.buildDepth_; }
    ~BuildScope() { w_.CloseBuildScope(); }
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;

   private:
    World& w_;
  };

  // While one is held, nothing destroyed leaves memory and handles to it still read as alive
  // (its callbacks have run, and it reads as destroying): engine code that runs callbacks holds
  // one, so that what a callback destroys stays readable until the code is done with it.
  class Hold {
   public:
    explicit Hold(World& w) : w_(w) { ++w_.busy_; }
    ~Hold() {
      if (--w_.busy_ == 0) w_.EraseDeleted();
    }
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;

   private:
    World& w_;
  };

  // ---- the program
  // Asks the program to end once the frame is over (the player's way out of a dead end).
  void Quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  // ---- frames
  // Runs one frame of dt seconds (scaled by time scale).
  void Step(float dt);
  void StepFrames(int frames, float dt);
  // Runs frames of dt until at least seconds have passed.
  void Advance(float seconds, float dt = 1.f / 60);
  Time& time() { return time_; }
  const Time& time() const { return time_; }
  FramePhase phase() const { return phase_; }

  int AddHook(HookPoint point, std::function<void()> fn, int order = 0);
  void RemoveHook(int id);

  RoutineScheduler& routines() { return routines_; }
  SceneManager& scenes() { return *scenes_; }
  Templates& templates() { return *templates_; }
  Resources& resources() { return *resources_; }
  // The preference store; an in-memory one until SetPrefs gives a real one.
  PreferenceStore& prefs();
  void SetPrefs(std::unique_ptr<PreferenceStore> store);

  // A service of type T (made on first use with T(World&)). A look-up is an index into a
  // table, cheap enough for every frame.
  template <class T>
  T& Service() {
    const size_t slot = size_t(detail::ServiceSlot<T>());
    if (slot < services_.size() && services_[slot]) return static_cast<T&>(*services_[slot]);
    return static_cast<T&>(AddService(slot, std::make_unique<T>(*this)));
  }
  template <class T>
  T* FindService() const {
    const size_t slot = size_t(detail::ServiceSlot<T>());
    return slot < services_.size() ? static_cast<T*>(services_[slot].get()) : nullptr;
  }

  // ---- used by GameObject, Component and SceneManager
  void Attached(Component* c);
  void ActiveChanged(GameObject* root);
  void ComponentEnabledChanged(Component* c);
  // Destroys every object that does not survive scene loads, at once.
  void DestroySceneObjects();
  int currentSceneHandle() const { return sceneHandle_; }
  void SetSceneHandle(int handle) { sceneHandle_ = handle; }

 private:
  struct Hook {
    int id;
    HookPoint point;
    int order;
    std::function<void()> fn;
  };
  struct PendingDestroy {
    Ref<Object> target;
    double at;
  };
  WorldService& AddService(size_t slot, std::unique_ptr<WorldService> service);
  // The first component (or every one) that matches, on objects not being destroyed (and
  // active, unless includeInactive), in the objects' order.
  Component* FindComponent(bool includeInactive, detail::ComponentMatch match) const;
  std::vector<Component*> FindComponents(bool includeInactive, detail::ComponentMatch match) const;
  void CloseBuildScope();
  void Wake(Component* c);
  void Enable(Component* c);
  void Disable(Component* c);
  void QueueStart(Component* c);
  void RunStarts();
  void RunHooks(HookPoint point);
  // Puts c on or off the frame passes' lists after anything that decides them changed.
  void Relist(Component* c);
  void RunPass(CallbackList& list, void (Component::*callback)());
  void RunDestroys();
  void DestroyObjectNow(GameObject* o);
  void DestroyComponentNow(Component* c);
  // Makes what was destroyed read as gone; frees its memory at the frame's end, or at once when
  // the destroyed are many (see freeNow_).
  void EraseDeleted();
  void FreeDeleted();
  void RefreshActive(GameObject* o, bool parentActive);

  Time time_;
  FramePhase phase_ = FramePhase::Idle;
  double fixedAccumulator_ = 0;
  std::vector<std::unique_ptr<GameObject>> objects_;
  CallbackList updates_{kUpdate};
  CallbackList fixedUpdates_{kFixedUpdate};
  CallbackList lateUpdates_{kLateUpdate};
  std::vector<std::unique_ptr<Component>> removedComponents_;  // freed at the next sweep
  // Destroyed objects and removed components whose handles still read as alive.
  std::vector<Object*> expiring_;
  size_t deadObjects_ = 0;  // destroyed objects still in objects_
  int busy_ = 0;
  bool sweepDue_ = false;
  bool freeDue_ = false;  // destroyed ones wait in memory for the next free
  bool freeNow_ = false;  // the frame is over: free them all
  std::vector<Ref<Component>> pendingWake_;
  std::vector<Ref<Component>> pendingStart_;
  std::vector<PendingDestroy> pendingDestroy_;
  std::vector<Hook> hooks_;
  int nextHookId_ = 1;
  int buildDepth_ = 0;
  bool quitRequested_ = false;
  int sceneHandle_ = 1;
  RoutineScheduler routines_;
  std::unique_ptr<SceneManager> scenes_;
  std::unique_ptr<Templates> templates_;
  std::unique_ptr<Resources> resources_;
  std::unique_ptr<PreferenceStore> prefs_;
  std::vector<std::unique_ptr<WorldService>> services_;  // by slot
  std::vector<size_t> serviceOrder_;                     // slots in the order they were made
};

// Shorthands on the current world.
inline void Destroy(Object* target, float delaySeconds = 0) {
  World::Current().Destroy(target, delaySeconds);
}
inline void DontDestroyOnLoad(GameObject* o) {
  World::Current().DontDestroyOnLoad(o);
}
inline const Time& GetTime() {
  return World::Current().time();
}
inline RoutineHandle StartRoutine(Routine r, Object* owner = nullptr, std::string name = {},
                                  std::string tag = {}) {
  return World::Current().routines().Start(std::move(r), owner, std::move(name), std::move(tag));
}
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  return World::Current().FindObjectOfType<T>(includeInactive);
}

}  // namespace engine
