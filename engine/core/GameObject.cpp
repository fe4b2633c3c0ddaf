/*
 * Keeps an object's own state and hands the consequences to its World: a change of activity,
 * enabling or attachment is stored first and then reported there. The look-ups by type take a
 * match function instead of a type, so the walks up and down the hierarchy are written once and
 * the header's templates only cast the result. A component reaches the world's routines through
 * its owning object, so those calls need the owner that Attach sets.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(World& world, std::string name_) : name(std::move(name_)), world_(&world) {}

GameObject::~GameObject() {
  // Components go while the tags still exist; left to member order, the tags, declared after
  // components_, would be destroyed first.
  components_.clear();
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
  return World::Current().CreateObject(std::move(name), parent);
}

GameObject* GameObject::Find(std::string_view name) {
  return World::Current().Find(name);
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  world_->ActiveChanged(this);
}

void GameObject::SetLayer(int layer) {
  // Out-of-range layers are pulled in, not refused: 40 is stored as 31 and -1 as 0.
  layer_ = std::clamp(layer, 0, 31);
}

bool GameObject::HasTag(std::string_view tag) const {
  return extraTags_.find(tag) != extraTags_.end();
}

void GameObject::Attach(std::unique_ptr<Component> c, uint8_t frameCallbacks) {
  Component* raw = c.get();
  // The owner and the callback mask must be in place before the world hears of the component.
  raw->gameObject_ = this;
  raw->callbacks_ = frameCallbacks;
  components_.push_back(std::move(c));
  world_->Attached(raw);
}

void GameObject::HierarchyChanged() {
  world_->ActiveChanged(this);
}

// ---- look-ups by type ----------------------------------------------------------------------

namespace detail {

const std::vector<std::unique_ptr<Component>>& ComponentsOf(const GameObject& o) {
  return o.components();
}

Component* FindInChildren(const GameObject& o, bool includeInactive, ComponentMatch match) {
  // An inactive object ends the search for its whole subtree, not just for itself.
  if (!includeInactive && !o.activeInHierarchy()) return nullptr;
  for (auto& c : o.components())
    if (match(c.get())) return c.get();
  for (Transform* child : o.transform()->children())
    if (Component* c = FindInChildren(*child->gameObject(), includeInactive, match)) return c;
  return nullptr;
}

// Inactive ancestors are searched too; the nearest match wins.
Component* FindInParent(const GameObject& o, ComponentMatch match) {
  for (const Transform* t = o.transform(); t; t = t->parent())
    for (auto& c : t->gameObject()->components())
      if (match(c.get())) return c.get();
  return nullptr;
}

}  // namespace detail

// ---- Component ----------------------------------------------------------------------------

Transform* Component::transform() const {
  return gameObject_->transform();
}

const std::string& Component::name() const {
  return gameObject_->name;
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  gameObject_->world().ComponentEnabledChanged(this);
}

bool Component::isActiveAndEnabled() const {
  // An enabled component on an active object still answers false until awoken_ is set.
  return enabled_ && awoken_ && gameObject_->activeInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine, std::string name, std::string tag) {
  return gameObject_->world().routines().Start(std::move(routine), this, std::move(name),
                                               std::move(tag));
}

void Component::StopRoutine(std::string_view name) {
  gameObject_->world().routines().Stop(this, name);
}

void Component::StopRoutine(RoutineHandle handle) {
  handle.Stop();
}

void Component::StopAllRoutines() {
  gameObject_->world().routines().StopAll(this);
}

}  // namespace engine
