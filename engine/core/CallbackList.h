#pragma once
// The components a frame pass calls for one callback (Update, FixedUpdate or LateUpdate): those
// that override it and are started, enabled, active and not being destroyed. The world keeps
// each component's membership up to date as those change, so a pass touches nothing else.
//
// A pass calls in the world's order (objects by creation, then components by attachment), and
// keeps it while callbacks change the list: a component that joins after the one being called
// is still called in this pass, one that joins before it waits for the next pass, and one that
// leaves is not called again. Entries of components that left are dropped lazily, and all of
// them by Purge, which the world runs before it frees components.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Component;

class CallbackList {
 public:
  explicit CallbackList(uint8_t bit) : bit_(bit) {}

  // Makes c a member or not; cheap when nothing changes.
  void Set(Component* c, bool member);
  // Calls the callback on every member in order.
  void Run(void (Component::*callback)());
  // Forgets every entry of a component that is no longer a member and puts the newcomers in
  // order; does nothing during a pass.
  void Purge();

 private:
  struct Key {
    int64_t object;     // the owner's instance id: objects run in creation order
    int64_t component;  // then its components in the order they were attached
    bool operator<(const Key& o) const {
      return object != o.object ? object < o.object : component < o.component;
    }
  };
  struct Entry {
    Key key;
    Component* c;
  };
  void VisitLate(void (Component::*callback)());
  void Begin();  // the pass ends by --depth_

  uint8_t bit_;
  std::vector<Component*> members_;  // in order; the pass walks only this
  std::vector<Key> keys_;            // members_' keys
  std::vector<Entry> pending_;       // joined since the last pass, in no order
  std::vector<Entry> late_;          // joined during this pass after the cursor: a min-heap
  Entry visitingLate_{};
  const Key* cursor_ = nullptr;  // the key of the member being called
  int depth_ = 0;
  bool stale_ = false;  // members_ or pending_ hold components that left
};

}  // namespace engine
