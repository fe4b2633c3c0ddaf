/*
 * Simulates adverts with a timer and a queue of events. Show starts an advert, Tick counts it down
 * once a frame, and both the timer and CloseEarly end it through Finish. Events go into pending_
 * and reach listeners in a later Tick, so callers never get a callback from inside their own call.
 */
#include "engine/platform/Adverts.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "engine/core/Log.h"

namespace engine {

Adverts::Adverts(World& world) : world_(world) {
  hook_ = world_.AddHook(HookPoint::PreFrame, [this] { Tick(); });
  if (const char* noFill = std::getenv(kNoFillSetting); noFill && std::string_view(noFill) == "1")
    fill_ = false;
  if (const char* outcome = std::getenv(kOutcomeSetting); outcome && *outcome) {
    std::string_view o(outcome);
    if (o == "watched")
      outcome_ = Outcome::Watched;
    else if (o == "skipped")
      outcome_ = Outcome::Skipped;
    else if (o == "failed")
      outcome_ = Outcome::FailedToShow;
    else
      log::Warning(log::Cat("adverts: ", kOutcomeSetting, " '", o,
                            "' is none of watched, skipped, failed; videos are watched"));
  }
}

Adverts::~Adverts() {
  // The hook's callback holds this object's pointer, so it must not outlive it.
  world_.RemoveHook(hook_);
}

bool Adverts::Initialize(const std::string& appKey) {
  if (appKey.empty()) return false;
  initialized_ = true;
  return true;
}

int Adverts::AddListener(Listener listener) {
  listeners_.emplace_back(nextId_, std::move(listener));
  return nextId_++;
}

void Adverts::RemoveListener(int id) {
  std::erase_if(listeners_, [id](auto& l) { return l.first == id; });
}

bool Adverts::bannerShown(BannerPosition position) const {
  return banners_[static_cast<int>(position)];
}

void Adverts::SetBanner(BannerPosition position, bool shown) {
  // Calls made before Initialize are dropped, not remembered for later.
  if (!initialized_) return;
  banners_[static_cast<int>(position)] = shown;
  if (presenter_) presenter_->Banner(position, shown);
}

void Adverts::SetPresenter(std::unique_ptr<AdvertPresenter> presenter) {
  presenter_ = std::move(presenter);
}

void Adverts::Raise(AdvertKind kind, AdvertEvent event) {
  pending_.emplace_back(kind, event);
}

bool Adverts::Show(AdvertKind kind) {
  if (!Loaded()) return false;
  // This case still returns true: the failure arrives as an event, and playing_ stays false so
  // another advert can start.
  if (outcome_ == Outcome::FailedToShow) {
    Raise(kind, AdvertEvent::FailedToShow);
    return true;
  }
  playing_ = true;
  playingKind_ = kind;
  left_ = watchSeconds_;
  Raise(kind, AdvertEvent::Shown);
  if (presenter_) {
    presenter_->Open(kind, [this] { CloseEarly(); });
    presenter_->Countdown(left_);
  }
  return true;
}

void Adverts::CloseEarly() {
  // A repeated close finds playing_ false and queues no second Closed.
  if (playing_) Finish(false);
}

void Adverts::Finish(bool toTheEnd) {
  playing_ = false;
  left_ = 0;
  if (presenter_) presenter_->Close();
  // Watched is queued before Closed, so listeners learn of the reward before the advert is
  // reported gone.
  if (playingKind_ == AdvertKind::Rewarded && toTheEnd && outcome_ == Outcome::Watched)
    Raise(playingKind_, AdvertEvent::Watched);
  Raise(playingKind_, AdvertEvent::Closed);
}

void Adverts::Tick() {
  // Taking the queue out first leaves events raised by listeners for the next Tick. Each listener
  // runs from a copy, and the id check skips those removed earlier in the same delivery.
  auto events = std::move(pending_);
  pending_.clear();
  for (const auto& [kind, event] : events) {
    auto listeners = listeners_;  // a listener may add or remove listeners
    for (auto& [id, l] : listeners)
      if (std::any_of(listeners_.begin(), listeners_.end(),
                      [id = id](auto& live) { return live.first == id; }))
        l(kind, event);
  }
  if (!playing_) return;
  // Unscaled time keeps the advert running when the game's time scale is 0.
  left_ -= world_.time().unscaledDeltaTime;
  if (left_ <= 0)
    Finish(true);
  else if (presenter_)
    presenter_->Countdown(left_);
}

}  // namespace engine
