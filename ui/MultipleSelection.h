/*
 * Declares what callers fill in, the row components that display it and the manager that joins the
 * two. A caller passes the title and the back and confirm actions to ConfigureUI, then supplies
 * button rows as a list through ConfigureData or single rows of any kind through the Create
 * methods. Configurations hold plain values and callbacks, while the rows hold the widgets, so one
 * row can serve many configurations in turn. Open and Close only drive the screen; they neither
 * fill nor clear rows.
 */
#pragma once
// The options dialog: rows of buttons, toggles, value steppers and text inputs in a scroll
// area, pooled per kind, with a title, back, confirm and a change button that pages through
// the button rows.
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "ui/MenuAnimation.h"

// Either action may be empty; its button then gets no listener.
struct MultipleSelectionConfiguration {
  std::string tittle;
  Action backEvent;
  Action confirmEvent;
  MultipleSelectionConfiguration() = default;
  MultipleSelectionConfiguration(std::string t, Action back, Action confirm)
      : tittle(std::move(t)), backEvent(std::move(back)), confirmEvent(std::move(confirm)) {}
};

struct SelectButtonConfiguration {
  std::string tittle;
  Action onClickEvent;
  // Colours the caption, not the button. It is applied on every Configure, so a recycled row does
  // not keep an earlier colour.
  engine::Color color = engine::Color::White();
  SelectButtonConfiguration() = default;
  SelectButtonConfiguration(std::string t, Action click)
      : tittle(std::move(t)), onClickEvent(std::move(click)) {}
  SelectButtonConfiguration(std::string t, Action click, engine::Color c)
      : tittle(std::move(t)), onClickEvent(std::move(click)), color(c) {}
};

struct SelectToggleConfig {
  std::string tittle;
  // Called with the toggle's new state, but not for the first state set by Configure.
  std::function<void(bool)> toggleEvent;
  SelectToggleConfig() = default;
  SelectToggleConfig(std::string t, std::function<void(bool)> e)
      : tittle(std::move(t)), toggleEvent(std::move(e)) {}
};

struct SelectValueConfig {
  Action rightEvent;
  Action leftEvent;
  std::string tittle;
  std::string defaultValue;
  SelectValueConfig() = default;
  // Right comes before left here; both have the same type, so swapped arguments compile without
  // complaint.
  SelectValueConfig(std::string t, std::string def, Action right, Action left)
      : rightEvent(std::move(right)),
        leftEvent(std::move(left)),
        tittle(std::move(t)),
        defaultValue(std::move(def)) {}
};

struct SelectInputProperty {
  std::string tittle;
  // Receives the whole text of the field when OnFinishInput runs, not each change.
  std::function<void(const std::string&)> onInputEvent;
  SelectInputProperty() = default;
  SelectInputProperty(std::string t, std::function<void(const std::string&)> e)
      : tittle(std::move(t)), onInputEvent(std::move(e)) {}
};

// What every row kind shares: its object and whether it is in use.
class SelectRow : public engine::Component {
 public:
  engine::Ref<engine::Text> tittleText;
  // The object that Active shows and hides; FreeRow sets it to the root of the instantiated
  // template.
  engine::Ref<engine::GameObject> obj;
  bool Enable() const { return enable_; }
  void Active(bool on);
  void OnCreate(engine::GameObject* o);

 private:
  // True while a configuration owns the row. Rows placed in a pool beforehand start out free.
  bool enable_ = false;
};

class SelectButton : public SelectRow {
 public:
  Action onClickEvent;
  void Configure(const SelectButtonConfiguration& data);
  void OnClick();
};

class SelectToggle : public SelectRow {
 public:
  engine::Ref<engine::Toggle> toggle;
  // The first state is set without notifying, after the previous owner's listener is gone.
  void Configure(const SelectToggleConfig& config, bool firstState);
};

class SelectValue : public SelectRow {
 public:
  engine::Ref<engine::Text> valueText;
  engine::Ref<engine::Button> rightButton, leftButton;
  void Configure(const SelectValueConfig& config);
  // Changes the shown text only; no event fires.
  void UpdateValue(const std::string& text);
  void ResetButtons();
};

class SelectInput : public SelectRow {
 public:
  engine::Ref<engine::InputField> input;
  // Replaced by each Configure; while it is empty, a finished input is only logged.
  std::function<void(const std::string&)> onInputFinish;
  void Configure(const SelectInputProperty& property);
  void OnFinishInput();
};

class MultipleSelectionUI : public engine::Component {
 public:
  engine::Ref<engine::Text> tittleText;
  engine::Ref<engine::Button> backButton, confirmButton, changeButton;
  void Configure(const MultipleSelectionConfiguration& config);
  // Configure does not touch this state, so a button disabled for one use stays disabled until it
  // is enabled again.
  void EnableConfirmButton(bool b);
  void EnableChangeButton(bool b);
  void ResetButtons();
};

// Owns the pools and the paging state. Pools grow to the largest number of rows of a kind used at
// once and are not shrunk.
class MultipleSelectionManager : public MenuCharacterUpgrade {
 public:
  engine::Ref<MultipleSelectionUI> _ui;
  std::vector<engine::Ref<SelectToggle>> toggleConfigList;
  std::vector<engine::Ref<SelectValue>> valueConfigList;
  std::vector<engine::Ref<SelectInput>> inputList;
  std::vector<engine::Ref<SelectButton>> buttonList;
  std::string selectButton, selectValue, selectToggle, selectInput;  // row template paths
  engine::Ref<engine::ScrollRect> scroll;
  engine::Ref<engine::GameObject> scrollParent;
  // The last code accepted by IsValidParam. It starts at 0, so a first call with 0 returns false
  // and resets nothing.
  int code = 0;
  // Button rows per page. At zero or below ShowPage hides all rows and shows none.
  int maxIndex = 4;
  // Zero-based page, not an entry index: page 1 with 4 rows a page starts at entry 4.
  int dataIndex = 0;
  // The full list behind the pages. Buttons made by a direct CreateButton call are not in it and
  // vanish at the next page change.
  std::vector<SelectButtonConfiguration> _data;

  void Open(Action onOpenEvent);
  void Close(Action onCloseEvent);
  void ConfigureUI(const MultipleSelectionConfiguration& config);
  bool IsValidParam(int nCode);
  void EnableConfirmButton(bool b);
  // Stores the list and shows the current page (the last one when the list is shorter).
  void ConfigureData(std::vector<SelectButtonConfiguration> data);
  void ChangeData();
  SelectButton* CreateButton(const SelectButtonConfiguration& data);
  void CreateToggle(const SelectToggleConfig& config, bool firstState);
  // The returned row is what the stepper's events update. It goes back to the pool at the next
  // reset, so a kept pointer may later show another option.
  SelectValue* CreateValue(const SelectValueConfig& config);
  SelectInput* CreateInput(const SelectInputProperty& property);

 private:
  void ResetAll();
  void ShowPage();
  template <class R>
  R* FreeRow(std::vector<engine::Ref<R>>& pool, const std::string& path);
};
