#pragma once
// The per-frame and per-physics-step interfaces of the dispatchers, and the list both
// dispatchers walk.

#include <algorithm>
#include <cstddef>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"

class IUpdate {
 public:
  virtual ~IUpdate() = default;
  virtual void DoUpdate() = 0;
};

class IFixedUpdate {
 public:
  virtual ~IFixedUpdate() = default;
  virtual void DoFixedUpdate() = 0;
};

// An ordered list of registrants walked once per pass. A registrant is in the list at most
// once. Removing one during a pass never makes another miss the pass; one added during a
// pass is called in the same pass. A registrant that is a world object (a component) and
// gets destroyed is dropped by itself.
template <class T>
class DispatchList {
 public:
  void Add(T* target) {
    if (!target) return;
    for (const Entry& e : entries_)
      if (e.target == target) return;  // already registered
    engine::Object* object = nullptr;
    if constexpr (std::is_polymorphic_v<T>) object = dynamic_cast<engine::Object*>(target);
    entries_.push_back({target, engine::Ref<engine::Object>(object), object != nullptr});
  }

  // Removing one that is not in the list does nothing.
  void Remove(T* target) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
      if (it->target == target) {
        // During a pass the slot is only emptied, so that the pass's positions stay put.
        if (running_)
          it->target = nullptr;
        else
          entries_.erase(it);
        return;
      }
  }

  bool Contains(const T* target) const {
    for (const Entry& e : entries_)
      if (e.target == target && e.Alive()) return true;
    return false;
  }

  size_t Count() const {
    return size_t(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.Alive(); }));
  }

  // Calls call(target) for every registrant in registration order. Passes do not nest.
  template <class F>
  void Pass(F&& call) {
    running_ = true;
    for (size_t i = 0; i < entries_.size(); ++i) {
      Entry e = entries_[i];
      if (e.Alive()) call(e.target);
    }
    running_ = false;
    std::erase_if(entries_, [](const Entry& e) { return !e.Alive(); });
  }

 private:
  struct Entry {
    T* target;
    engine::Ref<engine::Object> owner;  // set when the target is a world object
    bool isObject;
    bool Alive() const { return target && (!isObject || !owner.IsGoneOrDestroying()); }
  };
  std::vector<Entry> entries_;
  bool running_ = false;
};
