/*
 * Drives the animated input screen, the notice window, the chat keyboard and a guard on a text
 * field. On the input screen, InputMenu resets the controls and texts, starts the screen change
 * and then wires the confirm action and the letter limits; confirming locks the controls until the
 * screen is reset. NoticeMotor uses one window for both notices and inputs, and its onInput flag
 * decides which callback a confirmation reaches, so the window has to be configured before its
 * handlers are of use. The keyboard is polled each update, while the field guard listens to
 * changes.
 */
#include "ui/InputMenu.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "ui/UiSupport.h"

using engine::Button;

const InputFeedbackParam* InputFeedbackData::GetFeedback(int translateId) const {
  if (translateId < 0 || size_t(translateId) >= feedback.size()) {
    engine::log::Warning(
        engine::log::Cat("input texts ", id, " have no translation ", translateId));
    return nullptr;
  }
  // Points into the feedback list, so it holds only as long as that list is neither changed nor
  // destroyed.
  return &feedback[size_t(translateId)];
}

const InputFeedbackParam* InputFeedback::GetFeedback(int id, int translateId) const {
  // The first entry with the id decides: a later duplicate is not tried, even when the first lacks
  // the translation.
  for (const auto& d : data)
    if (d.id == id) return d.GetFeedback(translateId);
  engine::log::Warning(engine::log::Cat("input texts have no entry ", id));
  return nullptr;
}

// ---- input screen

void InputMenuUI::Configure() {
  if (inputField) {
    inputField->SetInteractable(true);
    // Cleared without a change event, so no handler can turn confirm back on during the reset.
    inputField->SetTextWithoutNotify("");
  }
  if (confirmButton) confirmButton->SetInteractable(false);
  if (backButton) backButton->SetInteractable(true);
}

void InputMenuUI::UpdateFeedback(const InputFeedbackParam* param) {
  // A null param also sets both texts, so those of the previous dialog do not stay.
  if (tittleText) tittleText->SetText(Hooks().Translate(param ? param->tittle : ""));
  if (descriptionText) descriptionText->SetText(Hooks().Translate(param ? param->description : ""));
}

void InputMenuUI::UpdateBackButtonEvent(Action action) {
  if (!backButton) return;
  backButton->onClick.RemoveAllListeners();
  if (action) backButton->onClick.AddListener(std::move(action));
}

void InputMenuUI::UpdateConfirmButtonEvent(TextAction confirm, const InputSettings& settings) {
  if (!confirmButton) return;
  confirmButton->onClick.RemoveAllListeners();
  engine::Ref<InputMenuUI> self(this);
  bool block = settings.blockBackButton;
  confirmButton->onClick.AddListener([self, confirm, block] {
    if (!self) return;
    std::string text = self->inputField ? self->inputField->text() : std::string();
    // StartRequest reads nothing but this flag, so the listener keeps one bool instead of a copy
    // of all the settings and their texts.
    InputSettings lock;
    lock.blockBackButton = block;
    self->StartRequest(lock);
    if (confirm) confirm(text);
  });
}

// The back button stays as it was unless the settings block it. InputMenuUI::Configure is what
// unlocks all three controls again.
void InputMenuUI::StartRequest(const InputSettings& settings) {
  if (inputField) inputField->SetInteractable(false);
  if (confirmButton) confirmButton->SetInteractable(false);
  if (settings.blockBackButton && backButton) backButton->SetInteractable(false);
}

void InputMenuManager::Configure(const InputSettings& nSettings) {
  settings = nSettings;
  if (_ui && _ui->inputField) _ui->inputField->SetCharacterLimit(std::max(settings.maxLetters, 0));
}

void InputMenuManager::CheckLetters() {
  if (!_ui || !_ui->inputField || !_ui->confirmButton) return;
  // Counts characters, not bytes: with minLetters 3, "né" takes three bytes but counts as 2, so
  // confirm stays off. A negative minimum is raised to 0 before the cast, as it would otherwise
  // become a huge number that no text reaches.
  size_t n = engine::utf8::Length(_ui->inputField->text());
  _ui->confirmButton->SetInteractable(n >= size_t(std::max(settings.minLetters, 0)));
}

void InputMenu::Prepare(int feedbackId, const InputSettings& settings) {
  if (!_ui) return;
  _ui->Configure();
  // The current language; texts written in fewer languages show their first.
  const int language = Hooks().LanguageIndex();
  // The same first-match search as InputFeedback::GetFeedback, so the entry checked here is the
  // one the fallback uses.
  const InputFeedbackData* entry = nullptr;
  for (const auto& d : settings.feedback.data)
    if (d.id == feedbackId) {
      entry = &d;
      break;
    }
  // With two texts, language 1 shows the second, while language 5 falls back to translation 0.
  // Checking the range here keeps that ordinary fallback from logging a warning; GetFeedback logs
  // only when the entry is missing or has no texts.
  const bool inLanguage = entry && language > 0 && size_t(language) < entry->feedback.size();
  _ui->UpdateFeedback(inLanguage ? &entry->feedback[language]
                                 : settings.feedback.GetFeedback(feedbackId, 0));
}

