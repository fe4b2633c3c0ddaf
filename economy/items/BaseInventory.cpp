/*
 * Runs a purchase screen over its own copy of the entries. Configure fills the slot list,
 * ConfigurePurchase records which entry is selected and dresses the button by how that entry is
 * obtained, and RequestPurchase acts on that recorded entry. ConfigurePurchase therefore has to
 * run for each new selection, or the button would still buy the previous one. A purchase ends at
 * the IPurchase receiver given to Configure, directly after an advert or by way of the purchase
 * handler for money.
 */
#include "economy/items/BaseInventory.h"

#include "economy/adverts/Propaganda.h"
#include "economy/items/BaseInventoryUI.h"
#include "economy/items/StorePurchaseHandler.h"
#include "economy/money/Dinheiro.h"
#include "ui/NotSaved.h"
#include "ui/UiSupport.h"

const BaseInventoryItem* BaseInventory::Selected() const {
  // Covers both -1, meaning no selection, and an index past the end of the list.
  if (selected_ < 0 || static_cast<size_t>(selected_) >= entries_.size()) return nullptr;
  return &entries_[static_cast<size_t>(selected_)];
}

void BaseInventory::Open() {
  OpenScreen(0, nullptr);
}

void BaseInventory::Close() {
  Close(nullptr);
}

void BaseInventory::Close(Action onClose) {
  CloseScreen(std::move(onClose));
}

void BaseInventory::Configure(const std::vector<BaseInventoryItem>& data,
                              std::function<void(int)> onSelectEvent, IPurchase* purchase) {
  _purchase = purchase;
  entries_ = data;
  views_.clear();
  views_.reserve(entries_.size());
  for (const BaseInventoryItem& entry : entries_) {
    AssortmentData view;
    view.name = entry.name;
    view.resourcePath = entry.resourcePath;
    views_.push_back(std::move(view));
  }
  std::vector<const IAssortmentData*> list;
  // The list holds pointers into views_, so it is built only after that vector has stopped
  // growing. views_ is a member so that the pointers outlive this call; the next Configure makes
  // them invalid and hands over new ones.
  for (const AssortmentData& view : views_) list.push_back(&view);
  // A selection survives a new list while its index still fits: index 5 with three entries becomes
  // -1, index 2 stays and then means the new third entry.
  if (selected_ >= static_cast<int>(entries_.size())) selected_ = -1;
  if (_assortment) _assortment->Configure(std::move(list), std::move(onSelectEvent));
}

void BaseInventory::ConfigureUI(const BaseInventoryItem& data, const std::string& description) {
  if (_ui) _ui->Configure(description, LoadSprite(data.resourcePath));
}

void BaseInventory::ConfigureValue(int value) {
  if (_ui) _ui->ConfigureValue(value);
}

void BaseInventory::ConfigurePurchase(const BaseInventoryItem& data) {
  // The selection is found by id and recorded before the widget check, so it is right even without
  // a UI. An id not in the list leaves -1, and RequestPurchase then does nothing; among duplicates
  // the last one wins.
  selected_ = -1;
  for (size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].id == data.id) selected_ = static_cast<int>(i);
  BaseInventoryUI* ui = _ui.Get();
  if (!ui) return;
  const PurchaseSettings& settings = data.purchaseSettings;
  // Blocked is tested before the unlock type, so a blocked entry shows no price whatever its type.
  if (settings.Blocked()) return ui->ResetPurchaseButton();
  switch (settings.UnlockType()) {
    case StoreObjectType::Diamonds: {
      Dinheiro* wallet = dinheiroManager ? dinheiroManager->GetDinheiro(settings.Type()) : nullptr;
      ui->ConfigurePurchaseButton(wallet ? LoadSprite(wallet->dinheiroDiamondIcon) : nullptr,
                                  std::to_string(settings.Value()));
      ui->ActivePurchaseButton(true);
      break;
    }
    case StoreObjectType::Advertising:
      ui->ConfigurePurchaseButton(propaganda ? LoadSprite(propaganda->icon) : nullptr,
                                  advertsingText);
      // The state is read once, here; a video that loads later enables the button only when
      // ConfigurePurchase runs again.
      ui->ActivePurchaseButton(propaganda && propaganda->IsRewardLoaded());
      break;
    case StoreObjectType::Mission:
      ui->ResetPurchaseButton();
      ui->UpdatePurchaseText(missionText);
      break;
  }
}

void BaseInventory::RequestPurchase() {
  const BaseInventoryItem* entry = Selected();
  if (!entry || !_purchase) return;
  const PurchaseSettings& settings = entry->purchaseSettings;
  switch (settings.UnlockType()) {
    case StoreObjectType::Advertising: {
      // Checked again at the press, because the video may have gone since the button was
      // configured.
      if (!propaganda || !propaganda->IsRewardLoaded()) return;
      engine::Ref<BaseInventory> self(this);
      propaganda->ShowRewarded(std::nullopt, [self] {
        // The receiver is read when the video ends, not when it starts, so it is the one from the
        // latest Configure. A false OnSucess is told to the player as not saved.
        if (self && self->_purchase && !self->_purchase->OnSucess()) ShowNotSaved();
      });
      break;
    }
    case StoreObjectType::Mission:
      if (_ui) _ui->ResetPurchaseButton();
      break;
    case StoreObjectType::Diamonds:
      if (_purchaseHandler) _purchaseHandler->Purchase(settings, *_purchase);
      break;
  }
}
