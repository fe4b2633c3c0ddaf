/*
 * Presents the store entries one at a time on the shared selection screen and sells the one shown.
 * The index picks the entry, LoadItemData caches the owned count in quantity, and UpdateInterface
 * draws both, so LoadItemData has to run first whenever the entry or the stock changes.
 * SelectEvent leads to TryToBuyItem, which either sells one unit step or refuses, in some cases
 * with a dialog. ApplyStorePrices is separate: it works on the loaded asset and brings the
 * inventory's prices in line with the store's.
 */
#include "economy/items/ItemStoreManager.h"

#include <algorithm>
#include <string>

#include "economy/adverts/AdvertisingManager.h"
#include "economy/items/ItemManager.h"
#include "economy/money/Dinheiro.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/World.h"
#include "ui/MessageMenu.h"
#include "ui/NotSaved.h"
#include "ui/SelectionMenu.h"
#include "ui/UiSupport.h"

namespace lg = engine::log;

const ItemStoreObject* ItemStoreManager::Current() const {
  if (index < 0 || static_cast<size_t>(index) >= itemList.size()) return nullptr;
  return &itemList[static_cast<size_t>(index)];
}

void ItemStoreManager::OpenSelection() {
  if (itemList.empty()) {
    lg::Warning("item store: there are no entries to show");
    return;
  }
  // An index that still fits is kept, so the screen reopens on the entry last shown, for example
  // after the mission message.
  if (!Current()) index = 0;
  if (_selection) _selection->OpenSelection(this);
  LoadItemData();
  UpdateInterface();
}

void ItemStoreManager::LoadItemData() {
  const ItemStoreObject* entry = Current();
  // Without an entry or an item manager the count shows as 0.
  quantity = entry && itemManager ? itemManager->GetValue(entry->id) : 0;
}

void ItemStoreManager::UpdateInterface() {
  const ItemStoreObject* entry = Current();
  if (!_selection || !entry) return;
  const int language = Hooks().LanguageIndex();
  _selection->SetIcon(LoadSprite(entry->icon));
  _selection->SetSubTittle(entry->tittle.GetDescription(language));
  _selection->SetDescription(entry->description.GetDescription(language));
  const std::string value = std::to_string(quantity);
  _selection->SetValue(&value);
  Dinheiro* wallet =
      dinheiroManager ? dinheiroManager->GetDinheiro(entry->shop.moneyType) : nullptr;
  // A price needs both an entry for sale and a wallet of its currency. Otherwise the null property
  // clears the price left by the entry shown before.
  if (entry->itemStatus == ItemStoreStatus::Default && wallet)
    _selection->SetShopProperty(&entry->shop, LoadSprite(wallet->dinheiroDiamondIcon));
  else
    _selection->SetShopProperty(nullptr, nullptr);
  _selection->SetButtonText(Hooks().Translate("Buy"));
}

void ItemStoreManager::ChangeEvent(bool next) {
  index = StepIndex(index, next, static_cast<int>(itemList.size()));
  LoadItemData();
  UpdateInterface();
}

void ItemStoreManager::SelectEvent() {
  TryToBuyItem();
}

void ItemStoreManager::BackEvent() {
  if (!_selection) return;
  // The screen is shared with other menus, so this entry's price and count are cleared from it.
  // The callback has its own reference and does not need this store to exist.
  engine::Ref<SelectionMenu> selection = _selection;
  _selection->Close([selection] {
    if (!selection) return;
    selection->SetShopProperty(nullptr, nullptr);
    selection->SetValue(nullptr);
  });
}

