/*
 * Entries reach the screen along two paths. BaseAssortment keeps a list and has its
 * BaseAssortmentUI make and fill one AssortmentSlot per entry; ChoiceMotor copies a page of ISlot
 * entries into the ChoiceSlot cells it was given. Both hold bare pointers, so the owner must keep
 * the entries alive while they are in use. AssortmentMenu and ChoiceMenu build on these with a
 * title, an animation and close or apply callbacks.
 */
#pragma once
// Slot-list menus and small widgets: the assortment list (one slot per entry, reporting the
// chosen index), the paged choice grid, a captioned button, the web link opener, a fill bar
// and an empty marker component.
#include <functional>
#include <string>
#include <vector>

#include "data/Values.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "ui/MenuAnimation.h"

class IAssortmentData {
 public:
  virtual ~IAssortmentData() = default;
  virtual std::string Name() const = 0;
  // Returns a reference, so an implementation has to hand out a path it stores, not a temporary.
  virtual const ResourcePath& GetResourcePath() const = 0;
};

class AssortmentData : public IAssortmentData {
 public:
  std::string name;
  std::string description;
  ResourcePath resourcePath;
  std::string Name() const override { return name; }
  const std::string& Description() const { return description; }
  const ResourcePath& GetResourcePath() const override { return resourcePath; }
};

class AssortmentSlot : public engine::Component {
 public:
  // The picture and the text are tested before use, so a template may lack either.
  struct UI {
    engine::Ref<engine::Image> Icon_image;
    engine::Ref<engine::Text> Description_text;
    engine::Ref<engine::Button> Button;
  };
  std::function<void(int)> onClickEvent;
  UI _ui;
  // Passed to onClickEvent on a click; the view sets it to the slot's place in slotData.
  int index = 0;

  // A picture that could not be loaded leaves the slot without one (transparent).
  void Configure(const IAssortmentData& data, SpritePtr icon, bool enableButton);
  void Configure(std::function<void(int)> click) { onClickEvent = std::move(click); }
  void Configure(int nIndex) { index = nIndex; }
  void Reset();
  void OnButtonEvent();
};

class BaseAssortmentUI : public engine::Component {
 public:
  // Grows to the longest list shown so far; its size also counts as the page size in SelectSlot.
  std::vector<engine::Ref<AssortmentSlot>> slotData;
  std::string scrollElement;  // slot template path
  // New slots go under this object, or under the view itself when it is empty.
  engine::Ref<engine::GameObject> parent;
  // Decides whether filled slots are shown at all; BaseAssortment sets it from the presence of a
  // select callback.
  bool EnableButton = false;
  void Configure(const std::vector<const IAssortmentData*>& data, std::function<void(int)> click);
};

class BaseAssortment : public engine::Component {
 public:
  engine::Ref<BaseAssortmentUI> _ui;
  // Page number counted from 1; SelectSlot adds (index - 1) times the slot count to the clicked
  // id.
  int index = 1;
  // Not owned.
  std::vector<const IAssortmentData*> data;
  std::function<void(int)> onSelectEvent;
  int totalDataCount = 0;

  void Configure(std::vector<const IAssortmentData*> nData, std::function<void(int)> nOnSelect);
  void SelectSlot(int id);
  // Back to the first page.
  void Reset() { index = 1; }
};

class AssortmentMenu : public BaseAssortment {
 public:
  engine::Ref<engine::Text> tittle_text;
  engine::Ref<MenuCharacterUpgrade> _animation;
  MenuAnimationParams animationParam;
  Action onCloseEvent;
  const MenuAnimationParams& MenuAnimationParam() const { return animationParam; }
  // This overload would hide the list-filling one of the base class, which is why the using
  // declaration below is needed.
  void Configure(const std::string& tittle, Action nOnClose);
  using BaseAssortment::Configure;
  void OverrideTittle(const std::string& tittle);
  void Open(Action onEvent);
  void Close(Action onEvent);
  void InputClose();
};

// With a null icon the grid falls back to its common enabled picture.
class BaseChoiceObject : public ISlot {
 public:
  SpritePtr icon;
  std::string description;
  SpritePtr Icon() const override { return icon; }
  std::string Description() const override { return description; }
};

class IChoiceMenuData {
 public:
  virtual ~IChoiceMenuData() = default;
  virtual Action OnClose() const = 0;
  virtual Action OnApply() const = 0;
};

