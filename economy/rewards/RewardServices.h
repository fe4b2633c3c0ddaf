#pragma once
// What the reward kinds grant through: the long-lived managers of the locator, filled in by
// the locator's builder. A reward granted while a manager is missing grants nothing of that
// kind and logs it.
//
//   RewardServices& services = world.Service<RewardServices>();

#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/World.h"

class CurrencyManager;
class DinheiroManager;
class EventManager;
class ItemManager;
class PlayerInfo;
class TechniqueStatic;
class Vip;

class RewardServices : public engine::WorldService {
 public:
  explicit RewardServices(engine::World&) {}

  engine::Ref<DinheiroManager> dinheiroManager;
  engine::Ref<CurrencyManager> currencyManager;
  engine::Ref<EventManager> eventManager;
  engine::Ref<ItemManager> itemManager;
  engine::Ref<TechniqueStatic> technique;
  engine::Ref<Vip> vip;
  engine::Ref<PlayerInfo> playerInfo;
  // Adds experience (the experience manager's Exp, VIP multiplier included).
  std::function<void(int amount)> experience;

  // The unique id of the player's current character; empty when it is not in the roster.
  std::string CurrentCharacterId() const;
};