// The refusals come before the group is opened, so an entry that cannot be sold touches neither
// the stock nor the wallet.
bool ItemStoreManager::TryToBuyItem() {
  const ItemStoreObject* entry = Current();
  if (!entry) return false;
  if (entry->itemStatus == ItemStoreStatus::Mission) {
    lg::Info(kMissionLog);
    ShowMissionMessage();
    return false;
  }
  // A blocked entry shows no price, so it is not sold at one; an entry naming no item would
  // be paid for nothing.
  if (entry->itemStatus == ItemStoreStatus::Blocked) {
    lg::Warning(lg::Cat("item store: entry ", entry->id, " is not for sale"));
    return false;
  }
  if (!itemManager || !itemManager->FindItem(entry->id)) {
    lg::Error(lg::Cat("item store: entry ", entry->id, " names no item; nothing is sold"));
    return false;
  }
  Dinheiro* wallet =
      dinheiroManager ? dinheiroManager->GetDinheiro(entry->shop.moneyType) : nullptr;
  // A missing wallet is treated like one that falls short: the player gets the same dialog.
  if (!wallet || !wallet->CanPay(entry->shop.value)) {
    ShowShortfall();
    return false;
  }
  // The unit and the payment share one group so that neither is saved without the other. Commit is
  // reached only when both have succeeded.
  auto group = gameObject()->world().prefs().Begin();
  if (!itemManager->RegisterItem(*entry) || !wallet->Pagar(entry->shop.value, true) ||
      !group.Commit()) {
    ShowNotSaved();
    return false;
  }
  // The cached quantity is from before the purchase, so it is read again before the redraw.
  LoadItemData();
  UpdateInterface();
  return true;
}

void ItemStoreManager::ShowMissionMessage() {
  MessageMenu* message = _messageMenu.Get();
  if (!message) return;
  const FeedbackProperty* text = feedbackObject.GetData(0);
  engine::Ref<ItemStoreManager> self(this);
  // The callback returns to the browsing once the message is done; the index has not moved, so the
  // mission entry is shown again. Without a feedback record the message is empty.
  message->ShowInPlaceOf(_selection.Get(), text ? CatalogueText(text->GetParam(1)) : std::string(),
                         [self] {
                           if (self) self->OpenSelection();
                         });
}

void ItemStoreManager::ShowShortfall() {
  ErrorMenu* error = _error.Get();
  // The selection screen is required as well, because the dialog borrows its animation settings.
  if (!error || !_selection) return;
  engine::Ref<ErrorMenu> e(error);
  engine::Ref<AdvertisingManager> ads = _ads;
  // The offers open from the callback of the dialog's Close, not beside it. Both references are
  // captured by value because the button may be pressed long after this method returns.
  ButtonOptions reward(Hooks().Translate("reward"), [e, ads] {
    if (e)
      e->Close([ads] {
        if (ads) ads->OpenSelection();
      });
  });
  // Back returns to the browsing, where the player can choose another entry.
  error->OnError(_selection->animationParams, 0, FeedbackData(0, 2), _selection->animationParams,
                 ErrorOptions(nullptr, false, reward));
}

void ItemStoreList::ApplyStorePrices() {
  for (BaseInventoryItem& entry : inventory) {
    PurchaseSettings& price = entry.purchaseSettings;
    // Entries unlocked in another way have no money price to align and are left as they are.
    if (price.UnlockType() != StoreObjectType::Diamonds) continue;
    const auto sold = std::find_if(itemList.begin(), itemList.end(),
                                   [&](const ItemStoreObject& o) { return o.id == entry.id; });
    // The first store entry with the id counts. One that is missing or has no price above 0 leaves
    // the inventory entry's own price in force.
    if (sold == itemList.end() || sold->shop.Value() <= 0) continue;
    // Only a real conflict is logged. With a store price of 50, an entry at 0 takes 50 silently,
    // one at 50 in the same currency changes nothing, and one at 30 is logged and becomes 50.
    if (price.Value() != 0 &&
        (price.Value() != sold->shop.Value() || price.Type() != sold->shop.moneyType))
      lg::Warning(lg::Cat("item inventory: '", entry.name, "' names a price of its own (",
                          price.Value(), "); the item store's (", sold->shop.Value(),
                          ") is the one"));
    price.value = sold->shop.Value();
    // The currency is copied along with the amount, since the same number in another currency
    // would be a different price.
    price.moneyType = sold->shop.moneyType;
  }
}
