#pragma once
// Two small choosers: the icon grid shown in the shared flexible window, which hands back the
// index of the icon the player touched, and the rewards popup listing rows of icon and text.
#include <concepts>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "data/Feedback.h"
#include "data/LanguageRecords.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "ui/FlexibleContainers.h"
#include "ui/MenuAnimation.h"

class MultipleSquareWindow : public engine::Component {
 public:
  static constexpr int DEFAULT_MAX_CELL_COUNT = 3;
  static constexpr float DEFAULT_ELEMENT_SIZE = 60;
  const TextSettings DEFAULT_TEXT_SETTINGS{engine::TextAnchor::LowerCenter, 12,
                                           engine::Color::White()};
  SpritePtr DEFAULT_BACKGROUND_ICON;
  SpritePtr backgroundIcon;
  std::optional<TextSettings> textSettings;
  MultipleChoiceData reference;
  std::function<void(int)> onSelect;
  int maxCellCount = DEFAULT_MAX_CELL_COUNT;
  float elementSizeX = DEFAULT_ELEMENT_SIZE, elementSizeY = DEFAULT_ELEMENT_SIZE;
  float windowWidth = 270;
  float baseWidth = 20;
  bool isOverrided = false;

  static MultipleSquareWindow* instance();
  void ConfigureUI(const std::string& tittle);
  // Settings for the next request only.
  void OverrideSettings(int cellCount, float nElementSizeX, float nElementSizeY,
                        SpritePtr nBackgroundIcon);
  void OverrideTextSettings(const TextSettings& settings);
  // Builds and opens the grid; the first touched icon (or the close button) ends the request.
  void RequestWindow(const std::vector<const IData*>& data, std::function<void(int)> nOnSelect,
                     Action onCloseEvent);
  template <class T>
  void RequestWindow(const std::vector<T>& elementData, std::function<void(int)> nOnSelect,
                     Action onCloseEvent) {
    static_assert(std::is_base_of_v<IData, T>, "icon grid items must be IData");
    std::vector<const IData*> items;
    for (const T& item : elementData) items.push_back(&item);
    RequestWindow(items, std::move(nOnSelect), std::move(onCloseEvent));
  }
  void ResetComponent();

 private:
  void Finish(int request, std::function<void()> then);
  int request_ = 0;
  bool answered_ = true;
};

// A reward row's item: a description and an icon.
class SlotObject : public ISlot {
 public:
  std::string description;
  SpritePtr icon;
  SlotObject() = default;
  SlotObject(std::string d, SpritePtr i) : description(std::move(d)), icon(std::move(i)) {}
  SpritePtr Icon() const override { return icon; }
  std::string Description() const override { return description; }
};

class SlotStore : public engine::Component {
 public:
  int slotId = 0;
  int SlotId() const { return slotId; }
};

class MultipleImageUIObject : public engine::Component {
 public:
  engine::Ref<engine::GameObject> thisObject;
  engine::Ref<engine::Image> iconImage;
  engine::Ref<engine::Text> descriptionText;
  void Configure(SpritePtr icon, const std::string& description);
  void Reset();
};

class MultipleImageUI : public engine::Component {
 public:
  std::vector<engine::Ref<MultipleImageUIObject>> objectList;
  engine::Ref<engine::Button> backButton;
  engine::Ref<engine::Text> description;
  engine::Ref<engine::GameObject> parent;
  std::string objectReference;  // row template path

  // Makes only the missing rows, fills one per item and hides the rest.
  void SetFeedback(const std::vector<const ISlot*>& data);
  // The same for reward pictures: each gives a row with its icon and its name. (A template,
  // so that a braced list of slots still picks the form above.)
  template <class Art>
  requires std::same_as<Art, RewardArt>
  void SetFeedback(const std::vector<Art>& data) {
    std::vector<SlotObject> slots;
    slots.reserve(data.size());
    for (const RewardArt& art : data) slots.emplace_back(art.Name(), art.Icon());
    std::vector<const ISlot*> items;
    for (const SlotObject& s : slots) items.push_back(&s);
    SetFeedback(items);
  }
  void ConfigureButton(Action onBackEvent);
  void UpdateDescription(const std::string& text);
};

class MultipleImageManager : public engine::Component {
 public:
  engine::Ref<MultipleImageUI> _ui;
  void SetFeedback(const std::vector<const ISlot*>& data) {
    if (_ui) _ui->SetFeedback(data);
  }
  template <class Art>
  requires std::same_as<Art, RewardArt>
  void SetFeedback(const std::vector<Art>& data) {
    if (_ui) _ui->SetFeedback(data);
  }
};

class MultipleImageMenu : public MenuCharacterUpgrade {
 public:
  engine::Ref<MultipleImageUI> _ui;
  MultipleString description;
  void Configure(const std::string& tittle, const std::string& nDescription, Action backEvent);
  void Configure(const FeedbackParam& param, Action backEvent);
  void Open(Action onOpenEvent) { OpenScreen(0, std::move(onOpenEvent)); }
  void Close(Action onCloseEvent) { CloseScreen(std::move(onCloseEvent)); }
};
