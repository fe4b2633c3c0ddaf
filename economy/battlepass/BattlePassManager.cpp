/*
 * Shows the battle pass tiers against the saved score and handles the claiming of a tier.
 * INPUT_Open hooks OnUnlock into the slot manager and then calls ConfigureWindow, which reads the
 * score from the preferences and hands it over with the rewards. A claim comes back through
 * OnUnlock, which saves, grants and calls ConfigureWindow again, so the window is redrawn from
 * saved data.
 */
#include "economy/battlepass/BattlePassManager.h"

#include <algorithm>

#include "economy/battlepass/BattlePassSlotManager.h"
#include "economy/rewards/RewardWindow.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/World.h"
#include "ui/NotSaved.h"
#include "ui/UiSupport.h"

std::string BattlePassManager::ScoreKey(int passId) {
  return "battlePassScore" + std::to_string(passId);
}

void BattlePassManager::INPUT_Open() {
  Hooks().PlayButtonSound();
  engine::Ref<BattlePassManager> self(this);
  ExternalOpen([self] {
    if (!self) return;
    if (BattlePassSlotManager* slots = self->slotManager.Get()) {
      // The pass id and the callback are set before ConfigureWindow fills the slots.
      slots->BattlePassId = self->BattlePassId;
      slots->OnUnlock = [self](const BattlePassRewardProperty& reward, int index) {
        if (self) self->OnUnlock(reward, index);
      };
    }
    self->ConfigureWindow();
  });
}

void BattlePassManager::INPUT_Close() {
  Hooks().PlayButtonSound();
  ExternalClose(nullptr);
}

void BattlePassManager::ExternalOpen(Action action) {
  // Without an animation the action runs at once, so the window is still configured.
  if (_windowAnimation)
    _windowAnimation->ExternalOpen(windowParam, std::move(action));
  else if (action)
    action();
}

void BattlePassManager::ExternalClose(Action action) {
  if (_windowAnimation)
    _windowAnimation->ExternalClose(windowParam, std::move(action));
  else if (action)
    action();
}

void BattlePassManager::ConfigureWindow() {
  if (_UI.tittleText) _UI.tittleText->SetText(Hooks().Localise("battlePassTittle"));
  if (_UI.messageText)
    _UI.messageText->SetText(Hooks().Localise("battlePassDescription") + "\n" +
                             Hooks().Localise("battlePassSubDescription"));
  // A missing score reads as 0 and a negative one is raised to 0.
  const int score = std::max(0, gameObject()->world().prefs().GetInt(ScoreKey(BattlePassId), 0));
  if (_UI.amountText) _UI.amountText->SetText("<sprite=1> " + std::to_string(score));
  if (slotManager) slotManager->Configure(rewards, score);
}

void BattlePassManager::OnUnlock(const BattlePassRewardProperty& reward, int index) {
  engine::PreferenceStore& prefs = gameObject()->world().prefs();
  // The group spans the taken mark and the grant, and one Commit confirms both. If the mark can't
  // be set, nothing is granted; if Commit fails, the window is neither refreshed nor the reward
  // shown.
  auto group = prefs.Begin();
  if (!prefs.SetBool(BattlePassSlotManager::TakenKey(BattlePassId, index), true))
    return ShowNotSaved();
  // A tier without a reward is still marked as taken; it is logged and no reward window opens.
  if (reward.reward)
    reward.reward->GetReward("");
  else
    engine::log::Error(engine::log::Cat("battle pass: tier ", index, " has no reward"));
  if (!group.Commit()) return ShowNotSaved();
  ConfigureWindow();
  RewardWindow* window = _rewardWindow.Get();
  if (!window || !reward.reward) return;
  window->Configure(LoadSprite(reward.reward->ResourcePatch()), reward.reward->Description(),
                    nullptr);
  window->Open(true, nullptr);
}
