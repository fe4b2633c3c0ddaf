#pragma once
// Adverts. Without an advert key, or without a loaded video, nothing is shown and no reward
// callback runs; the advert service itself comes with the adverts stand-in.

#include <functional>
#include <string>

#include "engine/core/Component.h"

class Propaganda : public engine::Component {
 public:
  std::string appKey;  // the configuration's gameAppKey; empty switches adverts off
  bool rewardedLoaded = false;

  void RequestRewarded(std::function<void()> onWatched);
  void RequestBanner(bool enable, bool onBottom);
};
