#pragma once
// One tier of the battle pass window: the reward's icon and name, and either the score it
// needs (locked), "Tap to Unlock!" (claimable, the only state whose button works) or nothing
// (taken).
#include <functional>

#include "economy/battlepass/BattlePassReward.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

class BattlePassSlot : public engine::Component {
 public:
  using ClickEvent = std::function<void(const BattlePassRewardProperty&, int index)>;
  static constexpr const char* kTapToUnlock = "Tap to Unlock!";

  engine::Ref<engine::Image> icon;
  engine::Ref<engine::Image> background;  // not written
  engine::Ref<engine::Button> button;
  engine::Ref<engine::Text> lower_text;
  engine::Ref<engine::Text> name_text;
  engine::Ref<engine::Text> amount_text;
  BattlePassRewardProperty reward;
  int index = 0;
  ClickEvent onClickEvent;
  bool Initialized = false;

  // score is not used.
  void Configure(const BattlePassReward& tier, int nIndex, int score, bool unlocked,
                 bool alreadyTaken);
  // Empty lower and amount texts, hidden.
  void Dispose();
  void OnClick();
  // Sets the click callback when none was set.
  void Initialize(ClickEvent callback);
};
