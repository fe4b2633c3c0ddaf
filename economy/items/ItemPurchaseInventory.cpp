/*
 * Connects the purchase screen to the item stock. Open shows the screen, hands it the entries with
 * this object as the purchase handler, and selects the first entry. OnSelect records the choice in
 * selectedData, and UpdateUI and OnSucess both work from it, so a purchase gives the item selected
 * at the time it succeeds. OnFail leads on to the advert offers.
 */
#include "economy/items/ItemPurchaseInventory.h"

#include "economy/adverts/AdvertisingManager.h"
#include "economy/items/BaseInventory.h"
#include "economy/items/ItemManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "ui/UiSupport.h"

const BaseInventoryItem* ItemPurchaseInventory::Selected() const {
  // selectedData starts at -1, so nothing counts as selected before the first OnSelect.
  if (selectedData < 0 || static_cast<size_t>(selectedData) >= data.size()) return nullptr;
  return &data[static_cast<size_t>(selectedData)];
}

void ItemPurchaseInventory::Open() {
  if (data.empty()) {
    engine::log::Warning("item inventory: there are no entries to show");
    return;
  }
  if (_baseInventory) _baseInventory->Open();
  Configure();
  OnSelect(0);
}

void ItemPurchaseInventory::Configure() {
  if (!_baseInventory) return;
  // The screen keeps the callback, so it holds a checked reference in case this component is gone
  // when an entry is pressed.
  engine::Ref<ItemPurchaseInventory> self(this);
  _baseInventory->Configure(
      data,
      [self](int index) {
        if (self) self->OnSelect(index);
      },
      this);
}

void ItemPurchaseInventory::OnSelect(int index) {
  if (index < 0 || static_cast<size_t>(index) >= data.size()) return;
  selectedData = index;
  const BaseInventoryItem& entry = data[static_cast<size_t>(index)];
  if (_baseInventory) {
    _baseInventory->ConfigureUI(entry, Hooks().Localise(entry.key));
    _baseInventory->ConfigurePurchase(entry);
  }
  UpdateUI();
}

void ItemPurchaseInventory::UpdateUI() {
  const BaseInventoryItem* entry = Selected();
  if (_baseInventory && entry)
    _baseInventory->ConfigureValue(itemManager ? itemManager->GetValue(entry->id) : 0);
}

bool ItemPurchaseInventory::OnSucess() {
  const BaseInventoryItem* entry = Selected();
  // Checked before the group is opened, so an entry without an item in the database begins no
  // saving at all.
  if (!entry || !itemManager || !itemManager->FindItem(entry->id)) {
    engine::log::Error("item inventory: the entry names no item; nothing is given");
    return false;
  }
  engine::Ref<ItemPurchaseInventory> self(this);
  auto group = gameObject()->world().prefs().Begin();
  // The count is redrawn once the group has landed, not while the unit may still fail to be saved.
  group.OnLanded([self] {
    if (self) self->UpdateUI();
  });
  // Commit is reached only if the unit was registered; a failure of either reports that nothing
  // was given.
  return itemManager->RegisterItem(entry->id) && group.Commit();
}

void ItemPurchaseInventory::OnFail() {
  engine::Ref<AdvertisingManager> ads = _advertising;
  if (!_baseInventory) {
    if (ads) ads->OpenSelection();
    return;
  }
  // The offers open from the callback given to Close. It holds its own reference to the advert
  // manager and so does not depend on this component.
  _baseInventory->Close([ads] {
    if (ads) ads->OpenSelection();
  });
}

void ItemPurchaseInventory::Update() {
  if (Hooks().developerKeys &&
      gameObject()->world().Service<engine::Input>().GetKeyDown(engine::KeyCode::N))
    Configure();
}
