#pragma once
// The shared flexible dialog of a scene: composed at run time from pooled elements, sized to
// what was requested, with a row of bottom buttons and a close button.
//
// The window keeps its real state: an open request on an open window recomposes it in place,
// a close on a closed window only runs its callback, and requests that arrive while an
// animation runs wait for it and then run in order.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "ui/FlexibleCore.h"
#include "ui/WindowAnimation.h"

struct FlexibleTextSettings {
  std::string message;
  TextSettings textSettings;
  FlexibleTextSettings() = default;
  explicit FlexibleTextSettings(std::string nMessage) : message(std::move(nMessage)) {}
  FlexibleTextSettings(std::string nMessage, TextSettings t)
      : message(std::move(nMessage)), textSettings(t) {}
  explicit FlexibleTextSettings(TextSettings t) : textSettings(t) {}
  const std::string& Message() const { return message; }
  const TextSettings& GetTextSettings() const { return textSettings; }
};

class FlexibleText : public BaseFlexibleElement, public IFlexibleElement<FlexibleTextSettings> {
 public:
  engine::Ref<engine::Text> text;
  TextSettings textSettings;
  FlexibleTextSettings Settings;

  void Configure(const FlexibleTextSettings& s) override;
  void ConfigureText(const TextSettings& t);
  void OverrideText(const std::string& message);
  std::string GetText() const { return text ? text->text() : std::string(); }
  void Clear() override;
};

struct FlexibleInputSettings;
using FinishInputAction = std::function<void(const std::string&, const FlexibleInputSettings&)>;

struct FlexibleInputSettings {
  std::string tittle;
  int minCharacter = 0;
  int maxCharacter = 0;
  std::string defaultValue;
  FinishInputAction onFinishInput;
  // Shown dimmed in the empty field (never as its text); none when empty.
  std::string hint;
  FlexibleInputSettings() = default;
  FlexibleInputSettings(std::string t, int mn, int mx, std::string def, FinishInputAction f)
      : tittle(std::move(t)),
        minCharacter(mn),
        maxCharacter(mx),
        defaultValue(std::move(def)),
        onFinishInput(std::move(f)) {}
  const std::string& Tittle() const { return tittle; }
  int MinCharacter() const { return minCharacter; }
  int MaxCharacter() const { return maxCharacter; }
  const std::string& DefaultValue() const { return defaultValue; }
  const FinishInputAction& OnFinishInput() const { return onFinishInput; }
};

// An input row: a label, the field and its confirm button. Only a confirmation finishes the
// input (Enter in the field, or the button); leaving the field or closing the window does not.
class FlexibleInput : public BaseFlexibleElement, public IFlexibleElement<FlexibleInputSettings> {
 public:
  engine::Ref<engine::Text> tittle_text;
  engine::Ref<engine::InputField> inputField;
  engine::Ref<engine::Button> confirmButton;
  FinishInputAction onFinishInput;
  FlexibleInputSettings settings;

  void Configure(const FlexibleInputSettings& d) override;
  // The confirmation: the field's submit or the confirm button.
  void OnFinish();
  void Clear() override;
};

class FlexibleLayoutButton;

struct FlexibleButtonData {
  std::string tittle;
  Action onClickEvent;
  bool buttonState = true;
  engine::Ref<FlexibleLayoutButton> Component;
  FlexibleButtonData() = default;
  FlexibleButtonData(std::string t, Action a, bool state)
      : tittle(std::move(t)), onClickEvent(std::move(a)), buttonState(state) {}
};

class FlexibleLayoutButton : public engine::Component {
 public:
  engine::Ref<engine::Text> tittle_text;
  engine::Ref<engine::Image> button_image;
  engine::Ref<engine::GameObject> objectReference;
  engine::Ref<engine::Button> button_component;
  Action onClick;
  bool Enabled = false;

  void Configure(FlexibleButtonData& d);
  void Configure(const std::string& caption, Action click);
  void EnableButton(bool b);
  void Reset();
  void Clear() {}
  void OnClick();
};

