/*
 * Fills and runs a message dialog and an error dialog, each split into a view that writes texts,
 * icons and buttons and a menu that decides what they hold and requests the opening and closing.
 * The message dialog is configured first and opened later, so it marks which settings were made
 * for the coming opening and resets the rest when it opens. The error dialog does both in one
 * call: Prepare clears the view, the opening is requested, then the buttons are wired for that
 * case.
 */
#include "ui/MessageMenu.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "ui/SelectionMenu.h"
#include "ui/UiSupport.h"

using engine::Button;

// ---- message dialog view

void MessageMenuUI::ConfigureMessage(const std::string& message) {
  if (messageText) messageText->SetText(Hooks().Translate(message));
}

void MessageMenuUI::ConfigureButton(Button* button, Action action) {
  WireButton(button, std::move(action));
}

void MessageMenuUI::ConfigureButton(Button* button, bool isInteractable) {
  if (button) button->SetInteractable(isInteractable);
}

// The description is set as given, unlike the message and confirm texts, which go through
// Translate. The colour goes back to white because ResetImage leaves it at alpha 0.
void MessageMenuUI::ConfigureImage(SpritePtr icon, const std::string& description) {
  if (iconImage) {
    SetSprite(iconImage.Get(), std::move(icon));
    iconImage->color = engine::Color::White();
  }
  if (iconDescription) iconDescription->SetText(description);
}

void MessageMenuUI::ConfigureConfirmButtonText(const std::string& text) {
  if (confirmText) confirmText->SetText(Hooks().Translate(text));
}

void MessageMenuUI::ResetImage() {
  if (!iconImage) return;
  iconImage->color = engine::Color{1, 1, 1, 0};
  if (iconDescription) iconDescription->SetText("");
}

// The flag is the interactable state: true makes both buttons clickable and false blocks them.
// HideButtons works the same way round, with true showing them.
void MessageMenuUI::BlockButtons(bool arg) {
  ConfigureButton(backButton.Get(), arg);
  ConfigureButton(confirmButton.Get(), arg);
}

void MessageMenuUI::HideButtons(bool arg) {
  SetShown(backButton.Get(), arg);
  SetShown(confirmButton.Get(), arg);
}

void MessageMenuUI::ClearButton(Button* button) {
  if (button) button->onClick.RemoveAllListeners();
}

// ---- message dialog

void MessageMenu::Configure(const FeedbackParam& message,
                            const MessageConfiguration& configuration) {
  Configure(CatalogueText(message), configuration);
}

void MessageMenu::Configure(const std::string& message, const MessageConfiguration& configuration) {
  if (_ui) _ui->ConfigureMessage(message);
  Configure(configuration);
}

void MessageMenu::Configure(const MultipleString& message,
                            const MessageConfiguration& configuration) {
  Configure(CatalogueText(message.value), configuration);
}

// The overloads that take a text end here after setting it. Called directly, this one leaves the
// message text as it was.
void MessageMenu::Configure(const MessageConfiguration& configuration) {
  configured_ = Now();
  // A new configuration is a clean row of buttons: buttons an earlier caller hid show again
  // unless this one hides them after.
  buttonsShownSet_ = SetFor::Nothing;
  if (!_ui) return;
  _ui->ConfigureButton(_ui->ConfirmButton(), configuration.confirmEvent);
  _ui->ConfigureButton(_ui->BackButton(), configuration.backEvent);
  // The language may have changed since the dialog was built (in Options, while the menu stays).
  if (_ui->backText) _ui->backText->SetText(Hooks().Localise("back"));
  // The back key takes the way back, or the only button there is (an "OK" under a notice).
  const bool back = static_cast<bool>(configuration.backEvent);
  if (Button* b = _ui->BackButton()) b->backKey = back;
  // With only a confirm event, back is false and the confirm button takes the key; with neither
  // event, no button does.
  if (Button* b = _ui->ConfirmButton()) b->backKey = !back && configuration.confirmEvent;
  // Goes to the view and not through this class's HideButtons, which would set the mark that was
  // cleared above.
  _ui->HideButtons(true);
}

void MessageMenu::ConfigureButtonTittle(const std::string& message) {
  if (_ui) _ui->ConfigureConfirmButtonText(message);
}

void MessageMenu::ConfigureButtons(bool arg) {
  if (_ui) _ui->BlockButtons(arg);
}

void MessageMenu::BlockButtons(bool arg) {
  if (_ui) _ui->BlockButtons(arg);
}

// The mark keeps OnOpenRequest from showing the buttons again, so a caller can hide them before
// opening. The call must come after Configure, which clears the mark.
void MessageMenu::HideButtons(bool arg) {
  buttonsShownSet_ = Now();
  if (_ui) _ui->HideButtons(arg);
}