void InputMenu::Wire(TextAction confirm, const InputSettings& settings) {
  if (_ui) _ui->UpdateConfirmButtonEvent(std::move(confirm), settings);
  if (_manager) _manager->Configure(settings);
}

void InputMenu::OpenInput(int feedbackId, TextAction confirm, const InputSettings& settings,
                          Action close) {
  Prepare(feedbackId, settings);
  OpenScreen(0, nullptr);
  Wire(std::move(confirm), settings);
  if (!_ui) return;
  // Without a close action from the caller, the back button closes the screen itself, so the
  // player can still leave.
  if (!close) {
    engine::Ref<InputMenu> self(this);
    close = [self] {
      if (self) self->Close(nullptr);
    };
  }
  _ui->UpdateBackButtonEvent(std::move(close));
}

void InputMenu::RequestInput(int feedbackId, MenuAnimationParams fromMenu, int fromMenuIndex,
                             TextAction confirm, const InputSettings& settings) {
  Prepare(feedbackId, settings);
  ChangeFromScreen(fromMenu, 0);
  engine::Ref<InputMenu> self(this);
  if (_ui)
    _ui->UpdateBackButtonEvent([self, fromMenu, fromMenuIndex] {
      if (self) self->CloseAndOpen(fromMenu, fromMenuIndex);
    });
  Wire(std::move(confirm), settings);
}

// Lifts the lock left by a confirmation, for another try. The typed text is cleared, but the
// captions, limits and listeners stay.
void InputMenu::ResetInput() {
  if (_ui) _ui->Configure();
}

void InputMenu::CloseAndOpen(MenuAnimationParams fromMenu, int fromMenuIndex) {
  ChangeToScreen(std::move(fromMenu), fromMenuIndex);
}

void InputMenu::Close(Action action) {
  CloseScreen(std::move(action));
}

// ---- notice window

void NoticeMotor::UI::Configure(const std::string& text) {
  // Takes away the icon or input field left by the previous use, so a caller that wants either
  // must show it after this call.
  if (slotInitialized) ConfigureSlot(nullptr);
  if (inputInitialized) ShowInputField(false);
  if (descriptionText) descriptionText->SetText(Hooks().Translate(text));
}

void NoticeMotor::UI::ConfigureTittle(const std::string& text) {
  if (tittleText) tittleText->SetText(Hooks().Translate(text));
}

void NoticeMotor::UI::ConfigureSlot(const ISlot* slot) {
  SetShown(iconObject.Get(), slot != nullptr);
  slotInitialized = slot != nullptr;
  if (!slot) return;
  if (iconText) iconText->SetText(Hooks().Translate(slot->Description()));
  if (iconImage) {
    // A slot without a picture shows no white block.
    iconImage->color = slot->Icon() ? engine::Color::White() : engine::Color{1, 1, 1, 0};
    SetSprite(iconImage.Get(), slot->Icon());
  }
}

// The flag is remembered so that the next Configure knows to hide the field, and the background
// changes to the matching rectangle.
void NoticeMotor::UI::ShowInputField(bool flag) {
  inputInitialized = flag;
  SetShown(inputField.Get(), flag);
  ConfigureRect(flag);
}

void NoticeMotor::UI::ConfigureRect(bool flag) {
  UpdateRect(flag ? inputRect : noticeRect);
}

void NoticeMotor::UI::UpdateRect(const CustomRectData& data) {
  if (!backgroundImage) return;
  engine::RectTransform* r = backgroundImage->rectTransform();
  r->SetAnchoredPosition(data.pos);
  r->SetSizeDelta(data.sizeDelta);
}

void NoticeMotor::UI::EnableInputField(bool flag) {
  if (inputField) inputField->SetInteractable(flag);
}

void NoticeMotor::UI::EnableConfirmButton(bool flag) {
  if (confirmButton) confirmButton->SetInteractable(flag);
}

void NoticeMotor::UI::EnableCloseButton(bool flag) {
  if (closeButton) closeButton->SetInteractable(flag);
}

// The flag is the shown state: true shows the button and false hides it. HideConfirmButton and
// HideButtons read it the same way.
void NoticeMotor::UI::HideCloseButton(bool flag) {
  SetShown(closeButton.Get(), flag);
}

void NoticeMotor::UI::HideConfirmButton(bool flag) {
  SetShown(confirmButton.Get(), flag);
}

void NoticeMotor::Open(Action action) {
  if (_windowAnimation) _windowAnimation->ExternalOpen(windowParam, std::move(action));
}

