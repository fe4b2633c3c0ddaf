#pragma once
// The ability store's second level: the abilities of one category for the skin on view. An
// owned one says "confirm" and confirming equips it (replacing the skin's previous one); a
// mission one says "mission" and confirming explains it, then goes back to the categories;
// any other shows its price and "buy", and a purchase equips it at once. A fury ability is not
// offered to a character without a fury form. A wallet that falls
// short closes the screen and opens the advert list.

#include <functional>
#include <memory>
#include <vector>

#include "data/Abilities.h"
#include "data/Feedback.h"
#include "economy/StoreFocus.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "ui/Interfaces.h"

class AbilityStoreSelection;
class AbilityStoreShop;
class AdvertisingWindow;
class DinheiroManager;
class MessageMenu;
class SelectionMenu;

class AbilityStoreManager : public engine::Component, public ISelectionMenu, public ISelection {
 public:
  engine::Ref<SelectionMenu> _selection;
  engine::Ref<AbilityStoreShop> _shop;
  engine::Ref<AbilityStoreSelection> _abilitySelection;
  engine::Ref<MessageMenu> _messageMenu;
  engine::Ref<AdvertisingWindow> advertisingWindow;
  engine::Ref<DinheiroManager> dinheiroManager;
  StoreFocusSource store;
  std::function<void(bool)> setDraggable;
  FeedbackListObject feedbackObject;
  TittleOptions options;
  int id = 8;
  int index = 0;
  AbilityData selectedData;
  std::vector<std::shared_ptr<AbilityStoreObject>> abilityList;

  void Configure(const AbilityData& data);
  void OpenSelection() override;
  void UpdateInterface() override;
  int Id() const override { return id; }
  const TittleOptions& Options() const override { return options; }
  void ChangeEvent(bool next) override;
  void SelectEvent() override;
  void BackEvent() override;
  bool HaveAbility(const AbilityStoreObject& ability) const;
  void OnPurchaseSucess();
  void OnPurchaseFail();

 private:
  const AbilityStoreObject* Current() const;
  // An entry the character on view can use: a fury ability only for a character with a fury
  // form.
  bool Fits(const AbilityStoreObject& entry, const StoreFocus& focus) const;
  void Draggable(bool on) const;
  void ShowMissionMessage();
};
