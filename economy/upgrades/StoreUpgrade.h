#pragma once
// The store's paged upgrade panel: one slot per upgrade property for the form on view, its
// levels saved per form under the property's saveName + the form's uniqueId. A slot's button
// buys the property's next level: refused with a message below the level's player level,
// sent to the advert offers when the wallet (main plus bonus) falls short, else paid, saved
// and redrawn, and the store's attribute panel told. These levels never reach the match.
//
// Price of the next level: 40 when its rule pays in Azul, else price × (level + 1). A
// property without rules has no level to sell and shows as complete.
//
// With the developer setting, X rebuilds the slots for the form on view, C redraws the page
// and V turns it.

#include <functional>
#include <string>
#include <vector>

#include "data/Upgrades.h"
#include "economy/StoreFocus.h"
#include "economy/upgrades/StoreUpgradeUI.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "ui/MenuAnimation.h"

class DinheiroManager;
class MessageMenu;

class StoreUpgrade : public engine::Component {
 public:
  static constexpr const char* kLevelMessage = "Ops.. You do not have the required level!";

  engine::Ref<MenuCharacterUpgrade> _animation;
  engine::Ref<StoreUpgradeUI> _ui;
  engine::Ref<MessageMenu> _message;
  MenuAnimationParams animationParam;
  std::vector<std::string> indicatorData;  // sprite paths: entry n for level n
  std::vector<UpgradeProperty> database;
  int index = 0;
  std::vector<UpgradeData> CharacterData;
  engine::Ref<DinheiroManager> dinheiroManager;
  StorePlayer player;
  StoreFocusSource store;
  // Redraws the store's attribute panel with the form on view and these records.
  std::function<void(const std::vector<UpgradeData>&)> onUpgrade;

  // Rebuilds the records for the form with that uniqueId and redraws the page.
  void Init(const std::string& characterId);
  void Configure();
  void Change();
  void Open();
  void Close();
  void Close(Action onCloseEvent);
  // Buys the next level of the property in that slot of the page; false when nothing was.
  bool Purchase(int slot);
  void Update() override;

  static int Price(const UpgradeProperty& property, int level);

 private:
  int Slots() const;
  int SavedLevel(const UpgradeProperty& property, const std::string& uniqueId) const;
  void ShowLevelMessage();
};
