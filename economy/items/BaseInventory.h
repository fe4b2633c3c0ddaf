#pragma once
// A purchase screen: a slot list of entries, and for the one selected its icon, description,
// owned count and one purchase button, whose look and action follow how the entry is
// obtained. A money entry shows its wallet's price icon and price and is bought through the
// purchase handler; an advert entry shows the advert icon and text and can be pressed only
// while a rewarded video is loaded, whose end counts as a success; a mission entry shows the
// mission text on a button that cannot be pressed; a blocked entry shows no price at all.
//
// Order of use: Open, Configure with the entries, then for each selection (the first too)
// ConfigureUI, ConfigurePurchase, ConfigureValue.

#include <string>
#include <vector>

#include "data/Items.h"
#include "ui/ChoiceMenus.h"
#include "ui/MenuAnimation.h"

class BaseInventoryUI;
class DinheiroManager;
class IPurchase;
class Propaganda;
class StorePurchaseHandler;

class BaseInventory : public MenuCharacterUpgrade {
 public:
  engine::Ref<BaseInventoryUI> _ui;
  engine::Ref<BaseAssortment> _assortment;
  engine::Ref<StorePurchaseHandler> _purchaseHandler;
  engine::Ref<DinheiroManager> dinheiroManager;
  engine::Ref<Propaganda> propaganda;
  std::string missionText = "Mission";
  std::string advertsingText = "Watch";

  void Open();
  void Close();
  void Close(Action onClose);
  // The entries in order, what a chosen slot reports, and who hears of a purchase.
  void Configure(const std::vector<BaseInventoryItem>& data, std::function<void(int)> onSelectEvent,
                 IPurchase* purchase);
  void ConfigureUI(const BaseInventoryItem& data, const std::string& description);
  void ConfigureValue(int value);
  void ConfigurePurchase(const BaseInventoryItem& data);
  // The purchase button's action.
  void RequestPurchase();

 private:
  IPurchase* _purchase = nullptr;  // the screen's own receiver, on the same scene
  std::vector<BaseInventoryItem> entries_;
  std::vector<AssortmentData> views_;
  int selected_ = -1;  // the entry shown; none until the first selection
  const BaseInventoryItem* Selected() const;
};
