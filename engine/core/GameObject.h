#pragma once
// An object in the world: a name, an active flag, a layer, tags, a transform and components.

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FrameCallbacks.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class World;

class GameObject final : public Object {
 public:
  // Creates an object in the current world, active, at the origin.
  static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
  // The first active object of this name.
  static GameObject* Find(std::string_view name);

  ~GameObject() override;

  std::string name;

  Transform* transform() { return &transform_; }
  const Transform* transform() const { return &transform_; }
  World& world() const { return *world_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  int layer() const { return layer_; }
  void SetLayer(int layer);

  // The single tag and the set of extra tags.
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  void AddTag(const std::string& tag) { extraTags_.insert(tag); }
  void RemoveTag(const std::string& tag) { extraTags_.erase(tag); }
  bool HasTag(std::string_view tag) const;
  const std::set<std::string, std::less<>>& extraTags() const { return extraTags_; }

  // Adds a component; it wakes at once when the object is active (or when the current build
  // scope closes).
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    Attach(std::move(c), FrameCallbacksOf<T>());
    return raw;
  }
  // The first component of type T or of a type derived from it (see detail::As).
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (T* t = detail::As<T>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (T* t = detail::As<T>(c.get())) out.push_back(t);
    return out;
  }
  // Searches this object, then its descendants depth first.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    Component* c = detail::FindInChildren(*this, includeInactive, &detail::Is<T>);
    return c ? detail::As<T>(c) : nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive);
    return out;
  }
  // Searches this object, then up its parent chain.
  template <class T>
  T* GetComponentInParent() const {
    Component* c = detail::FindInParent(*this, &detail::Is<T>);
    return c ? detail::As<T>(c) : nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Kept alive across scene loads.
  bool persistent() const { return persistent_; }
  int sceneHandle() const { return sceneHandle_; }

 private:
  friend class World;
  friend class Transform;
  GameObject(World& world, std::string name);
  void Attach(std::unique_ptr<Component> c, uint8_t frameCallbacks);
  void HierarchyChanged();
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (Transform* child : transform_.children())
      child->gameObject()->CollectInChildren(out, includeInactive);
  }

  World* world_;
  Transform transform_{this};
  std::vector<std::unique_ptr<Component>> components_;
  std::string tag_ = "Untagged";
  std::set<std::string, std::less<>> extraTags_;
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool persistent_ = false;
  bool deleted_ = false;  // destroyed; removed from the world at the next sweep
  int sceneHandle_ = 0;
};

}  // namespace engine
