/*
 * Edits a one-line text from typed characters, edit keys or an on-screen keyboard. Text that is
 * set or typed passes through Filtered and then Change, which stores it, brings the keyboard, text
 * component and placeholder in line, and raises the event last. An edit runs from
 * ActivateInputField to DeactivateInputField; focused_ marks it, and the keyboard is held for that
 * time.
 */
#include "engine/ui/InputField.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Utf8.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/UiService.h"

namespace engine {

void InputField::SetCharacterLimit(int limit) {
  characterLimit_ = limit > 0 ? limit : 0;
  if (characterLimit_ > 0 && utf8::Length(text_) > size_t(characterLimit_))
    Change(utf8::Truncate(text_, size_t(characterLimit_)), true);
}

// The base is kept unchecked, and each typed character is judged against what has been kept so
// far. As a Name with an empty base, "o'NEIL  ann" becomes "O'neil Ann": only a letter at the
// start or after a space is raised, and the second space is dropped.
std::string InputField::Filtered(std::string_view base, std::string_view typed) const {
  std::vector<char32_t> out = utf8::Decode(base);
  for (char32_t c : utf8::Decode(typed)) {
    if (characterLimit_ > 0 && out.size() >= size_t(characterLimit_)) break;
    if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0)) continue;  // control characters
    switch (contentType) {
      case ContentType::Standard:
        out.push_back(c);
        break;
      case ContentType::IntegerNumber:
        // Only ASCII digits pass, and a minus only as the first character, so "-1-2" gives "-12".
        if (utf8::IsDigit(c) && c < 0x80)
          out.push_back(c);
        else if (c == U'-' && out.empty())
          out.push_back(c);
        break;
      case ContentType::Name: {
        char32_t last = out.empty() ? 0 : out.back();
        if (utf8::IsLetter(c)) {
          bool wordStart = out.empty() || last == U' ';
          out.push_back(wordStart ? utf8::ToUpper(c) : utf8::ToLower(c));
        } else if (c == U' ') {
          if (!out.empty() && last != U' ' && last != U'\'') out.push_back(c);
        } else if (c == U'\'') {
          if (!out.empty() && utf8::IsLetter(last)) out.push_back(c);
        }
        break;
      }
    }
  }
  return utf8::Encode(out);
}

void InputField::SetText(std::string_view text) {
  Change(Filtered({}, text), true);
}

void InputField::SetTextWithoutNotify(std::string_view text) {
  Change(Filtered({}, text), false);
}

void InputField::Change(std::string next, bool notify) {
  // Filtering may have refused what the keyboard shows. A number field holding 12 whose keyboard
  // reads 12a arrives here with 12 again, so the keyboard must still be set back, without an
  // event.
  if (next == text_) {
    if (keyboard_ && keyboard_->text() != text_) keyboard_->SetText(text_);
    Show();
    return;
  }
  text_ = std::move(next);
  // The open keyboard shows the field's text, whoever changed it.
  if (keyboard_ && keyboard_->text() != text_) keyboard_->SetText(text_);
  Show();
  if (notify) onValueChanged.Invoke(text_);
}

void InputField::Show() {
  if (Text* t = textComponent.Get()) {
    // The field shows its text as typed, never as markup.
    t->richText = false;
    t->SetText(text_);
  }
  if (Graphic* p = placeholder.Get()) p->SetEnabled(text_.empty());
  caretSince_ = gameObject()->world().time().unscaledTime;
  ShowCaret();
}

void InputField::ShowCaret() {
  Graphic* c = caret.Get();
  if (!c) return;
  double since = gameObject()->world().time().unscaledTime - caretSince_;
  bool on = focused_ && std::fmod(since, 1.0) < 0.5;  // half a second on, half off
  if (c->enabled() != on) c->SetEnabled(on);
  Text* t = textComponent.Get();
  RectTransform* r = c->rectTransform();
  if (!on || !t || !r || !t->rectTransform()) return;
  // A long text stops the caret at the right edge: with a width of 200 and a caret of 2, a text of
  // 180 puts it at 180 and one of 250 at 198.
  float end = std::min(t->Measure(0).x, t->rectTransform()->size().x - r->size().x);
  if (r->anchoredPosition().x != end) r->SetAnchoredPosition({end, r->anchoredPosition().y});
}

void InputField::Awake() {
  Selectable::Awake();
  Show();
}

void InputField::ActivateInputField() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  if (focused_) return;
  focused_ = true;
  caretSince_ = gameObject()->world().time().unscaledTime;
  ShowCaret();
  keyboard_ = gameObject()->world().Service<Input>().OpenKeyboard(text_);
  gameObject()->world().Service<UiService>().events().SetSelected(gameObject());
}

void InputField::DeactivateInputField(bool submitted) {
  if (!focused_) return;
  // Cleared before the selection changes, so a call coming back through OnDeselect ends at the
  // check above.
  focused_ = false;
  ShowCaret();
  if (keyboard_) keyboard_->Close();
  keyboard_.reset();
  auto& events = gameObject()->world().Service<UiService>().events();
  if (events.selected() == gameObject()) events.SetSelected(nullptr);
  // A copy, since a handler of onEndEdit may change text_ and onSubmit must still get the text
  // that ended the edit.
  std::string text = text_;
  onEndEdit.Invoke(text);
  if (submitted) onSubmit.Invoke(text);
}

void InputField::OnDeselect() {
  DeactivateInputField();
}

void InputField::OnDisable() {
  Selectable::OnDisable();
  DeactivateInputField();
}

void InputField::Update() {
  Selectable::Update();
  // Losing interactivity (own flag or a canvas group) ends the edit.
  if (focused_ && !IsInteractable()) DeactivateInputField();
  ShowCaret();
}

void InputField::OnPointerClick(PointerEventData&) {
  ActivateInputField();
}

void InputField::PollTyping(Input& input) {
  if (!focused_) return;
  if (keyboard_) {
    // The keyboard holds the whole text; the field keeps what its rules allow of it.
    std::shared_ptr<TouchKeyboard> k = keyboard_;
    // A handler run by Change may end the edit and reset keyboard_; the local pointer keeps the
    // keyboard alive, and focused_ is read again.
    if (k->text() != text_) Change(Filtered({}, k->text()), true);
    if (focused_ && !k->visible()) DeactivateInputField(k->done());
    return;
  }
  // Text is taken before the keys, so characters typed in the same frame as Return are part of
  // what is submitted.
  if (!input.textThisFrame().empty()) OnTextInput(input.textThisFrame());
  if (focused_ && input.GetKeyDown(KeyCode::Backspace)) OnEditKey(EditKey::Backspace);
  if (focused_ && input.GetKeyDown(KeyCode::Return)) OnEditKey(EditKey::Submit);
  if (focused_ && input.GetKeyDown(KeyCode::Escape)) OnEditKey(EditKey::Cancel);
}

void InputField::OnTextInput(std::string_view typed) {
  if (!focused_ || !IsInteractable()) return;
  Change(Filtered(text_, typed), true);
}

void InputField::OnEditKey(EditKey key) {
  if (!focused_ || !IsInteractable()) return;
  switch (key) {
    case EditKey::Backspace: {
      std::vector<char32_t> cps = utf8::Decode(text_);
      if (cps.empty()) return;
      cps.pop_back();
      Change(utf8::Encode(cps), true);
      break;
    }
    case EditKey::Submit:
      DeactivateInputField(true);
      break;
    // The text typed so far stays; a cancel does not bring back the earlier one.
    case EditKey::Cancel:
      DeactivateInputField(false);
      break;
  }
}

}  // namespace engine
