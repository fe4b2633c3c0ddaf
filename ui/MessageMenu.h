#pragma once
// The message dialog and the error dialog: a text, an optional icon, a confirm button and a
// back button wired to the caller's actions. Neither closes itself on a press unless the
// operation says so.
//
// Every opening starts from a clean state for what it does not configure itself: the confirm
// button is left empty (no action, no caption, not interactable) and the back button usable
// and shown, so that one caller's buttons never leak into the next caller's dialog.
//
// The message dialog tells what was set for which opening whatever the order of the calls and
// whichever path opens or closes it (its own Open and Close or the screen base's): a setting
// made while the dialog is closed is for its next opening; one made while it is open is for the
// opening on screen, and goes on into an Open that replaces it without a close, but ends with a
// close.
#include <optional>
#include <string>

#include "data/Feedback.h"
#include "data/LanguageRecords.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "ui/MenuAnimation.h"

class SelectionMenu;

struct MessageConfiguration {
  Action confirmEvent;
  Action backEvent;
  MessageConfiguration() = default;
  MessageConfiguration(Action confirm, Action back)
      : confirmEvent(std::move(confirm)), backEvent(std::move(back)) {}
  const Action& ConfirmEvent() const { return confirmEvent; }
  const Action& BackEvent() const { return backEvent; }
};

class MessageMenuUI : public engine::Component {
 public:
  engine::Ref<engine::Text> messageText;
  engine::Ref<engine::Button> backButton;
  engine::Ref<engine::Button> confirmButton;
  engine::Ref<engine::Text> confirmText;
  engine::Ref<engine::Text> backText;  // the back button's caption, in the current language
  engine::Ref<engine::Image> iconImage;
  engine::Ref<engine::Text> iconDescription;

  engine::Button* BackButton() const { return backButton.Get(); }
  engine::Button* ConfirmButton() const { return confirmButton.Get(); }

  void ConfigureMessage(const std::string& message);
  void ConfigureButton(engine::Button* button, Action action);
  void ConfigureButton(engine::Button* button, bool isInteractable);
  void ConfigureImage(SpritePtr icon, const std::string& description);
  void ConfigureConfirmButtonText(const std::string& text);
  void ResetImage();
  void BlockButtons(bool arg);
  void HideButtons(bool arg);
  void ClearButton(engine::Button* button);
};

class MessageMenu : public MenuCharacterUpgrade {
 public:
  engine::Ref<MessageMenuUI> _ui;
  int lastId = 0;

  // The message label takes markup: text from outside must be escaped by the caller
  // (EscapeRichText) where it builds the message.
  void Configure(const FeedbackParam& message, const MessageConfiguration& configuration);
  void Configure(const std::string& message, const MessageConfiguration& configuration);
  void Configure(const MultipleString& message, const MessageConfiguration& configuration);
  // Wires both buttons (an empty action leaves one dead) and shows them.
  void Configure(const MessageConfiguration& configuration);
  void ConfigureButtonTittle(const std::string& message);
  void ConfigureTittle(const std::string& /*tittle*/) {}
  void ConfigureButtons(bool arg);
  void BlockButtons(bool arg);
  void HideButtons(bool arg);
  void SetImage(SpritePtr icon, const std::string& description);
  void ResetImage();
  // Opens screen 0; an opening that no Configure prepared gets both buttons empty, one that
  // set no image shows none, and one that did not hide the buttons shows them.
  void Open(Action onOpenEvent);
  void Close(Action onCloseEvent);
  // Shows text with one button that closes the dialog and then runs afterClose; the dialog
  // opens once cover (a selection dialog in its place) has closed, or at once without one.
  void ShowInPlaceOf(SelectionMenu* cover, const std::string& text, Action afterClose);

 protected:
  void OnOpenRequest() override;
  void OnCloseRequest() override;

 private:
  // Which opening a setting was made for.
  enum class SetFor { Nothing, ThisOpening, NextOpening };
  SetFor Now() const { return open_ ? SetFor::ThisOpening : SetFor::NextOpening; }
  bool open_ = false;
  SetFor configured_ = SetFor::Nothing;
  SetFor imageSet_ = SetFor::Nothing;
  SetFor buttonsShownSet_ = SetFor::Nothing;
};

struct ButtonOptions {
  std::string tittle;
  Action action;
  ButtonOptions() = default;
  ButtonOptions(std::string nTittle, Action nAction)
      : tittle(std::move(nTittle)), action(std::move(nAction)) {}
};

