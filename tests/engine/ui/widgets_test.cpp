/*
 * Drives buttons, toggles, sliders and text fields through pointer, text and key input as well as
 * direct calls, and checks their state and the events they send. Listeners append to local
 * vectors, so one comparison covers the number, order and values of the events. Widgets sit in the
 * middle of the screen, which is why most taps go to (400, 300). Injected input takes effect in a
 * frame, so a Frame call stands between the injection and its check.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Utf8.h"
#include "engine/input/Input.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"

using namespace engine;

namespace {

class WidgetsTest : public engine::testing::UiFixture {};

TEST_F(WidgetsTest, RemoveAllListenersKeepsTheListenersBoundAtBuildTime) {
  auto* button = Panel(root, {100, 40})->gameObject()->AddComponent<Button>();
  std::vector<std::string> calls;
  button->onClick.AddPersistentListener([&] { calls.push_back("built"); });
  button->onClick.AddListener([&] { calls.push_back("a"); });
  int b = button->onClick.AddListener([&] { calls.push_back("b"); });
  button->Press();
  EXPECT_EQ(calls, (std::vector<std::string>{"built", "a", "b"}));
  button->onClick.RemoveListener(b);
  calls.clear();
  button->Press();
  EXPECT_EQ(calls, (std::vector<std::string>{"built", "a"}));
  button->onClick.RemoveAllListeners();
  button->onClick.AddListener([&] { calls.push_back("c"); });
  calls.clear();
  Tap({400, 300});
  EXPECT_EQ(calls, (std::vector<std::string>{"built", "c"}));
  // Turning interaction off blocks both ways in: the pointer and a direct Press call.
  button->SetInteractable(false);
  calls.clear();
  Tap({400, 300});
  button->Press();
  EXPECT_TRUE(calls.empty());
}

TEST_F(WidgetsTest, ButtonStateTintsItsGraphic) {
  Image* img = Panel(root, {100, 40});
  auto* button = img->gameObject()->AddComponent<Button>();
  button->colors.pressedColor = {0.5f, 0.5f, 0.5f, 1};
  Press({400, 300});
  Frame();
  EXPECT_EQ(button->state(), Selectable::State::Pressed);
  EXPECT_FLOAT_EQ(img->EffectiveColor().r, 0.5f);
  Release({400, 300});
  Frame();
  // Only the end of Pressed is checked here, since the pointer was released over the button and
  // may leave it in another state than the normal one.
  EXPECT_NE(button->state(), Selectable::State::Pressed);
  button->SetInteractable(false);
  EXPECT_EQ(button->state(), Selectable::State::Disabled);
  EXPECT_FLOAT_EQ(img->EffectiveColor().a, button->colors.disabledColor.a);
}

TEST_F(WidgetsTest, ToggleNotifiesOnlyOnChangeAndCanBeSetSilently) {
  Image* img = Panel(root, {40, 40});
  auto* toggle = img->gameObject()->AddComponent<Toggle>();
  Image* check = Panel(img->rectTransform(), {20, 20});
  // The check mark lies over the middle of the toggle, where the tap lands. As a raycast target it
  // could take the tap itself.
  check->raycastTarget = false;
  toggle->graphic = check;
  toggle->SetIsOnWithoutNotify(false);
  std::vector<bool> seen;
  toggle->onValueChanged.AddListener([&](bool on) { seen.push_back(on); });
  toggle->SetIsOn(true);
  toggle->SetIsOn(true);
  EXPECT_EQ(seen, std::vector<bool>{true});
  EXPECT_TRUE(check->enabled());
  // The silent setter still updates the state and the check mark and leaves out just the event.
  // The tap below then turns the toggle on, which adds the second true.
  toggle->SetIsOnWithoutNotify(false);
  EXPECT_EQ(seen.size(), 1u);
  EXPECT_FALSE(check->enabled());
  Tap({400, 300});
  EXPECT_TRUE(toggle->isOn());
  EXPECT_EQ(seen, (std::vector<bool>{true, true}));
}

TEST_F(WidgetsTest, SliderFollowsThePointerAndReportsTheEndOfADrag) {
  Image* track = Panel(root, {200, 20});  // x 300..500
  auto* slider = track->gameObject()->AddComponent<Slider>();
  RectTransform* fill = Box(track->rectTransform(), {0, 0});
  slider->fillRect = fill;
  std::vector<float> changes, ends;
  slider->onValueChanged.AddListener([&](float v) { changes.push_back(v); });
  slider->onEndDrag.AddListener([&](float v) { ends.push_back(v); });
  slider->SetValue(2);
  EXPECT_FLOAT_EQ(slider->value(), 1);
  // NaN compares false with every number, so a plain clamp can let it through. Here the value
  // stays 1 and changes gets no entry.
  slider->SetValue(std::nanf(""));
  EXPECT_FLOAT_EQ(slider->value(), 1);
  // The track starts at x 300 and is 200 wide, so (350 - 300) / 200 = 0.25; 450 gives 0.75 in the
  // same way.
  Press({350, 300});
  Frame();
  EXPECT_FLOAT_EQ(slider->value(), 0.25f);
  EXPECT_FLOAT_EQ(fill->anchorMax().x, 0.25f);
  Move({450, 300});
  Frame();
  EXPECT_FLOAT_EQ(slider->value(), 0.75f);
  EXPECT_TRUE(ends.empty());
  // Released past the end of the track: the value follows to the end, then the drag ends.
  Release({600, 300});
  Frame();
  EXPECT_EQ(ends, std::vector<float>{1});
  // The leading 1 comes from SetValue(2) clamped to the maximum, the last from the release at 600,
  // where (600 - 300) / 200 = 1.5 is clamped too.
  EXPECT_EQ(changes, (std::vector<float>{1, 0.25f, 0.75f, 1}));
}

TEST_F(WidgetsTest, InputFieldFiltersByContentTypeAndCountsCodePoints) {
  auto* field = Panel(root, {200, 30})->gameObject()->AddComponent<InputField>();
  // A limit of 0 means no limit. The number case keeps the leading minus and drops the later one.
  // Name drops digits and a leading space, joins double spaces and sets each letter's case by its
  // place in the word, so the s after the apostrophe stays small. "Élodie" is 6 code points but 7
  // bytes, so a limit counted in bytes would cut it short.
  struct Case {
    InputField::ContentType type;
    int limit;
    std::string typed, expected;
  } cases[] = {
      {InputField::ContentType::Standard, 4, "çãoéx", "çãoé"},
      {InputField::ContentType::Standard, 0, "a\nb\tc\x7f", "abc"},
      {InputField::ContentType::Standard, 3, "€€€€", "€€€"},
      {InputField::ContentType::IntegerNumber, 0, "-12a3-4½", "-1234"},
      {InputField::ContentType::Name, 0, "joão  da silva's", "João Da Silva's"},
      {InputField::ContentType::Name, 6, " ÉLODIE1x", "Élodie"},
  };
  for (const Case& c : cases) {
    field->contentType = c.type;
    field->SetCharacterLimit(c.limit);
    field->SetText("");
    field->ActivateInputField();
    // Typed one piece at a time, as the input layer delivers it.
    for (char32_t cp : utf8::Decode(c.typed)) field->OnTextInput(utf8::Encode(cp));
    EXPECT_EQ(field->text(), c.expected) << c.typed;
    // Setting the whole string at once must pass the same filter and limit as typing it.
    field->SetText(c.typed);
    EXPECT_EQ(field->text(), c.expected) << "set " << c.typed;
  }
  field->contentType = InputField::ContentType::Standard;
  field->SetCharacterLimit(0);
  field->SetText("ação");
  field->OnEditKey(InputField::EditKey::Backspace);
  EXPECT_EQ(field->text(), "açã");
  // Lowering the limit cuts the text by code points.
  field->SetCharacterLimit(2);
  EXPECT_EQ(field->text(), "aç");
}

TEST_F(WidgetsTest, InputFieldTypesWhileFocusedAndEndsEditWhenFocusLeaves) {
  Image* box = Panel(root, {200, 30});
  auto* field = box->gameObject()->AddComponent<InputField>();
  field->SetCharacterLimit(5);
  std::vector<std::string> changes, ends, submits;
  field->onValueChanged.AddListener([&](const std::string& t) { changes.push_back(t); });
  field->onEndEdit.AddListener([&](const std::string& t) { ends.push_back(t); });
  field->onSubmit.AddListener([&](const std::string& t) { submits.push_back(t); });
  Image* caret = Panel(box->rectTransform(), {2, 20});
  field->caret = caret;
  Input& input = world.Service<Input>();
  input.InjectText("lost");
  Frame();
  EXPECT_EQ(field->text(), "") << "typing without focus goes nowhere";

  auto tap = [&](Vector2 at) {
    input.InjectPointer({PointerEvent::Type::Down, at, 0, {}});
    input.InjectPointer({PointerEvent::Type::Up, at, 0, {}});
    Frame();
  };
  tap({400, 300});
  EXPECT_TRUE(field->isFocused());
  EXPECT_TRUE(caret->enabled());
  input.InjectText("olá");
  Frame();
  // "olá" has used 3 of the 5 code points, so only "mu" fits, and the event carries the cut text.
  input.InjectText("mundo");
  Frame();
  EXPECT_EQ(field->text(), "olámu");
  EXPECT_EQ(changes, (std::vector<std::string>{"olá", "olámu"}));
  input.InjectKeyDown(KeyCode::Backspace);
  Frame();
  EXPECT_EQ(field->text(), "olám");
  // The on-screen keyboard opened by the focus shows the field's text, also when code sets it.
  ASSERT_TRUE(input.keyboardVisible());
  EXPECT_EQ(input.keyboard()->text(), "olám");
  // Text set by code must reach the open keyboard, or the keyboard's old "olám" could replace it
  // in the next frame.
  field->SetText("novo");
  Frame();
  EXPECT_EQ(input.keyboard()->text(), "novo");
  EXPECT_EQ(field->text(), "novo");
  tap({50, 50});  // elsewhere: the edit ends, nothing is submitted
  EXPECT_FALSE(field->isFocused());
  EXPECT_FALSE(caret->enabled());
  EXPECT_EQ(ends, std::vector<std::string>{"novo"});
  EXPECT_TRUE(submits.empty());
  EXPECT_FALSE(input.keyboardVisible());

  tap({400, 300});
  // Escape and Return both end the edit, so ends grows to 2 and then 3, but Return alone submits.
  input.InjectKeyDown(KeyCode::Escape);  // cancelled: no submit either
  Frame();
  EXPECT_EQ(ends.size(), 2u);
  EXPECT_TRUE(submits.empty());
  tap({400, 300});
  input.InjectKeyDown(KeyCode::Return);
  Frame();
  EXPECT_EQ(ends.size(), 3u);
  EXPECT_EQ(submits, std::vector<std::string>{"novo"});
  field->SetInteractable(false);
  tap({400, 300});
  EXPECT_FALSE(field->isFocused());
}

}  // namespace
