/*
 * Keeps a pool of tier slots in step with the reward list and decides for each tier whether it is
 * locked, claimable or taken. Configure hides and clears the whole pool, grows it if it is too
 * short, then fills one slot per reward. Taps come back from the slots to OnClick, which passes on
 * those not yet marked as taken.
 */
#include "economy/battlepass/BattlePassSlotManager.h"

#include "economy/battlepass/BattlePassSlot.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"

// Pass 3 and tier index 12 give "battle312"; the index counts from 0.
std::string BattlePassSlotManager::TakenKey(int passId, int index) {
  return "battle" + std::to_string(passId) + std::to_string(index);
}

void BattlePassSlotManager::Configure(const std::vector<BattlePassReward>& rewards, int score) {
  Dispose();
  SyncSlots(static_cast<int>(rewards.size()));
  engine::PreferenceStore& prefs = gameObject()->world().prefs();
  engine::Ref<BattlePassSlotManager> self(this);
  // Both sizes bound the loop because SyncSlots can stop early and leave fewer slots than rewards.
  for (size_t i = 0; i < rewards.size() && i < slots.size(); ++i) {
    BattlePassSlot* slot = slots[i].Get();
    if (!slot) continue;
    const int index = static_cast<int>(i);
    const bool unlocked = score >= rewards[i].scoreNeeded;
    const bool taken = unlocked && prefs.GetBool(TakenKey(BattlePassId, index), false);
    // Slots outlive a Configure call, so the callback is attached once and later calls find it in
    // place.
    if (!slot->onClickEvent) {
      slot->onClickEvent = [self](const BattlePassRewardProperty& reward, int at) {
        if (self) self->OnClick(reward, at);
      };
      slot->Initialized = true;
    }
    slot->Configure(rewards[i], index, 0, unlocked, taken);
  }
}

void BattlePassSlotManager::SyncSlots(int count) {
  engine::World& world = gameObject()->world();
  engine::Transform* under = parent ? parent->transform() : transform();
  while (static_cast<int>(slots.size()) < count) {
    engine::GameObject* o = world.templates().Instantiate(slotTemplate, under);
    BattlePassSlot* slot = o ? o->GetComponent<BattlePassSlot>() : nullptr;
    if (!slot) {
      engine::log::Error("battle pass: the slot template " + slotTemplate + " makes no slot");
      return;
    }
    slots.emplace_back(slot);
  }
}

void BattlePassSlotManager::Dispose() {
  for (auto& slot : slots)
    if (slot) slot->Dispose();
}

void BattlePassSlotManager::OnClick(const BattlePassRewardProperty& reward, int index) {
  // The mark is read again at the tap, since it may have been set after the slot was last
  // configured.
  if (gameObject()->world().prefs().GetBool(TakenKey(BattlePassId, index), false)) return;
  if (OnUnlock) OnUnlock(reward, index);
}