struct ButtonProperty {
  std::string Tittle;
  Action Action_;
  ButtonProperty() = default;
  ButtonProperty(std::string tittle, Action action)
      : Tittle(std::move(tittle)), Action_(std::move(action)) {}
};

struct ErrorOptions {
  SpritePtr Icon;
  std::optional<ButtonOptions> confirmOptions;
  bool blockBackButton = false;
  ErrorOptions() = default;
  ErrorOptions(SpritePtr nIcon, bool nBlockBackButton, std::optional<ButtonOptions> nConfirmOptions)
      : Icon(std::move(nIcon)),
        confirmOptions(std::move(nConfirmOptions)),
        blockBackButton(nBlockBackButton) {}
};

class ErrorUI : public engine::Component {
 public:
  engine::Ref<engine::Text> errorText;
  engine::Ref<engine::Image> iconImage;
  engine::Ref<engine::Button> backButton;
  engine::Ref<engine::Button> confirmButton;
  engine::Ref<engine::Text> confirmButtonText;
  engine::Ref<engine::Text> backButtonText;  // the back button's caption, in the current language

  // Icon, confirm button and back-button block from the options; without options the icon
  // is hidden and the confirm button left empty.
  void Configure(const std::optional<ErrorOptions>& options);
  void UpdateButtonEvent(Action action);
  void UpdateFeedback(const std::string& errorMessage);
  void ConfigureConfirmButton(const std::optional<ButtonOptions>& options);
  void ConfigureButton(const ButtonOptions& options);
  void ConfigureConfirmButton(const std::optional<ButtonProperty>& property);
  void ConfigureBackButton(Action action);
  static void ChangeButtonEvent(engine::Button* button, Action action);
  void BlockButtons(bool active);
  void HideButtons(bool active);
  void ResetIcon();
};

class ErrorMenu : public MenuCharacterUpgrade {
 public:
  engine::Ref<ErrorUI> _ui;
  ::Feedback feedback;
  const ::Feedback& GetFeedbackCatalogue() const { return feedback; }

  void OnError(MenuAnimationParams fromMenu, int fromMenuIndex, const FeedbackData& data,
               MenuAnimationParams alternativeMenu, const std::optional<ErrorOptions>& options);
  void OnError(MenuAnimationParams fromMenu, int fromMenuIndex, const std::string& message,
               MenuAnimationParams alternativeMenu, const std::optional<ErrorOptions>& options);
  void OnError(const FeedbackData& data, const MenuParam& from,
               const std::optional<ButtonOptions>& confirmOptions,
               const std::optional<ButtonOptions>& backOptions);
  void OnError(const FeedbackData& data, const MenuParam& from, const MenuParam& to);
  void FeedbackAndClose(const FeedbackData& data, const MenuParam& from, Action OnCloseEvent,
                        const std::optional<ButtonOptions>& confirmOptions);
  void FeedbackAndClose(const std::string& message, const MenuParam& from, Action OnCloseEvent,
                        const std::optional<ButtonOptions>& confirmOptions);
  void FeedbackAndClose(const MultipleString& message, Action closeEvent);
  void ErrorAndClose(MenuAnimationParams fromMenu, const FeedbackData& data,
                     const std::optional<ErrorOptions>& options);
  void ErrorAndClose(MenuAnimationParams fromMenu, const std::string& message,
                     const std::optional<ErrorOptions>& options);
  // Back runs backEvent; without one it closes the dialog.
  void ConfirmFeedback(const FeedbackData& data, const std::optional<ButtonOptions>& confirmOptions,
                       Action backEvent);
  void Open(const FeedbackData& data, const std::optional<ButtonProperty>& confirmProperty,
            Action backProperty);
  void Open(const std::string& message, const std::optional<ButtonProperty>& confirmProperty,
            Action backProperty);
  void OpenError(Action action, const FeedbackData& data);
  void OpenError(const FeedbackData& data);
  void ChangeToScreen(const MenuParam& to);
  void Close(Action closeEvent);
  void BlockButtons(bool active);
  void HideButtons(bool active);

 private:
  std::string Text(const FeedbackData& data) const;
  // The clean start of every opening: the text, the back button usable and shown, the
  // confirm button empty.
  void Prepare(const std::string& message);
  Action CloseAction();
  Action ReturnTo(MenuAnimationParams menu, int index);
};