void MessageMenu::SetImage(SpritePtr icon, const std::string& description) {
  imageSet_ = Now();
  if (_ui) _ui->ConfigureImage(std::move(icon), description);
}

void MessageMenu::ResetImage() {
  if (_ui) _ui->ResetImage();
}

void MessageMenu::Open(Action onOpenEvent) {
  OpenScreen(0, std::move(onOpenEvent));
}

void MessageMenu::Close(Action onCloseEvent) {
  CloseScreen(std::move(onCloseEvent));
}

// Runs before the controller is asked to open. Whatever was not set for this opening falls back to
// its default: empty buttons, no image, both buttons shown.
void MessageMenu::OnOpenRequest() {
  if (configured_ == SetFor::Nothing) {
    engine::log::Warning("message dialog opened without a configuration; its buttons are empty");
    if (_ui) {
      _ui->ConfigureButton(_ui->ConfirmButton(), nullptr);
      _ui->ConfigureButton(_ui->BackButton(), nullptr);
    }
  }
  if (imageSet_ == SetFor::Nothing) ResetImage();
  if (buttonsShownSet_ == SetFor::Nothing && _ui) _ui->HideButtons(true);
  // The settings are spent on this opening; what is set from now on while it is open is its own.
  configured_ = imageSet_ = buttonsShownSet_ = SetFor::Nothing;
  open_ = true;
}

void MessageMenu::OnCloseRequest() {
  // What was set for the opening that ends here is not carried on; what was set while the
  // dialog was closed waits for the next opening.
  for (SetFor* mark : {&configured_, &imageSet_, &buttonsShownSet_})
    if (*mark == SetFor::ThisOpening) *mark = SetFor::Nothing;
  open_ = false;
}

// The text is configured before the cover is told to close, and the opening is handed to the cover
// as its follow-up. The null back event leaves confirm as the only way out, which also gives it
// the back key.
void MessageMenu::ShowInPlaceOf(SelectionMenu* cover, const std::string& text, Action afterClose) {
  engine::Ref<MessageMenu> self(this);
  Configure(text, MessageConfiguration(
                      [self, afterClose] {
                        if (self) self->Close(afterClose);
                      },
                      nullptr));
  if (!cover) return Open(nullptr);
  cover->Close([self] {
    if (self) self->Open(nullptr);
  });
}

// ---- error dialog view

void ErrorUI::Configure(const std::optional<ErrorOptions>& options) {
  if (!options) {
    ResetIcon();
    ConfigureConfirmButton(std::optional<ButtonOptions>());
    return;
  }
  if (iconImage) {
    if (options->Icon) {
      SetSprite(iconImage.Get(), options->Icon);
      iconImage->color = engine::Color::White();
    } else {
      iconImage->color = engine::Color{1, 1, 1, 0};
    }
  }
  ConfigureConfirmButton(options->confirmOptions);
  // This can only disable the button. Prepare makes it interactable again, so the block does not
  // carry over to the next error.
  if (options->blockBackButton && backButton) backButton->SetInteractable(false);
}

void ErrorUI::ResetIcon() {
  if (iconImage) iconImage->color = engine::Color{1, 1, 1, 0};
}

void ErrorUI::UpdateButtonEvent(Action action) {
  ChangeButtonEvent(backButton.Get(), std::move(action));
}

void ErrorUI::UpdateFeedback(const std::string& errorMessage) {
  if (errorText) errorText->SetText(Hooks().Translate(errorMessage));
}

void ErrorUI::ConfigureConfirmButton(const std::optional<ButtonOptions>& options) {
  if (options) {
    ConfigureButton(*options);
    // Options with a title but no action give a labelled button that cannot be pressed.
    if (confirmButton) confirmButton->SetInteractable(static_cast<bool>(options->action));
  } else {
    ChangeButtonEvent(confirmButton.Get(), nullptr);
    if (confirmButtonText) confirmButtonText->SetText("");
    if (confirmButton) confirmButton->SetInteractable(false);
  }
}

void ErrorUI::ConfigureButton(const ButtonOptions& options) {
  ChangeButtonEvent(confirmButton.Get(), options.action);
  if (confirmButtonText) confirmButtonText->SetText(Hooks().Translate(options.tittle));
}

void ErrorUI::ConfigureConfirmButton(const std::optional<ButtonProperty>& property) {
  if (property)
    ConfigureConfirmButton(
        std::optional<ButtonOptions>(ButtonOptions(property->Tittle, property->Action_)));
  else
    ConfigureConfirmButton(std::optional<ButtonOptions>());
}

void ErrorUI::ConfigureBackButton(Action action) {
  ChangeButtonEvent(backButton.Get(), std::move(action));
}

