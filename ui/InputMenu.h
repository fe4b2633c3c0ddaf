#pragma once
// Dialogs for typing a text and for a notice: the animated input screen, the notice window of
// the older login scenes, the on-screen keyboard of the arena chat and a guard that restores
// a text field's value when it is suddenly emptied.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "ui/MenuAnimation.h"

using TextAction = std::function<void(const std::string&)>;

struct InputFeedbackParam {
  std::string tittle;
  std::string description;
  const std::string& Tittle() const { return tittle; }
  const std::string& Description() const { return description; }
};

struct InputFeedbackData {
  int id = 0;
  std::vector<InputFeedbackParam> feedback;  // one per language
  int Id() const { return id; }
  // The texts of translation translateId; null (logged) when there are none.
  const InputFeedbackParam* GetFeedback(int translateId) const;
};

struct InputFeedback {
  std::vector<InputFeedbackData> data;
  // Translation translateId of the first entry with that id; null (logged) when missing.
  const InputFeedbackParam* GetFeedback(int id, int translateId) const;
};

struct InputSettings {
  InputFeedback feedback;
  int minLetters = 0;
  int maxLetters = 0;
  bool blockBackButton = false;
  const InputFeedback& Feedback() const { return feedback; }
  int MinLetters() const { return minLetters; }
  int MaxLetters() const { return maxLetters; }
  bool BlockBackButton() const { return blockBackButton; }
};

class InputMenuUI : public engine::Component {
 public:
  engine::Ref<engine::Text> tittleText;
  engine::Ref<engine::Text> descriptionText;
  engine::Ref<engine::InputField> inputField;
  engine::Ref<engine::Button> confirmButton;
  engine::Ref<engine::Button> backButton;
  engine::Button* ConfirmButton() const { return confirmButton.Get(); }
  engine::InputField* InputField() const { return inputField.Get(); }

  // Field usable and empty, confirm off, back usable.
  void Configure();
  void UpdateFeedback(const InputFeedbackParam* param);
  void UpdateBackButtonEvent(Action action);
  // Confirm locks the dialog first, then hands the text to the caller, so that a caller that
  // answers at once is not locked out afterwards.
  void UpdateConfirmButtonEvent(TextAction confirm, const InputSettings& settings);
  void StartRequest(const InputSettings& settings);
};

class InputMenuManager : public engine::Component {
 public:
  engine::Ref<InputMenuUI> _ui;
  InputSettings settings;
  void Configure(const InputSettings& nSettings);
  // Bound to the field's changes: confirm is usable from minLetters characters on.
  void CheckLetters();
};

class InputMenu : public MenuCharacterUpgrade {
 public:
  engine::Ref<InputMenuUI> _ui;
  engine::Ref<InputMenuManager> _manager;

  void OpenInput(int feedbackId, TextAction confirm, const InputSettings& settings, Action close);
  void RequestInput(int feedbackId, MenuAnimationParams fromMenu, int fromMenuIndex,
                    TextAction confirm, const InputSettings& settings);
  void ResetInput();
  void CloseAndOpen(MenuAnimationParams fromMenu, int fromMenuIndex);
  void Close(Action action);

 private:
  void Prepare(int feedbackId, const InputSettings& settings);
  void Wire(TextAction confirm, const InputSettings& settings);
};

struct CustomInputSettings {
  int maxLetters = 0;
  int minLetters = 0;
  CustomInputSettings() = default;
  CustomInputSettings(int nMax, int nMin) : maxLetters(nMax), minLetters(nMin) {}
};

struct CompleteInputSettings : CustomInputSettings {
  std::string name;
};

class NoticeUI : public engine::Component {};

class NoticeMotor : public engine::Component {
 public:
  struct UI {
    engine::Ref<engine::Text> tittleText;
    engine::Ref<engine::Text> descriptionText;
    engine::Ref<engine::GameObject> iconObject;
    engine::Ref<engine::Image> backgroundImage;
    engine::Ref<engine::Image> iconImage;
    engine::Ref<engine::Text> iconText;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Button> confirmButton;
    engine::Ref<engine::InputField> inputField;
    CustomRectData noticeRect;
    CustomRectData inputRect;
    bool slotInitialized = false;
    bool inputInitialized = false;

    engine::InputField* Input() const { return inputField.Get(); }
    void Configure(const std::string& text);
    void ConfigureTittle(const std::string& text);
    void ConfigureSlot(const ISlot* slot);
    void ShowInputField(bool flag);
    void ConfigureRect(bool flag);
    void UpdateRect(const CustomRectData& data);
    void EnableInputField(bool flag);
    void EnableConfirmButton(bool flag);
    void EnableCloseButton(bool flag);
    void HideCloseButton(bool flag);
    void HideConfirmButton(bool flag);
  };

  UI _ui;
  engine::Ref<MenuCharacterUpgrade> _windowAnimation;
  MenuAnimationParams windowParam;
  CustomInputSettings inputSettings;
  Action onConfirm;
  Action onClose;
  TextAction onFinishInput;
  bool onInput = false;

  void Open(Action action);
  void Close(Action action);
  void Configure(const std::string& description, Action close, Action confirm);
  void ConfigureInput(const std::string& description, const CustomInputSettings& settings,
                      Action close, TextAction finish);
  void ConfigureTittle(const std::string& text);
  void EnableButtons(bool flag);
  void HideButtons(bool flag);
  // Handlers of the window's controls.
  void Confirm();
  void Close();
  void FinishInput();
};

class CustomKeyboard : public engine::Component {
 public:
  std::shared_ptr<engine::TouchKeyboard> keyboard;
  TextAction callback;

  void OpenKeyboard(TextAction action);
  bool IsChatOpened() const { return isChatOpen_; }
  void Update() override;

 private:
  bool isChatOpen_ = false;
  bool running_ = false;
};

class InputFieldFix : public engine::Component {
 public:
  engine::Ref<engine::InputField> input;
  void Start() override;
  void OnDestroy() override;
  void ResetInput();
  const std::string& backUp() const { return backUpString_; }

 private:
  void OnChanged(const std::string& value);
  std::string backUpString_;
  int listener_ = 0;
};
