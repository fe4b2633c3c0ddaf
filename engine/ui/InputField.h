#pragma once
// A single-line text field. Focusing it opens the input layer's on-screen keyboard with its
// text; while it has the focus, what is typed there (or handed to OnTextInput and OnEditKey)
// edits the end of the text, and the keyboard's done or close ends the edit. Only a submit
// (Enter, the keyboard's done) raises onSubmit; a cancel or the focus moving away only ends the
// edit. While focused, a blinking caret follows the end of the text. The character limit
// counts code points, so accented letters count once. The content type filters what may be typed:
// any printable text, an integer, or a name (letters, single spaces and apostrophes, each word
// capitalised).

#include <memory>
#include <string>
#include <string_view>

#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine {

class Input;
class TouchKeyboard;

class InputField : public Selectable, public IPointerClickHandler, public IDeselectHandler {
 public:
  enum class ContentType { Standard, IntegerNumber, Name };
  enum class EditKey { Backspace, Submit, Cancel };

  ContentType contentType = ContentType::Standard;
  // Maximum number of code points; 0 means no limit.
  int characterLimit() const { return characterLimit_; }
  void SetCharacterLimit(int limit);
  Ref<Text> textComponent;
  // Shown while the text is empty.
  Ref<Graphic> placeholder;
  // Shown at the end of the text while the field has the focus; a child of the text's rectangle,
  // anchored at its left edge.
  Ref<Graphic> caret;

  UiEvent<const std::string&> onValueChanged;
  // Raised when editing ends (submit, cancel or the focus moving away) with the text.
  UiEvent<const std::string&> onEndEdit;
  // Raised after onEndEdit when the edit ended with a submit.
  UiEvent<const std::string&> onSubmit;

  const std::string& text() const { return text_; }
  // Replaces the text, filtered by the content type and cut to the limit; raises
  // onValueChanged when it changes.
  void SetText(std::string_view text);
  void SetTextWithoutNotify(std::string_view text);

  bool isFocused() const { return focused_; }
  void ActivateInputField();
  // Ends the edit; submitted tells a confirmation from a cancel.
  void DeactivateInputField(bool submitted = false);

  // Typing, from the input layer's text input (UTF-8, possibly several characters).
  void OnTextInput(std::string_view typed);
  void OnEditKey(EditKey key);
  // Takes this frame's typing from the input layer (called by the UI for the focused field).
  void PollTyping(Input& input);

  void Awake() override;
  void Update() override;
  void OnDisable() override;
  void OnPointerClick(PointerEventData& e) override;
  void OnDeselect() override;

 private:
  // The text with typed appended, keeping only what the content type and limit allow.
  std::string Filtered(std::string_view base, std::string_view typed) const;
  void Change(std::string next, bool notify);
  void Show();
  void ShowCaret();
  std::string text_;
  int characterLimit_ = 0;
  bool focused_ = false;
  double caretSince_ = 0;  // the caret blinks from here (the focus, the last change)
  std::shared_ptr<TouchKeyboard> keyboard_;
};

}  // namespace engine