void NoticeMotor::Close(Action action) {
  if (_windowAnimation) _windowAnimation->ExternalClose(windowParam, std::move(action));
}

void NoticeMotor::Configure(const std::string& description, Action close, Action confirm) {
  onInput = false;
  onClose = std::move(close);
  onConfirm = std::move(confirm);
  // A button without an action cannot be pressed.
  _ui.EnableCloseButton(static_cast<bool>(onClose));
  _ui.EnableConfirmButton(static_cast<bool>(onConfirm));
  _ui.Configure(description);
}

void NoticeMotor::ConfigureInput(const std::string& description,
                                 const CustomInputSettings& settings, Action close,
                                 TextAction finish) {
  onInput = true;
  inputSettings = settings;
  onClose = std::move(close);
  onFinishInput = std::move(finish);
  if (auto* f = _ui.Input()) {
    f->SetTextWithoutNotify("");
    f->SetCharacterLimit(std::max(settings.maxLetters, 0));
  }
  _ui.EnableCloseButton(static_cast<bool>(onClose));
  // Confirm stays off until FinishInput finds a length within the limits.
  _ui.EnableConfirmButton(false);
  // Must come before ShowInputField: it hides a field still shown from an earlier input, and would
  // undo the next line if the two were swapped.
  _ui.Configure(description);
  _ui.ShowInputField(true);
  _ui.EnableInputField(true);
}

void NoticeMotor::ConfigureTittle(const std::string& text) {
  _ui.ConfigureTittle(text);
}

void NoticeMotor::EnableButtons(bool flag) {
  _ui.EnableCloseButton(flag);
  _ui.EnableConfirmButton(flag);
}

void NoticeMotor::HideButtons(bool flag) {
  _ui.HideCloseButton(flag);
  _ui.HideConfirmButton(flag);
}

void NoticeMotor::Confirm() {
  if (onInput) {
    // Locking comes before the callback, so a handler that calls ConfigureInput at once keeps the
    // controls it has just enabled.
    _ui.EnableInputField(false);
    EnableButtons(false);
    std::string text = _ui.Input() ? _ui.Input()->text() : std::string();
    if (onFinishInput) onFinishInput(text);
  } else if (onConfirm) {
    onConfirm();
  }
}

void NoticeMotor::Close() {
  if (onClose) onClose();
}

// Both ends of the range count: with limits 3 and 8, five characters enable confirm and nine
// disable it. A missing field counts as 0 characters, and negative limits as 0.
void NoticeMotor::FinishInput() {
  size_t n = _ui.Input() ? engine::utf8::Length(_ui.Input()->text()) : 0;
  bool ok = n >= size_t(std::max(inputSettings.minLetters, 0)) &&
            n <= size_t(std::max(inputSettings.maxLetters, 0));
  _ui.EnableConfirmButton(ok);
}

// ---- on-screen keyboard

void CustomKeyboard::OpenKeyboard(TextAction action) {
  callback = std::move(action);
  keyboard = gameObject()->world().Service<engine::Input>().OpenKeyboard("");
  isChatOpen_ = true;
  running_ = true;
}

void CustomKeyboard::Update() {
  // Cleared once the keyboard is gone, so its text is delivered a single time and later updates do
  // nothing.
  if (!running_) return;
  if (keyboard && keyboard->visible()) return;
  // The keyboard went away: with done its text is delivered; dismissed (or never there) the
  // chat closes without a text.
  if (keyboard && keyboard->done() && callback) callback(keyboard->text());
  isChatOpen_ = false;
  running_ = false;
}

// ---- text field guard

void InputFieldFix::Start() {
  // A nonzero listener_ means already subscribed, so starting again does not add a second
  // listener.
  if (!input || listener_) return;
  engine::Ref<InputFieldFix> self(this);
  listener_ = input->onValueChanged.AddListener([self](const std::string& v) {
    if (self) self->OnChanged(v);
  });
}

void InputFieldFix::OnDestroy() {
  if (input && listener_) input->onValueChanged.RemoveListener(listener_);
  listener_ = 0;
}

void InputFieldFix::OnChanged(const std::string& value) {
  // Losing several characters at once is undone, while deleting the last one is accepted: "hello"
  // to "" brings back "hello", but "h" to "" stays empty and becomes the new backup.
  if (value.empty() && engine::utf8::Length(backUpString_) > 1) {
    // A local copy, because setting the text can raise the change event, which assigns
    // backUpString_ during the call. The restored value is not empty, so that nested call just
    // stores it.
    std::string restore = backUpString_;
    if (input) input->SetText(restore);
    return;
  }
  backUpString_ = value;
}

void InputFieldFix::ResetInput() {
  // The backup goes too; otherwise the next empty value reported by the field would bring the old
  // text back.
  backUpString_.clear();
  if (input) input->SetTextWithoutNotify("");
}
