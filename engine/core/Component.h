#pragma once
// A behaviour attached to an object. The world calls its callbacks: Awake when the object is
// first active, OnEnable/OnDisable as it turns on and off, Start once before its first frame,
// Update/FixedUpdate/LateUpdate while enabled and active, OnDestroy when it goes.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/FrameCallbacks.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider2D;
struct Collision2D;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override = default;

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;
  const std::string& name() const;

  // The per-component switch that gates the frame callbacks.
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;
  // Whether its type overrides any of these callbacks (FrameCallback bits).
  bool Overrides(uint8_t callbacks) const { return (callbacks_ & callbacks) != 0; }

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  // Routines owned by this component: they die with it.
  RoutineHandle StartRoutine(Routine routine, std::string name = {}, std::string tag = {});
  void StopRoutine(std::string_view name);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

  // Life-cycle callbacks.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // Physics contact callbacks (raised by the physics layer).
  virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
  virtual void OnTriggerStay2D(Collider2D& /*other*/) {}
  virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
  virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
  virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}
  // Visibility callbacks (raised by the drawing layer for renderers on this object).
  virtual void OnBecameVisible() {}
  virtual void OnBecameInvisible() {}

 private:
  friend class GameObject;
  friend class World;
  friend class CallbackList;
  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enableCalled_ = false;  // OnEnable ran and OnDisable has not
  bool started_ = false;
  bool startQueued_ = false;
  bool removed_ = false;               // taken off its object; freed at the world's next sweep
  uint8_t callbacks_ = kAllCallbacks;  // the callbacks its type overrides
  uint8_t listed_ = 0;                 // the frame passes that call it now
  uint8_t present_ = 0;                // the passes' lists that hold an entry for it
};

// ---- look-ups by type, out of line so that this header needs no GameObject
namespace detail {
// c as a T, or null. A final T is matched by its exact type, far cheaper than a cast on
// objects that have none.
template <class T>
T* As(Component* c) {
  if constexpr (std::is_final_v<T>)
    return typeid(*c) == typeid(T) ? static_cast<T*>(c) : nullptr;
  else
    return dynamic_cast<T*>(c);
}
template <class T>
bool Is(Component* c) {
  return As<T>(c) != nullptr;
}
using ComponentMatch = bool (*)(Component*);
// The components of o, in the order they were added.
const std::vector<std::unique_ptr<Component>>& ComponentsOf(const GameObject& o);
// The first match on o, then on its descendants depth first (inactive ones only with
// includeInactive); null when none.
Component* FindInChildren(const GameObject& o, bool includeInactive, ComponentMatch match);
// The first match on o, then up its parent chain.
Component* FindInParent(const GameObject& o, ComponentMatch match);
}  // namespace detail

template <class T>
T* Component::GetComponent() const {
  for (auto& c : detail::ComponentsOf(*gameObject_))
    if (T* t = detail::As<T>(c.get())) return t;
  return nullptr;
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  Component* c = detail::FindInChildren(*gameObject_, includeInactive, &detail::Is<T>);
  return c ? detail::As<T>(c) : nullptr;
}
template <class T>
T* Component::GetComponentInParent() const {
  Component* c = detail::FindInParent(*gameObject_, &detail::Is<T>);
  return c ? detail::As<T>(c) : nullptr;
}

}  // namespace engine
