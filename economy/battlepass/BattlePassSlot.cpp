/*
 * Fills one tier's widgets from its reward entry and hands a tap, with the reward and index kept
 * from the last Configure, to a callback set from outside. Configure writes only the text of the
 * state it shows, so a slot that is used again has to go through Dispose first to lose the old
 * one.
 */
#include "economy/battlepass/BattlePassSlot.h"

#include "engine/core/GameObject.h"
#include "ui/UiSupport.h"

void BattlePassSlot::Configure(const BattlePassReward& tier, int nIndex, int /*score*/,
                               bool unlocked, bool alreadyTaken) {
  index = nIndex;
  reward = tier.property;
  if (icon) {
    SpritePtr sprite = reward.reward ? LoadSprite(reward.reward->resourcePath) : nullptr;
    icon->SetSprite(sprite);
    // Alpha 0 keeps an image without a sprite from being drawn.
    icon->color.a = sprite ? 1.f : 0.f;
  }
  if (name_text) name_text->SetText(Hooks().Translate(reward.name));
  if (button) button->SetInteractable(unlocked && !alreadyTaken);
  if (!unlocked) {
    if (amount_text) amount_text->SetText("<sprite=1> " + std::to_string(tier.scoreNeeded));
  } else if (!alreadyTaken) {
    if (lower_text) lower_text->SetText(Hooks().Translate(kTapToUnlock));
  }
  SetShown(gameObject(), true);
}

void BattlePassSlot::Dispose() {
  if (lower_text) lower_text->SetText("");
  if (amount_text) amount_text->SetText("");
  SetShown(gameObject(), false);
}

void BattlePassSlot::OnClick() {
  if (onClickEvent) onClickEvent(reward, index);
}

void BattlePassSlot::Initialize(ClickEvent callback) {
  if (!onClickEvent) onClickEvent = std::move(callback);
}
