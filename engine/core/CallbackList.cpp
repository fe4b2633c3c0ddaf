#include "engine/core/CallbackList.h"

#include <algorithm>
#include <climits>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {
namespace {
// Orders the late heap so that its front is the earliest entry.
constexpr auto Later = [](const auto& a, const auto& b) { return b.key < a.key; };
}  // namespace

void CallbackList::Set(Component* c, bool member) {
  if (!(c->callbacks_ & bit_) || bool(c->listed_ & bit_) == member) return;
  if (!member) {
    c->listed_ &= uint8_t(~bit_);
    stale_ = true;
    return;
  }
  c->listed_ |= bit_;
  if (c->present_ & bit_) return;  // its old entry is still in place
  c->present_ |= bit_;
  const Entry e{{c->gameObject()->GetInstanceID(), c->GetInstanceID()}, c};
  pending_.push_back(e);
  if (depth_ > 0 && (!cursor_ || *cursor_ < e.key)) {
    late_.push_back(e);
    std::push_heap(late_.begin(), late_.end(), Later);
  }
}

void CallbackList::Run(void (Component::*callback)()) {
  Begin();
  // Components lie all over the heap: each is asked for a few calls before it is needed.
  constexpr size_t kAhead = 8;
  // By index: a pass run from inside a callback leaves the members in place.
  for (size_t i = 0; i < members_.size(); ++i) {
    if (i + kAhead < members_.size()) __builtin_prefetch(members_[i + kAhead]);
    while (!late_.empty() && late_.front().key < keys_[i]) VisitLate(callback);
    cursor_ = &keys_[i];
    Component* c = members_[i];
    if (c->listed_ & bit_) (c->*callback)();
  }
  while (!late_.empty()) VisitLate(callback);
  --depth_;
}

void CallbackList::VisitLate(void (Component::*callback)()) {
  std::pop_heap(late_.begin(), late_.end(), Later);
  visitingLate_ = late_.back();
  late_.pop_back();
  cursor_ = &visitingLate_.key;
  if (visitingLate_.c->listed_ & bit_) (visitingLate_.c->*callback)();
}

void CallbackList::Purge() {
  if (depth_ > 0 || !(stale_ || !pending_.empty())) return;
  auto left = [this](Component* c) {
    if (c->listed_ & bit_) return false;
    c->present_ &= uint8_t(~bit_);
    return true;
  };
  size_t kept = 0;
  for (size_t i = 0; i < members_.size(); ++i) {
    if (left(members_[i])) continue;
    members_[kept] = members_[i];
    keys_[kept++] = keys_[i];
  }
  members_.resize(kept);
  keys_.resize(kept);
  std::erase_if(pending_, [&](const Entry& e) { return left(e.c); });
  stale_ = false;
  if (pending_.empty()) return;
  std::sort(pending_.begin(), pending_.end(),
            [](const Entry& a, const Entry& b) { return a.key < b.key; });
  if (keys_.empty() || keys_.back() < pending_.front().key) {
    for (const Entry& e : pending_) {
      members_.push_back(e.c);
      keys_.push_back(e.key);
    }
  } else {
    // Newcomers in the middle (a component added to an older object, one switched back on).
    std::vector<Component*> members;
    std::vector<Key> keys;
    members.reserve(members_.size() + pending_.size());
    keys.reserve(members.capacity());
    size_t i = 0, j = 0;
    while (i < members_.size() || j < pending_.size()) {
      if (j == pending_.size() || (i < members_.size() && keys_[i] < pending_[j].key)) {
        members.push_back(members_[i]);
        keys.push_back(keys_[i++]);
      } else {
        members.push_back(pending_[j].c);
        keys.push_back(pending_[j++].key);
      }
    }
    members_ = std::move(members);
    keys_ = std::move(keys);
  }
  pending_.clear();
}

void CallbackList::Begin() {
  if (depth_ == 0) {
    Purge();
    cursor_ = nullptr;
  }
  ++depth_;
}

}  // namespace engine
