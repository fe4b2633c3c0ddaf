#pragma once
// A UI event with two kinds of listeners: those bound when a screen is built (kept by
// RemoveAllListeners) and those added at run time. Invoke runs a snapshot of the listeners
// registered when it starts, build-time ones first, each in the order of registration, so a
// listener may add or remove listeners (or destroy the sender) without disturbing the call.

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;

  // A run-time listener; returns an id for RemoveListener.
  int AddListener(Listener fn) { return Add(std::move(fn), false); }
  // A listener bound when the screen is built; RemoveAllListeners leaves it in place.
  int AddPersistentListener(Listener fn) { return Add(std::move(fn), true); }
  void RemoveListener(int id) {
    for (auto it = slots_.begin(); it != slots_.end(); ++it)
      if ((*it)->id == id) {
        slots_.erase(it);
        return;
      }
  }
  // Removes every run-time listener.
  void RemoveAllListeners() {
    for (auto it = slots_.begin(); it != slots_.end();) {
      if (!(*it)->persistent) {
        it = slots_.erase(it);
      } else {
        ++it;
      }
    }
  }
  int listenerCount() const { return int(slots_.size()); }
  int runtimeListenerCount() const {
    int n = 0;
    for (auto& s : slots_) n += s->persistent ? 0 : 1;
    return n;
  }

  void Invoke(Args... args) const {
    // Copies of the shared slots: a listener removed meanwhile still runs in this call.
    std::vector<std::shared_ptr<Slot>> snapshot;
    snapshot.reserve(slots_.size());
    for (auto& s : slots_)
      if (s->persistent) snapshot.push_back(s);
    for (auto& s : slots_)
      if (!s->persistent) snapshot.push_back(s);
    for (auto& s : snapshot) s->fn(args...);
  }

 private:
  struct Slot {
    int id;
    bool persistent;
    Listener fn;
  };
  int Add(Listener fn, bool persistent) {
    if (!fn) return 0;
    int id = nextId_++;
    slots_.push_back(std::make_shared<Slot>(Slot{id, persistent, std::move(fn)}));
    return id;
  }
  std::vector<std::shared_ptr<Slot>> slots_;
  int nextId_ = 1;
};

}  // namespace engine
