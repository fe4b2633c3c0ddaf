#pragma once
// What the character menus ask of the store and economy: a rewarded advert, the banner and the
// icon of a money kind. The game wires them at start-up to its advert wrapper and its wallets;
// until then no advert is shown (a requested reward never comes) and icons are empty.

#include <functional>
#include <string>
#include <utility>

#include "data/Money.h"
#include "engine/core/World.h"

class CharacterHooks : public engine::WorldService {
 public:
  explicit CharacterHooks(engine::World&) {}
  // Shows a rewarded video; onWatched runs only when it was watched to its end.
  std::function<void(std::function<void()> onWatched)> requestRewarded;
  std::function<void(bool enable, bool onBottom)> requestBanner;
  // The sprite path of a money kind's price icon.
  std::function<std::string(DinheiroType type)> moneyIcon;

  void RequestRewarded(std::function<void()> onWatched) const {
    if (requestRewarded) requestRewarded(std::move(onWatched));
  }
  void RequestBanner(bool enable, bool onBottom) const {
    if (requestBanner) requestBanner(enable, onBottom);
  }
  std::string MoneyIcon(DinheiroType type) const { return moneyIcon ? moneyIcon(type) : ""; }
};
