#pragma once
// The shared browse screen: one item at a time with icon, titles, description, price and value,
// left and right buttons, confirm and close. The caller (an ISelection) keeps the items and
// its position; the screen forwards the four buttons to it.
//
// The buttons are wired again on every opening, so a caller never finds another caller's
// handlers (or none, or disabled buttons) left behind; a handler whose caller is gone does
// nothing.
#include <string>
#include <vector>

#include "data/LanguageRecords.h"
#include "data/Money.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "ui/MenuAnimation.h"

class SelectionObject : public ISelectionObject {
 public:
  SpritePtr icon;
  LanguageOptions tittle;
  LanguageOptions description;
  MoneyInfo moneyInfo;
  std::string optionalValue;
  std::string id;
  const LanguageOptions& Tittle() const override { return tittle; }
  const LanguageOptions& Description() const override { return description; }
  const MoneyInfo* GetMoneyInfo() const override { return &moneyInfo; }
  std::string OptionalValue() const override { return optionalValue; }
  SpritePtr Icon() const override { return icon; }
  std::string Id() const override { return id; }
};

// A selection item as a data asset writes it, the icon by its sprite path.
struct SelectionEntry {
  std::string id;
  std::string icon;
  LanguageOptions tittle;
  LanguageOptions description;
  SelectionObject ToObject() const;
  template <class V>
  void Fields(V& v) {
    v("id", id);
    v("icon", icon);
    v("tittle", tittle);
    v("description", description);
  }
};

class SelectionMenuUI : public engine::Component {
 public:
  engine::Ref<engine::Text> tittle, subTittle, description, coinText, valueText;
  engine::Ref<engine::Image> coinImg, iconImg;
  engine::Ref<engine::Button> rightButton, leftButton, closeButton, confirmButton;
  engine::Ref<engine::Text> confirmButtonText;

  void ManageButtons(bool interactable);
  void UpdateInfo(const TittleParam* param);
  void ConfigureChangeButtons(std::function<void(bool)> change);
  void ConfigureConfirmButton(Action confirm);
  void ConfigureCloseButton(Action close);
  void SetMoneyInfo(const MoneyInfo* info);
  void SetShopProperty(const ShopProperty* property, SpritePtr icon);
  void SetValue(const std::string* message);
  void UpdateSubTittle(const std::string& t);
  void UpdateDescription(const std::string& t);
  void ChangeIcon(SpritePtr icon);
  void UpdateConfirmButtonText(const std::string& t);
  void UpdateColor(engine::Color c);
  void InteractableConfirmButton(bool b);
};

class SelectionMenu : public MenuCharacterUpgrade {
 public:
  engine::Ref<SelectionMenuUI> _ui;
  int lastSelectId = 0;

  void OpenSelection(ISelection* selection);
  void ChangeFromSelection(ISelection* selection, MenuAnimationParams fromMenu);
  void ChangeToSelection(ISelection* selection, MenuAnimationParams fromMenu);
  void OpenAndClose(int selectId, Action confirmEvent, std::function<void(bool)> changeEvent,
                    const TittleOptions& options, Action backEvent, MenuAnimationParams fromMenu);
  void CloseAndOpen(MenuAnimationParams fromMenu, int fromMenuIndex);
  void Close(Action closeEvent);

  void UpdateInterface(const ISelectionObject& selectionObject);
  void SetIcon(SpritePtr sprite);
  void SetColor(engine::Color color);
  void SetSubTittle(const LanguageOptions& options);
  void SetSubTittle(const std::string& text);
  void SetDescription(const LanguageOptions& options);
  void SetDescription(const MultipleString& text);
  void SetDescription(const std::string& text);
  void SetMoneyInfo(const MoneyInfo* info);
  void SetShopProperty(const ShopProperty* property, SpritePtr icon);
  void SetValue(const std::string* message);
  void SetButtonText(const std::string& message);
  void BlockButtons(bool interactable);
  void InteractableConfirmButton(bool interactable);

 private:
  void Configure(ISelection* selection);
  void ShowTittles(const TittleOptions& options);
  int LanguageId() const;
};

// A tab button with a normal and a selected sprite.
struct SubMenuGroup {
  std::string name;
  engine::Ref<engine::Button> button;
  engine::Ref<engine::Image> buttonImage;
  std::vector<SpritePtr> sprites;
  std::vector<engine::Ref<engine::GameObject>> menus;
  bool blockButton = false;
  void OnSelect();
  void Reset();
};
