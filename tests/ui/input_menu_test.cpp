/*
 * Covers text entry: the input screen with its length limits and lock, the notice window and its
 * input mode, the chat keyboard and a guard on a text field. A typical path opens a screen with a
 * callback, types into the field and presses confirm, and the text that comes out is collected in
 * the fixture's list. Confirming locks the input screen until the caller answers with ResetInput
 * or the screen is opened anew. The keyboard and field guard tests build their own components
 * instead of using the two screens.
 */
#include <string>
#include <vector>

#include "UiTestFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "ui/InputMenu.h"
#include "ui/UiBuild.h"
#include "ui/UiTemplates.h"

using engine::GameObject;

namespace {

class InputMenuTest : public UiTest {
 protected:
  InputMenuTest() {
    uitemplates::Register(world);
    input = world.templates()
                .Instantiate(uitemplates::kInputMenu, root->transform())
                ->GetComponent<InputMenu>();
    notice = world.templates()
                 .Instantiate(uitemplates::kNoticeWindow, root->transform())
                 ->GetComponent<NoticeMotor>();
    // Three to five letters: "ab" is too short to confirm, "abc" is enough, and "abcdefgh" is cut
    // to "abcde".
    settings.minLetters = 3;
    settings.maxLetters = 5;
    InputFeedbackData texts;
    // Id 7 is the only entry, so a request for 42 finds nothing. It holds texts in two languages,
    // and the tests expect the first one, "Password".
    texts.id = 7;
    texts.feedback.push_back({"Password", "Type the room password"});
    texts.feedback.push_back({"Senha", "Digite a senha"});
    settings.feedback.data.push_back(texts);
  }
  // Looks at the root object of the screen set, which an opening switches on and a closing
  // switches off.
  bool InputShown() const { return input->animationParams.canvasObject()->activeSelf(); }