// Old listeners go before the new one is added, so a dialog reused for several errors runs just
// the latest action. A null action leaves the button without a handler.
void ErrorUI::ChangeButtonEvent(Button* button, Action action) {
  if (!button) return;
  button->onClick.RemoveAllListeners();
  if (action) button->onClick.AddListener(std::move(action));
}

void ErrorUI::BlockButtons(bool active) {
  if (backButton) backButton->SetInteractable(active);
  if (confirmButton) confirmButton->SetInteractable(active);
}

void ErrorUI::HideButtons(bool active) {
  SetShown(backButton.Get(), active);
  SetShown(confirmButton.Get(), active);
}

// ---- error dialog

std::string ErrorMenu::Text(const FeedbackData& data) const {
  // The current language, or the entry's first text when it has none in that language.
  const int language = Hooks().LanguageIndex();
  // For a language index above 0, optionalFeedbacks is searched before data, so a group there
  // takes precedence over one with the same id. The first matching group ends the search, and the
  // code is looked up in that group alone.
  if (language > 0)
    for (const auto& group : feedback.optionalFeedbacks)
      if (group.id == data.id) return CatalogueText(group.GetParam(data.code));
  if (language > 0)
    for (const auto& group : feedback.data)
      if (group.id == data.id) return CatalogueText(group.GetParam(data.code));
  // Reached with a language index of 0 or below, or when neither list holds the id.
  return feedback.GetFeedback(data, 0);
}

// The opening methods below call this first, so that an icon, hidden buttons or a disabled back
// button from the previous error do not carry over. The back button's handler is not touched here,
// so each of them sets it afterwards.
void ErrorMenu::Prepare(const std::string& message) {
  if (!_ui) return;
  _ui->UpdateFeedback(message);
  // The language may have changed since the dialog was built (in Options, while the menu stays).
  if (_ui->backButtonText) _ui->backButtonText->SetText(Hooks().Localise("back"));
  _ui->ResetIcon();
  _ui->HideButtons(true);
  if (_ui->backButton) _ui->backButton->SetInteractable(true);
  // The type is written out because std::nullopt would fit both ConfigureConfirmButton overloads
  // and be ambiguous.
  _ui->ConfigureConfirmButton(std::optional<ButtonOptions>());
}

Action ErrorMenu::CloseAction() {
  engine::Ref<ErrorMenu> self(this);
  return [self] {
    if (self) self->Close(nullptr);
  };
}

// Builds a back action that swaps this dialog for the given screen of menu. The base method is
// named in full because ErrorMenu's own ChangeToScreen hides it.
Action ErrorMenu::ReturnTo(MenuAnimationParams menu, int index) {
  engine::Ref<ErrorMenu> self(this);
  return [self, menu, index] {
    if (self) self->MenuCharacterUpgrade::ChangeToScreen(menu, index);
  };
}

void ErrorMenu::OnError(MenuAnimationParams fromMenu, int fromMenuIndex, const FeedbackData& data,
                        MenuAnimationParams alternativeMenu,
                        const std::optional<ErrorOptions>& options) {
  OnError(std::move(fromMenu), fromMenuIndex, Text(data), std::move(alternativeMenu), options);
}

// Closes fromMenu and opens screen 0 of this dialog; fromMenuIndex matters only for the way back.
// For example, index 2 without an alternative returns to screen 2 of fromMenu, while an
// alternative set is entered at its screen 0.
void ErrorMenu::OnError(MenuAnimationParams fromMenu, int fromMenuIndex, const std::string& message,
                        MenuAnimationParams alternativeMenu,
                        const std::optional<ErrorOptions>& options) {
  Prepare(message);
  ChangeFromScreen(fromMenu, 0);
  if (!_ui) return;
  _ui->Configure(options);
  if (alternativeMenu.IsSet())
    _ui->UpdateButtonEvent(ReturnTo(alternativeMenu, 0));
  else
    _ui->UpdateButtonEvent(ReturnTo(fromMenu, fromMenuIndex));
}

void ErrorMenu::OnError(const FeedbackData& data, const MenuParam& from,
                        const std::optional<ButtonOptions>& confirmOptions,
                        const std::optional<ButtonOptions>& backOptions) {
  Prepare(Text(data));
  ChangeFromScreen(from.AnimationParam, 0);
  if (!_ui) return;
  _ui->ConfigureConfirmButton(confirmOptions);
  // The back options count only when they carry an action, and their title is not used; otherwise
  // back returns to the menu the error came from.
  if (backOptions && backOptions->action)
    _ui->UpdateButtonEvent(backOptions->action);
  else
    _ui->UpdateButtonEvent(ReturnTo(from.AnimationParam, from.Index));
}