class FlexibleWindowUI : public engine::Component {
 public:
  engine::Ref<engine::Text> tittle_Text;
  engine::Ref<engine::Button> close_Button;
  void ConfigureTittle(const std::string& t);
  void EnableCloseButton(bool b);
  void Clear();
};

class FlexibleWindow : public BaseFlexibleWindow {
 public:
  static FlexibleWindow* instance();

  engine::Ref<FlexibleText> textComponent;
  std::vector<Action> OverrideEvents;
  engine::Ref<engine::Button> closeButton;
  float scrollWidthOffset = 40;
  float scrollHeightOffset = 40;
  float scrollHeightMargin = 40;
  engine::Vector2 backgroundOffset{};
  bool useHeightLimit = false;
  float heightLimit = 200;
  ScrollProperty horizontalButtonProperty;
  std::string horizontalButton;  // template path of a bottom-row button
  std::vector<engine::Ref<FlexibleLayoutButton>> horizontalButtonData;
  engine::Vector2 horizontalButtonPropertyOffset{};
  Action onCloseEvent;
  engine::Ref<WindowAnimation> _animationMotor;
  WindowParam animationParam;

  bool Openned() const { return openned_; }
  bool OnAnimation() const { return onAnimation_; }

  void Awake() override;
  void OnDestroy() override;

  void Clear();
  void Configure(float width);
  void ConfigureFlexibleButton(std::vector<FlexibleButtonData>& data);
  void ConfigureFlexibleButton(std::vector<FlexibleButtonData>&& data) {
    ConfigureFlexibleButton(data);
  }
  void ConfigureCloseButton(Action action);
  void ExternalOpen(Action then);
  void ExternalClose(Action then);
  void Close(Action then);
  void RequestNotice(const std::string& tittle, const std::string& message, Action onClose,
                     Action onOpenWindow);
  void OnRequestNotice(const std::string& tittle, const std::string& message, Action onClose,
                       Action onOpenWindow);
  void RequestInput(const std::string& tittle, const std::string& message,
                    const FlexibleInputSettings& inputSettings, Action OnInputClose,
                    Action onWindowOpen);
  // Turns the open notice into its result. Without a close action the close button closes
  // the window, so a result is never left without a way out.
  void OverrideNotice(const std::string& message, Action onClose);
  // Turns the open window, whatever it shows, into a notice without a close button, at once
  // and without closing it. False (and nothing done) while the window is closed or moving.
  bool ReplaceWithNotice(const std::string& tittle, const std::string& message);
  void OnNetworkRequest(Action onOpenWindowEvent);
  void OnDisconnect(Action onClose);
  void OverrideOffset(float x, float y) { backgroundOffset = {x, y}; }
  void OverrideLimit(bool useLimit, float limit);
  void InsertOverrideEvent(const std::vector<Action>& list);
  void UpdateOnInserElement();
  void InputClose();
  void ClearFlexibleButtonData();

 private:
  struct Pending {
    bool open;
    Action then;
  };
  void AnimationEnded(Action then);
  void RunQueued();
  void ConfigureScrollButtonRect();
  void DoDisconnectWindow(Action onClose);
  void Notice(const std::string& tittle, const std::string& message, Action closeAction,
              Action onOpenWindow);
  void FillNotice(const std::string& tittle, const std::string& message, Action closeAction);
  bool openned_ = false;
  bool onAnimation_ = false;
  std::deque<Pending> queue_;
};

// A flexible window without animation or bottom row.
class FlexibleWindowEvent : public BaseFlexibleWindow {
 public:
  engine::Ref<engine::RectTransform> rootScreen;
  float defaultBackgroundWidth = 62;
  float defaultBackgroundHeight = 40;
  float backgroundWidth = 62;
  float backgroundHeight = 86;
  float scrollWidthOffset = 24;
  float scrollHeightOffset = 40;
  bool useHeightLimit = false;
  const float baseScreenHeight = 164.3f;

  void ConfigureWidth();
  void ConfigureHeight(float elementHeight);
  void Clear() { ClearFlexibleData(); }
  void ResetWidth();
  void ResetHeight();
  void Reset();

 private:
  float RootHeight() const;
};