  InputMenu* input = nullptr;
  NoticeMotor* notice = nullptr;
  InputSettings settings;
  std::vector<std::string> delivered;
};

TEST_F(InputMenuTest, ConfirmNeedsTheMinimumAndTheTextNeverPassesTheMaximum) {
  input->OpenInput(
      7, [&](const std::string& t) { delivered.push_back(t); }, settings, nullptr);
  Frames();
  EXPECT_EQ(input->_ui->tittleText->text(), "Password");
  auto* field = input->_ui->InputField();
  field->SetText("ab");
  EXPECT_FALSE(input->_ui->ConfirmButton()->interactable());
  field->SetText("abc");
  EXPECT_TRUE(input->_ui->ConfirmButton()->interactable());
  // The field itself cuts the text, before confirm is pressed, so the callback gets five letters
  // at most.
  field->SetText("abcdefgh");
  EXPECT_EQ(field->text(), "abcde");
  input->_ui->ConfirmButton()->Press();
  EXPECT_EQ(delivered, std::vector<std::string>{"abcde"});
}

// A caller may answer from inside the callback. If the lock came after the delivery, ResetInput
// would run first and the late lock would leave the screen stuck.
TEST_F(InputMenuTest, ConfirmLocksBeforeDeliveringSoAnImmediateAnswerUnlocks) {
  bool lockedWhenDelivered = false;
  input->OpenInput(
      7,
      [&](const std::string&) {
        // Read inside the callback and before ResetInput, because the lock is gone again by the
        // time Press returns.
        lockedWhenDelivered = !input->_ui->InputField()->interactable();
        input->ResetInput();  // the caller answers at once
      },
      settings, nullptr);
  Frames();
  input->_ui->InputField()->SetText("abcd");
  input->_ui->ConfirmButton()->Press();
  EXPECT_TRUE(lockedWhenDelivered);
  EXPECT_TRUE(input->_ui->InputField()->interactable());
  EXPECT_TRUE(input->_ui->backButton->interactable());
}

TEST_F(InputMenuTest, TheBackButtonDuringARequestFollowsTheSetting) {
  for (bool block : {false, true}) {
    SCOPED_TRACE(block);
    settings.blockBackButton = block;
    input->OpenInput(
        7, [](const std::string&) {}, settings, nullptr);
    Frames();
    // Four letters lie within the limits, so confirm goes through. Nobody answers afterwards,
    // which keeps the request pending while the buttons are checked.
    input->_ui->InputField()->SetText("abcd");
    input->_ui->ConfirmButton()->Press();
    EXPECT_EQ(input->_ui->backButton->interactable(), !block);
    EXPECT_FALSE(input->_ui->ConfirmButton()->interactable());
  }
}

TEST_F(InputMenuTest, BackWithoutACloseActionClosesTheScreen) {
  // The last argument is the action of the back button. With null it falls back to closing the
  // screen, or the user would have no way out.
  input->OpenInput(7, nullptr, settings, nullptr);
  Frames();
  ASSERT_TRUE(InputShown());
  input->_ui->backButton->Press();
  Frames();
  EXPECT_FALSE(InputShown());
}

// A text that is not found does not stop the opening: the title stays empty and the log names the
// id.
TEST_F(InputMenuTest, AnUnknownTextIdOpensWithEmptyTextsAndALogLine) {
  input->OpenInput(42, nullptr, settings, nullptr);
  Frames();
  EXPECT_TRUE(InputShown());
  EXPECT_EQ(input->_ui->tittleText->text(), "");
  EXPECT_TRUE(Logged("42"));
}

TEST_F(InputMenuTest, NoticeModesAndButtons) {
  notice->Open(nullptr);
  Frames();
  // The open window is configured in place, three times in this test. Here both actions are null,
  // so neither button can be pressed.
  notice->Configure("Waiting...", nullptr, nullptr);
  EXPECT_FALSE(notice->_ui.closeButton->interactable());
  EXPECT_FALSE(notice->_ui.confirmButton->interactable());

  // The second figure is the minimum length: "ab" leaves confirm dead and "abc" wakes it.
  notice->ConfigureInput(
      "Name", CustomInputSettings(5, 3), [] {},
      [&](const std::string& t) { delivered.push_back(t); });
  EXPECT_TRUE(notice->_ui.Input()->gameObject()->activeSelf());
  // The window is 260 units high while the field shows, and goes back to 200 when a later
  // Configure removes the field.
  EXPECT_EQ(notice->_ui.backgroundImage->rectTransform()->sizeDelta().y, 260);
  struct Case {
    const char* text;
    bool confirm;
  };
  for (Case c : {Case{"ab", false}, Case{"abc", true}, Case{"abcde", true}}) {
    notice->_ui.Input()->SetText(c.text);
    EXPECT_EQ(notice->_ui.confirmButton->interactable(), c.confirm) << c.text;
  }
  // The field still holds "abcde" from the last case. Delivering it also locks the close button,
  // although a close action was given.
  notice->_ui.confirmButton->Press();
  EXPECT_EQ(delivered, std::vector<std::string>{"abcde"});
  EXPECT_FALSE(notice->_ui.closeButton->interactable());

  notice->Configure(
      "Done", [] {}, nullptr);
  EXPECT_FALSE(notice->_ui.Input()->gameObject()->activeSelf());
  EXPECT_EQ(notice->_ui.backgroundImage->rectTransform()->sizeDelta().y, 200);
  EXPECT_TRUE(notice->_ui.closeButton->interactable());

  // A slot without a picture shows its text and no white block.
  struct Bare : ISlot {
    SpritePtr Icon() const override { return nullptr; }
    std::string Description() const override { return "x3"; }
  } bare;
  notice->_ui.ConfigureSlot(&bare);
  EXPECT_TRUE(notice->_ui.slotInitialized);
  EXPECT_EQ(notice->_ui.iconText->text(), "x3");
  EXPECT_EQ(notice->_ui.iconImage->color.a, 0);
}

TEST_F(InputMenuTest, TheKeyboardDeliversOnDoneAndClosesTheChatEitherWay) {
  // This local hides the fixture's member of the same name: here it is the engine's input service,
  // not the input screen.
  auto& input = world.Service<engine::Input>();
  auto* kb = world.CreateObject("Keyboard")->AddComponent<CustomKeyboard>();
  for (bool done : {true, false}) {
    SCOPED_TRACE(done);
    delivered.clear();
    kb->OpenKeyboard([&](const std::string& t) { delivered.push_back(t); });
    Frames();
    EXPECT_TRUE(kb->IsChatOpened());
    input.InjectText("gg");
    // Return counts as done and delivers "gg". Closing the keyboard drops the typed text, but the
    // chat ends in both cases.
    if (done)
      input.InjectKeyDown(engine::KeyCode::Return);
    else
      input.keyboard()->Close();
    Frames();
    EXPECT_FALSE(kb->IsChatOpened());
    EXPECT_EQ(delivered, done ? std::vector<std::string>{"gg"} : std::vector<std::string>{});
  }
}

TEST_F(InputMenuTest, FieldGuardRestoresATextThatVanishesAtOnce) {
  auto* field = uibuild::Input("Field", root, {100, 30});
  auto* fix = field->gameObject()->AddComponent<InputFieldFix>();
  fix->input = field;
  Frames(1);
  // No frame runs between the two changes, which is what makes the text vanish at once. The guard
  // then puts "abc" back.
  field->SetText("abc");
  field->SetText("");
  EXPECT_EQ(field->text(), "abc");
  // After a reset the same quick emptying is accepted, so the field can be cleared on purpose.
  fix->ResetInput();
  field->SetText("a");
  field->SetText("");
  EXPECT_EQ(field->text(), "");
}

}  // namespace

namespace {

// A request takes the place of the screen that asks, and its back button returns to the
// screen of that set the caller named.
TEST_F(InputMenuTest, ARequestReplacesTheCallerAndBackReturnsToTheScreenItNamed) {
  MenuAnimationParams caller;
  engine::RectTransform* callerRoot = uibuild::Rect("Caller", root, {200, 200});
  caller.SetCanvasObject(callerRoot->gameObject());
  for (const char* name : {"First", "Second"}) {
    GameObject* s = uibuild::Rect(name, callerRoot, {100, 100})->gameObject();
    s->SetActive(false);
    caller.AddScreen(s);
  }
  // Screen 0 is on show when the request is made, but the request names index 1. Going back to
  // "Second" therefore proves that the index is used and not the screen that was left.
  caller.GetScreen(0)->SetActive(true);
  input->RequestInput(
      7, caller, 1, [&](const std::string& t) { delivered.push_back(t); }, settings);
  Frames();
  EXPECT_FALSE(callerRoot->gameObject()->activeSelf());
  ASSERT_TRUE(InputShown());
  EXPECT_EQ(input->_ui->tittleText->text(), "Password");
  input->_ui->InputField()->SetText("torv");
  input->_ui->ConfirmButton()->Press();
  EXPECT_EQ(delivered, std::vector<std::string>{"torv"});
  // Delivering the text does not close the input screen. The caller answers first, and the back
  // button then leads to its own screen.
  input->ResetInput();

  input->_ui->backButton->Press();
  Frames();
  EXPECT_FALSE(InputShown());
  EXPECT_TRUE(callerRoot->gameObject()->activeSelf());
  EXPECT_TRUE(caller.GetSelectedScreen()->activeSelf());
  EXPECT_EQ(caller.GetSelectedScreen()->name, "Second");
}

}  // namespace