// Built without arguments it holds two empty actions, and ChoiceMenu then turns both of its
// buttons off.
class ChoiceMenuData : public IChoiceMenuData {
 public:
  Action onClose, onApply;
  ChoiceMenuData() = default;
  ChoiceMenuData(Action close, Action apply)
      : onClose(std::move(close)), onApply(std::move(apply)) {}
  Action OnClose() const override { return onClose; }
  Action OnApply() const override { return onApply; }
};

class ChoiceSlot : public engine::Component {
 public:
  // When set, Enable and Disable leave the slot's own background picture untouched.
  bool ignoreBackground = false;
  engine::Ref<engine::Image> background, icon;
  engine::Ref<engine::Text> description;
  engine::Ref<engine::Button> button;
  // True while the cell is enabled for an entry; guards Enable against running twice and keeps
  // empty cells from being switched on.
  bool initialized = false;

  void Init(const ISlot& item);
  void UpdateIcon(SpritePtr sprite);
  void UpdateDescription(const std::string& text);
  void Enable(SpritePtr backgroundIcon);
  void Disable(SpritePtr backgroundIcon);
  void Enable(bool flag);
  // Drops the flag only; the old look stays until the next Enable or Disable.
  void Clear() { initialized = false; }
};

class ChoiceMotor : public engine::Component {
 public:
  struct MotorUI {
    // The number of cells is the page size, and an empty reference still takes up one place.
    std::vector<engine::Ref<ChoiceSlot>> slotData;
    SpritePtr enableIcon, disableIcon;
    engine::Ref<engine::Button> changeButton;
  };
  MotorUI ui;
  // Not owned, and read again on each page change, so the entries must outlive the Configure call
  // that passed them.
  std::vector<const ISlot*> data;
  // Page number counted from 1; Configure does not reset it.
  int dataIndex = 1;
  std::function<void(int)> onSelect;
  // Set by Configure to redraw the current page, so calling it before that finds it empty.
  Action onUpdateUI;
  Action onClose, onApply;
  int dataCount = 0;
  bool initialized = false;

  void Configure(std::vector<const ISlot*> nData, std::function<void(int)> nOnSelect);
  void SelectSlot(int id);
  // The argument is ignored; each call moves one page on and wraps to the first.
  void ChangeSlot(bool unused = true);
  void ResetIndex() { dataIndex = 1; }
  void EnableButtons(bool flag);
  void UpdateSingle(const ISlot& item, int index);
  void Apply();
  void Close();

 private:
  void DrawPage();
  int CellCount() const { return int(ui.slotData.size()); }
};

class ChoiceMenu : public ChoiceMotor {
 public:
  struct MenuUI {
    engine::Ref<engine::Text> tittle_text;
    engine::Ref<engine::Button> applyButton, closeButton;
  };
  MenuUI _ui;
  engine::Ref<MenuCharacterUpgrade> _animation;
  MenuAnimationParams windowParam;
  // Separate from the motor's onClose and onApply: the menu's Close() and Apply() run these, while
  // the motor's versions run the others.
  Action menuOnClose, menuOnApply;

  void Configure(const IChoiceMenuData& d);
  using ChoiceMotor::Configure;
  void OverrideApplyEvent(Action action);
  void ConfigureTittle(const std::string& tittle);
  void EnableApplyButton(bool b);
  void Feedback(const std::string& /*message*/) {}
  void Open(Action onOpen);
  // Plays the closing animation, whereas Close() without an argument merely runs menuOnClose and
  // moves nothing.
  void Close(Action onClose);
  void Apply();
  void Close();
};

class BasicButton : public engine::Component {
 public:
  engine::Ref<engine::Button> button;
  engine::Ref<engine::Text> buttonText;
  engine::Ref<engine::GameObject> gameObj;
  void Configure(const std::string& message, Action clickEvent);
  void Enable(bool b);
};

// Opens a web address in the browser through the platform's page opener (an argument list,
// http and https only), never through a shell.
class LinkManager : public engine::Component {
 public:
  bool OpenUrl(const std::string& url);
};

class SliderComponent : public engine::Component {
 public:
  engine::Ref<engine::Image> mask;
  void UpdateValue(float value);
};

class Check : public engine::Component {};
