#pragma once
// The world: every live object, the frame loop, time, routines, scenes, templates, resources,
// the preference store and the per-world services of the other engine modules.
//
// One world is current at a time (the last one made); the static helpers below use it.
// Tests make a world, build objects and step it by hand; the client makes one and runs it.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/CallbackList.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"

namespace engine {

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
  void DestroyImmediate(Object* target);
  void DontDestroyOnLoad(GameObject* object);
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (auto& o : objects_) {
      if (o->IsDestroying() || (!includeInactive && !o->activeInHierarchy())) continue;
      if (T* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (auto& o : objects_) {
      if (o->IsDestroying() || (!includeInactive && !o->activeInHierarchy())) continue;
      for (T* t : o->GetComponents<T>()) out.push_back(t);
    }
    return out;
  }
  GameObject* Find(std::string_view name) const;
  size_t ObjectCount() const { return objects_.size(); }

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

  // A service of type T (made on first use with T(World&)).
  template <class T>
  T& Service() {
    auto it = services_.find(typeid(T));
    if (it != services_.end()) return static_cast<T&>(*it->second);
    auto s = std::make_unique<T>(*this);
    T& ref = *s;
    services_.emplace(typeid(T), std::move(s));
    serviceOrder_.push_back(typeid(T));
    return ref;
  }
  template <class T>
  T* FindService() const {
    auto it = services_.find(typeid(T));
    return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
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
  // Held while engine code that runs callbacks is on the stack: objects and components
  // destroyed meanwhile are freed only when the outermost one ends.
  class Busy;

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
  void EraseDeleted();
  void RefreshActive(GameObject* o, bool parentActive);

  Time time_;
  FramePhase phase_ = FramePhase::Idle;
  double fixedAccumulator_ = 0;
  std::vector<std::unique_ptr<GameObject>> objects_;
  CallbackList updates_{kUpdate};
  CallbackList fixedUpdates_{kFixedUpdate};
  CallbackList lateUpdates_{kLateUpdate};
  std::vector<std::unique_ptr<Component>> removedComponents_;  // freed at the next sweep
  int busy_ = 0;
  bool sweepDue_ = false;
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
  std::map<std::type_index, std::unique_ptr<WorldService>> services_;
  std::vector<std::type_index> serviceOrder_;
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
