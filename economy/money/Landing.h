#pragma once
// A value held in memory beside its saved form, changed through a group of the preference
// store: Save writes the next value in a group (the caller's, when one is open) and the value
// held becomes it only once that group has landed; a group that fails leaves it as it was.
// Until then Current reads as the group will leave it, so two changes in one group add up.
//
//   Landing<int> landing_;                       // beside the held `int count`
//   landing_.Save(count, count + 1, [&](engine::PreferenceStore& p, int next) {
//     return p.SetInt("count", next);
//   });
//
// The owner outlives the group it saves in (groups end before the frame does); a copy of the
// owner starts with nothing pending.

#include <functional>
#include <optional>
#include <utility>

#include "engine/core/PreferenceStore.h"
#include "engine/core/World.h"

template <class T>
class Landing {
 public:
  Landing() = default;
  Landing(const Landing&) {}
  Landing& operator=(const Landing&) { return *this; }

  const T& Current(const T& held) const { return next_ ? *next_ : held; }
  bool Pending() const { return next_.has_value(); }

  // Writes next with write(prefs, next); false when it could not be saved (nothing changed).
  // Once the group has landed, apply(next) makes it the value held, then landed runs.
  template <class Write, class Apply>
  bool Save(T next, Write&& write, Apply apply, std::function<void()> landed = nullptr) {
    engine::PreferenceStore& prefs = engine::World::Current().prefs();
    auto group = prefs.Begin();
    if (!write(prefs, static_cast<const T&>(next))) return false;  // the group fails with it
    const bool first = !next_;
    next_ = std::move(next);
    if (first) {
      group.OnLanded([this, apply = std::move(apply)]() mutable {
        if (!next_) return;
        T value = std::move(*next_);
        next_.reset();
        apply(std::move(value));
      });
      group.OnFailed([this] { next_.reset(); });
    }
    if (landed) group.OnLanded(std::move(landed));
    return group.Commit();
  }
  template <class Write>
  bool Save(T& held, T next, Write&& write, std::function<void()> landed = nullptr) {
    return Save(
        std::move(next), std::forward<Write>(write), [&held](T value) { held = std::move(value); },
        std::move(landed));
  }

 private:
  std::optional<T> next_;
};
