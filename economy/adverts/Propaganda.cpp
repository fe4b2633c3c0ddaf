/*
 * Passes requests for videos, interstitials and banners on to the advert service and turns its
 * events into payments and callbacks. A request stores its finish action in a member before the
 * advert is shown; the service later reports through the listener added in Start, and
 * OnAdvertEvent runs or drops what was stored. Rewarded videos and interstitials keep separate
 * actions, so one can't finish the other. Payout is shared with the advert screens, which keeps
 * the amounts they report equal to those paid.
 */
#include "economy/adverts/Propaganda.h"

#include <algorithm>
#include <cstdint>

#include "data/Configuration.h"
#include "economy/money/Dinheiro.h"
#include "economy/money/Vip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Adverts.h"

namespace lg = engine::log;
using engine::AdvertEvent;
using engine::AdvertKind;
using engine::BannerPosition;

void Propaganda::Start() {
  if (!Active()) return;
  engine::Adverts& adverts = Service();
  adverts.Initialize(appKey);
  engine::Ref<Propaganda> self(this);
  listener_ = adverts.AddListener([self](AdvertKind kind, AdvertEvent event) {
    if (self) self->OnAdvertEvent(kind, event);
  });
}

engine::Adverts& Propaganda::Service() const {
  return gameObject()->world().Service<engine::Adverts>();
}

void Propaganda::OnDestroy() {
  // 0 means that Start registered no listener, as happens without an app key.
  if (!listener_) return;
  if (auto* adverts = gameObject()->world().FindService<engine::Adverts>())
    adverts->RemoveListener(listener_);
  listener_ = 0;
}

bool Propaganda::ShowInterstitial(std::function<void()> onFinish) {
  if (Active()) {
    engine::Adverts& adverts = Service();
    if (adverts.IsInterstitialLoaded()) {
      // Stored before the show call, so an event raised during that call already finds the action.
      // Moving only in this branch leaves onFinish intact for the fallback below.
      onFinishInterstitial = std::move(onFinish);
      adverts.ShowInterstitial();
      return true;
    }
  }
  // Nothing to show (or no key): the caller goes on at once, and nothing stays remembered.
  onFinishInterstitial = nullptr;
  if (onFinish) onFinish();
  return false;
}

void Propaganda::IsShowBanner(bool show) {
  RequestBanner(show, false);
}

void Propaganda::RequestBanner(bool enable, bool onBottom) {
  if (!Active()) return;
  BannerPosition position = onBottom ? BannerPosition::Bottom : BannerPosition::Top;
  if (enable)
    Service().ShowBanner(position);
  else
    Service().HideBanner(position);
}

void Propaganda::RequestRewarded(std::function<void()> onFinish) {
  ShowRewarded(std::nullopt, std::move(onFinish));
}

void Propaganda::ShowRewarded(std::optional<AdvertisingReward> reward,
                              std::function<void()> onFinish) {
  // Without a key the request is neither stored nor finished, unlike ShowInterstitial, which still
  // runs its action.
  if (!Active()) return;
  currentReward = std::move(reward);
  adversitingCallback = std::move(onFinish);
  engine::Adverts& adverts = Service();
  if (adverts.IsRewardedLoaded()) adverts.ShowRewarded();
}

bool Propaganda::IsRewardLoaded() const {
  return Active() && Service().IsRewardedLoaded();
}

bool Propaganda::IsRewardLoaded(bool& notLoaded) const {
  if (!Active()) return false;
  bool loaded = Service().IsRewardedLoaded();
  notLoaded = !loaded;
  return loaded;
}

int Propaganda::Payout(int amount) const {
  int rate = configuracaoBase ? configuracaoBase->coinRate : 1;
  if (rate < 0) {
    lg::Warning(lg::Cat("adverts: the server's coin rate ", rate, " pays as 0"));
    rate = 0;
  }
  // Amount 50 at rate 2 gives 100, or 300 for a VIP with multiplier 3. Widening comes before the
  // multiplication: 2,000,000 at rate 2,000 is 4,000,000,000, too large for a 32-bit int. A
  // negative amount counts as 0.
  int64_t total = int64_t(std::max(amount, 0)) * rate;
  if (vip && vip->isVip) total *= vip->GetVipMultiplier();
  return ClampAmount(total);
}

void Propaganda::OnAdvertEvent(AdvertKind kind, AdvertEvent event) {
  if (kind == AdvertKind::Rewarded) {
    if (event == AdvertEvent::Watched) {
      RewardWatched();
    } else if (event == AdvertEvent::FailedToShow) {
      // Nothing is paid and the request is over: a late completion pays nothing either.
      currentReward.reset();
      adversitingCallback = nullptr;
    }
    // A Closed event changes nothing for a rewarded video, so a Watched event that arrives after
    // it still finds the request and pays.
    return;
  }
  if (event == AdvertEvent::FailedToLoad || event == AdvertEvent::FailedToShow ||
      event == AdvertEvent::Closed) {
    // Taken before it runs, so a second failed or closed event finds nothing to run.
    auto finish = std::move(onFinishInterstitial);
    onFinishInterstitial = nullptr;
    // Runs last because finish may request another interstitial, and clearing the member
    // afterwards would wipe the new action.
    if (finish) finish();
  }
}

void Propaganda::RewardWatched() {
  auto reward = std::move(currentReward);
  auto finish = std::move(adversitingCallback);
  // A moved-from optional still counts as holding a value, so it takes the reset to keep a second
  // Watched event from paying again.
  currentReward.reset();
  adversitingCallback = nullptr;
  if (reward) {
    Dinheiro* wallet = dinheiroManager ? dinheiroManager->GetDinheiro(reward->moneyType) : nullptr;
    if (wallet)
      wallet->Adicionar(Payout(reward->value), true);
    else
      lg::Error("adverts: the watched video's reward has no wallet to pay into");
  }
  // Runs after the payment and even when no wallet was found, so callers can report the result or
  // start the next video from here.
  if (finish) finish();
}
