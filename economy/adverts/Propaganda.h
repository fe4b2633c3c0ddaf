#pragma once
// The one wrapper of the advert service: rewarded videos, interstitials and banners. Without
// an advert app key it stays inert: no banner, no video, IsRewardLoaded false; an interstitial
// then finishes at once.
//
// One rewarded video at a time: a new request replaces the remembered reward and finish
// action, and a video watched to its end pays and finishes only the newest request, once. A
// video that fails to show, or is closed before its end, pays nothing and finishes nothing.
// An interstitial's finish action runs once, on the first failed or closed event after it.
//
// A payout is the amount × the server's coin rate (never below 0) × the VIP multiplier for a
// VIP player, worked out in 64 bits and clamped.

#include <functional>
#include <optional>
#include <string>

#include "data/Pictures.h"
#include "economy/adverts/AdvertisingReward.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Adverts;
enum class AdvertKind;
enum class AdvertEvent;
}  // namespace engine

class ConfiguracaoBase;
class DinheiroManager;
class Vip;

class Propaganda : public engine::Component {
 public:
  std::string appKey;  // the configuration's gameAppKey; empty switches adverts off
  std::string icon = pictures::kAdvertMoney;  // the price icon of advert-paid entries
  engine::Ref<ConfiguracaoBase> configuracaoBase;
  engine::Ref<Vip> vip;
  engine::Ref<DinheiroManager> dinheiroManager;

  std::function<void()> onFinishInterstitial;
  std::optional<AdvertisingReward> currentReward;
  std::function<void()> adversitingCallback;

  // Initialises the service with the app key and listens to its events.
  void Start() override;
  void OnDestroy() override;

  // Shows an interstitial when one is loaded (true); otherwise runs onFinish at once (false).
  bool ShowInterstitial(std::function<void()> onFinish);
  // Shows or hides the top banner.
  void IsShowBanner(bool show);
  void RequestBanner(bool enable, bool onBottom);
  // A rewarded video whose caller pays in onFinish.
  void RequestRewarded(std::function<void()> onFinish);
  // A rewarded video that pays reward (when given) before onFinish.
  void ShowRewarded(std::optional<AdvertisingReward> reward, std::function<void()> onFinish);
  bool IsRewardLoaded() const;
  // The same answer; notLoaded is set to its opposite (untouched without a key).
  bool IsRewardLoaded(bool& notLoaded) const;

  // amount × coin rate (× VIP multiplier), as every advert payout reckons it.
  int Payout(int amount) const;

 private:
  bool Active() const { return !appKey.empty(); }
  engine::Adverts& Service() const;
  void OnAdvertEvent(engine::AdvertKind kind, engine::AdvertEvent event);
  void RewardWatched();
  int listener_ = 0;
};