void ErrorMenu::OnError(const FeedbackData& data, const MenuParam& from, const MenuParam& to) {
  Prepare(Text(data));
  ChangeFromScreen(from.AnimationParam, from.Index);
  if (!_ui) return;
  if (to.AnimationParam.IsSet())
    _ui->UpdateButtonEvent(ReturnTo(to.AnimationParam, to.Index));
  else
    _ui->UpdateButtonEvent(ReturnTo(from.AnimationParam, from.Index));
}

void ErrorMenu::FeedbackAndClose(const FeedbackData& data, const MenuParam& from,
                                 Action OnCloseEvent,
                                 const std::optional<ButtonOptions>& confirmOptions) {
  FeedbackAndClose(Text(data), from, std::move(OnCloseEvent), confirmOptions);
}

// Back does not return to the set in from, which was closed to make room for the dialog.
// OnCloseEvent decides what follows once the dialog has closed.
void ErrorMenu::FeedbackAndClose(const std::string& message, const MenuParam& from,
                                 Action OnCloseEvent,
                                 const std::optional<ButtonOptions>& confirmOptions) {
  Prepare(message);
  ChangeFromScreen(from.AnimationParam, from.Index);
  if (!_ui) return;
  _ui->ConfigureConfirmButton(confirmOptions);
  engine::Ref<ErrorMenu> self(this);
  _ui->UpdateButtonEvent([self, OnCloseEvent] {
    if (self) self->Close(OnCloseEvent);
  });
}

void ErrorMenu::FeedbackAndClose(const MultipleString& message, Action closeEvent) {
  Prepare(CatalogueText(message.value));
  OpenScreen(0, nullptr);
  if (!_ui) return;
  engine::Ref<ErrorMenu> self(this);
  _ui->UpdateButtonEvent([self, closeEvent] {
    if (self) self->Close(closeEvent);
  });
}

void ErrorMenu::ErrorAndClose(MenuAnimationParams fromMenu, const FeedbackData& data,
                              const std::optional<ErrorOptions>& options) {
  ErrorAndClose(std::move(fromMenu), Text(data), options);
}

void ErrorMenu::ErrorAndClose(MenuAnimationParams fromMenu, const std::string& message,
                              const std::optional<ErrorOptions>& options) {
  Prepare(message);
  ChangeFromScreen(std::move(fromMenu), 0);
  if (!_ui) return;
  _ui->Configure(options);
  engine::Ref<ErrorMenu> self(this);
  _ui->UpdateButtonEvent([self] {
    if (!self) return;
    // Both checks are needed: one for the press and one for the end of the closing, by which time
    // the dialog or its view may be gone. The default options replace the error's own after the
    // closing, not at the press.
    self->Close([self] {
      if (self && self->_ui) self->_ui->Configure(ErrorOptions());
    });
  });
}

void ErrorMenu::ConfirmFeedback(const FeedbackData& data,
                                const std::optional<ButtonOptions>& confirmOptions,
                                Action backEvent) {
  Prepare(Text(data));
  OpenScreen(0, nullptr);
  if (!_ui) return;
  _ui->ConfigureConfirmButton(confirmOptions);
  // A given backEvent replaces the closing instead of adding to it, so that action has to close or
  // leave the dialog itself.
  _ui->UpdateButtonEvent(backEvent ? std::move(backEvent) : CloseAction());
}

void ErrorMenu::Open(const FeedbackData& data, const std::optional<ButtonProperty>& confirmProperty,
                     Action backProperty) {
  Open(Text(data), confirmProperty, std::move(backProperty));
}

void ErrorMenu::Open(const std::string& message,
                     const std::optional<ButtonProperty>& confirmProperty, Action backProperty) {
  Prepare(message);
  OpenScreen(0, nullptr);
  if (!_ui) return;
  _ui->ConfigureConfirmButton(confirmProperty);
  _ui->UpdateButtonEvent(backProperty ? std::move(backProperty) : CloseAction());
}

// The confirm button stays as Prepare left it, without text and not interactable, so the back
// button is the only way on.
void ErrorMenu::OpenError(Action action, const FeedbackData& data) {
  Prepare(Text(data));
  OpenScreen(0, nullptr);
  if (_ui) _ui->UpdateButtonEvent(action ? std::move(action) : CloseAction());
}

void ErrorMenu::OpenError(const FeedbackData& data) {
  OpenError(nullptr, data);
}

void ErrorMenu::ChangeToScreen(const MenuParam& to) {
  MenuCharacterUpgrade::ChangeToScreen(to.AnimationParam, to.Index);
}

void ErrorMenu::Close(Action closeEvent) {
  CloseScreen(std::move(closeEvent));
}

// Passing true makes the buttons interactable, and likewise HideButtons(true) shows them.
void ErrorMenu::BlockButtons(bool active) {
  if (_ui) _ui->BlockButtons(active);
}

void ErrorMenu::HideButtons(bool active) {
  if (_ui) _ui->HideButtons(active);
}
