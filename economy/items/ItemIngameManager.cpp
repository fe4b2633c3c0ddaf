/*
 * Runs the in-match item slot from three pieces of state: the list of owned items, the index of
 * the current one and the ids already used in this life. Configure builds the list from the stock
 * and the item database, ChangeItem moves the index, and UseItem takes a unit from the saved stock
 * before it runs the effects. ConfigureUIButtons redraws both buttons from that state, so a change
 * to the list or the index is followed by a call to it.
 */
#include "economy/items/ItemIngameManager.h"

#include <algorithm>

#include "economy/items/ItemEffects.h"
#include "economy/items/ItemManager.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "ui/UiSupport.h"

namespace {
void SetAlpha(engine::Image* image, float alpha) {
  if (image) image->color = engine::Color{1, 1, 1, alpha};
}
}  // namespace

void ItemIngameUI::ConfigureUseButton(bool enable) {
  SetAlpha(useButtonImage.Get(), enable ? 1.f : 0.3f);
  if (useButton) useButton->SetInteractable(enable);
}

void ItemIngameUI::ConfigureSwitchButton(bool enable) {
  SetAlpha(switchButtonImage.Get(), enable ? 1.f : 0.3f);
  // Disabling also puts the default icon back. Enabling leaves the icon alone, which is why
  // ConfigureUIButtons calls SetSwitchIcon right after it.
  if (!enable && switchButtonImage) SetSprite(switchButtonImage.Get(), defaultIcon);
  if (switchButton) switchButton->SetInteractable(enable);
}

void ItemIngameUI::SetSwitchIcon() {
  if (switchButtonImage) SetSprite(switchButtonImage.Get(), switchIcon);
}

void ItemIngameUI::OverrideIcon(SpritePtr icon) {
  if (useButtonImage) SetSprite(useButtonImage.Get(), icon ? std::move(icon) : defaultIcon);
}

void ItemIngameUI::OverrideInteraction() {
  SetAlpha(useButtonImage.Get(), 0.3f);
}

// Null when the index lies outside the list, which covers the empty list too. The pointer goes
// into userItem and is no longer valid once that list changes.
const ItemProperty* ItemIngameManager::Current() const {
  if (index < 0 || static_cast<size_t>(index) >= userItem.size()) return nullptr;
  return &userItem[static_cast<size_t>(index)];
}

void ItemIngameManager::Configure() {
  userItem.clear();
  const ConfiguracaoPelquin* configuration =
      itemManager ? itemManager->configuration.get() : nullptr;
  // The stock is the outer loop, so the list follows its order. A record whose id the database
  // lacks adds nothing, and database items sharing an id each get an entry backed by the same
  // record.
  if (configuration)
    for (const ItemLoadData& record : itemManager->Data())
      for (const ItemProperty& item : configuration->itemDatabase.database)
        if (item.id == record.id) userItem.push_back(item);
  // An index that still fits is kept, so a rebuild does not send the player back to the first
  // item.
  if (!Current()) index = 0;
  ConfigureUIButtons();
}

void ItemIngameManager::Reset() {
  // Only the used marks and the position go; userItem stays until the next Configure, and its
  // disableOnUse items become usable again.
  usedItem.clear();
  index = 0;
  ConfigureUIButtons();
}

bool ItemIngameManager::CheckItemStatus(const ItemProperty& item) const {
  return std::find(usedItem.begin(), usedItem.end(), item.id) != usedItem.end();
}

bool ItemIngameManager::CheckItemAvaiable() const {
  // An empty list gives false, the same answer as a list whose items have all been used.
  return std::any_of(userItem.begin(), userItem.end(),
                     [this](const ItemProperty& item) { return !CheckItemStatus(item); });
}

void ItemIngameManager::ConfigureUIButtons() {
  const ItemProperty* current = Current();
  if (!current) {
    _ui.ConfigureSwitchButton(false);
    _ui.ConfigureUseButton(false);
    _ui.OverrideIcon(nullptr);
    return;
  }
  if (userItem.size() > 1) {
    _ui.ConfigureSwitchButton(true);
    _ui.SetSwitchIcon();
  } else {
    _ui.ConfigureSwitchButton(false);
  }
  _ui.ConfigureUseButton(!CheckItemStatus(*current));
  _ui.OverrideIcon(LoadSprite(current->gameIcon));
}

void ItemIngameManager::UseItem() {
  const ItemProperty* current = Current();
  if (!current || CheckItemStatus(*current)) return;
  // Without a fighter to act on, nothing is used up.
  ItemEffectTarget* fighter = localFighter ? localFighter() : nullptr;
  if (!fighter) return;
  const ItemProperty item = *current;  // the list may change below
  // An item that would change nothing (a draught at full life) is kept, and the player told.
  const bool helps =
      item.effectList.empty() ||
      std::any_of(item.effectList.begin(), item.effectList.end(),
                  [&](const auto& effect) { return effect && effect->Helps(*fighter); });
  if (!helps) {
    if (onRefused) onRefused(Hooks().Translate("Your life is already full."));
    return;
  }
  // The unit comes out of the saved stock before the effects run: an entry whose unit the
  // stock no longer holds (another entry of its id took it) or whose use cannot be saved
  // does nothing.
  bool taken = false;
  // The result is true only when the last unit went. With 3 units in stock it is false although
  // one was taken, so taken is what tells success from failure.
  const bool usedUp = itemManager && itemManager->UseItem(item, &taken);
  if (!taken) {
    engine::log::Error(engine::log::Cat("item ", item.id,
                                        ": not in the saved stock or not saved; nothing is used"));
    // A count above 0 here means that the save failed, so the entry stays and can be tried again.
    if (itemManager && itemManager->GetValue(item.id) <= 0) Forget(item.id);
    return;
  }
  for (const auto& effect : item.effectList)
    if (effect) effect->DoEffect(*fighter);
  // The mark is set before Forget and CheckItemAvaiable, since both read usedItem to decide what
  // the slot shows.
  if (item.disableOnUse) {
    usedItem.push_back(item.id);
    _ui.ConfigureUseButton(false);
  }
  if (usedUp) Forget(item.id);
  // Reached with no entries left or with each one used in this life: there is nothing to switch
  // to, so the slot falls back to the default icon.
  if (!CheckItemAvaiable()) {
    _ui.ConfigureSwitchButton(false);
    _ui.OverrideIcon(nullptr);
  }
}

void ItemIngameManager::Forget(int id) {
  // Entries sharing an id draw on one stock record, so they all go together.
  std::erase_if(userItem, [id](const ItemProperty& entry) { return entry.id == id; });
  index = 0;
  ConfigureUIButtons();
}

void ItemIngameManager::ChangeItem() {
  // Keeps StepIndex from being called with a count of 0.
  if (userItem.empty()) return;
  index = StepIndex(index, true, static_cast<int>(userItem.size()));
  ConfigureUIButtons();
}
