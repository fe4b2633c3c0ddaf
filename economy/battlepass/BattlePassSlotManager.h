#pragma once
// The tiers of the battle pass window: one slot per tier, made from the slot template as the
// list needs them (never fewer; slots beyond the list stay hidden). A tap on a tier already
// marked taken does nothing; any other goes to the unlock callback.
#include <functional>
#include <string>
#include <vector>

#include "economy/battlepass/BattlePassReward.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class BattlePassSlot;

class BattlePassSlotManager : public engine::Component {
 public:
  using UnlockEvent = std::function<void(const BattlePassRewardProperty&, int index)>;

  std::vector<engine::Ref<BattlePassSlot>> slots;
  std::string slotTemplate;                // the resource path of the slot template
  engine::Ref<engine::GameObject> parent;  // where new slots are placed
  int BattlePassId = 3;
  UnlockEvent OnUnlock;

  // The saved mark of a claimed tier: "battle" + pass id + tier index.
  static std::string TakenKey(int passId, int index);

  void Configure(const std::vector<BattlePassReward>& rewards, int score);
  void SyncSlots(int count);
  void Dispose();
  void OnClick(const BattlePassRewardProperty& reward, int index);
};
