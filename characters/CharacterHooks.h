#pragma once
// What the character menus ask of the store and economy: a rewarded advert, the banner, the
// icon of a money kind and money payments. The game wires them at start-up to its advert
// wrapper and its wallets; until then no advert is shown (a requested reward never comes),
// icons are empty and nothing can be paid.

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
  // The wallet of that kind covers price (main and bonus).
  std::function<bool(DinheiroType type, int price)> canPay;
  // Spends price from that wallet (bonus first), saved (in the open group of the preference
  // store, when there is one) and shown in the money header; false when it was not saved.
  std::function<bool(DinheiroType type, int price)> pay;
  // Tells the player a price of that kind was refused for want of money.
  std::function<void(DinheiroType type)> moneyShort;

  void RequestRewarded(std::function<void()> onWatched) const {
    if (requestRewarded) requestRewarded(std::move(onWatched));
  }
  void RequestBanner(bool enable, bool onBottom) const {
    if (requestBanner) requestBanner(enable, onBottom);
  }
  std::string MoneyIcon(DinheiroType type) const { return moneyIcon ? moneyIcon(type) : ""; }
  bool CanPay(DinheiroType type, int price) const { return canPay && canPay(type, price); }
  bool Pay(DinheiroType type, int price) const { return pay && pay(type, price); }
  void MoneyShort(DinheiroType type) const {
    if (moneyShort) moneyShort(type);
  }
};
