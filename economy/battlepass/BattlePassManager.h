#pragma once
// The battle pass window of the main menu: reward tiers against the pass score that the game
// server adds when the player leaves an open room ("battlePassScore" + pass id). A reached
// tier is claimed once by tapping it: the mark "battle" + pass id + tier is saved first, the
// window refreshed, then the reward granted; once saved, the reward window shows it. The marks are
// never cleared, so a tier pays once on this device, also across restarts.
#include <vector>

#include "economy/battlepass/BattlePassReward.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "ui/WindowAnimation.h"

class BattlePassSlotManager;
class RewardWindow;

class BattlePassManager : public engine::Component {
 public:
  struct UI {
    engine::Ref<engine::Text> tittleText;
    engine::Ref<engine::Text> messageText;
    engine::Ref<engine::Text> amountText;
  };

  UI _UI;
  std::vector<BattlePassReward> rewards;
  engine::Ref<BattlePassSlotManager> slotManager;
  engine::Ref<WindowAnimation> _windowAnimation;
  engine::Ref<RewardWindow> _rewardWindow;  // shows a claimed tier's reward
  WindowParam windowParam;
  int BattlePassId = 3;

  // The saved pass score: "battlePassScore" + pass id.
  static std::string ScoreKey(int passId);

  void INPUT_Open();
  void INPUT_Close();
  void ExternalOpen(Action action);
  void ExternalClose(Action action);
  void ConfigureWindow();
  void OnUnlock(const BattlePassRewardProperty& reward, int index);
};
