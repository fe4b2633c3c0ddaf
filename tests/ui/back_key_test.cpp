// The back key (Escape) closes the dialog on top as its back or close button would.
#include <string>
#include <vector>

#include "UiTestFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/input/Input.h"
#include "engine/ui/InputField.h"
#include "ui/FlexibleWindow.h"
#include "ui/MessageMenu.h"
#include "ui/UiTemplates.h"

namespace {

// Puts both dialogs into one world, closed, and collects in `events` which callbacks ran and in
// what order. The callbacks are the evidence for which dialog took the key.
class BackKeyTest : public UiTest {
 protected:
  BackKeyTest() {
    // The templates have to be registered before Instantiate can look them up by name.
    uitemplates::Register(world);
    // The flexible window is made last: it is drawn over the message dialog.
    message = world.templates()
                  .Instantiate(uitemplates::kMessageMenu, root->transform())
                  ->GetComponent<MessageMenu>();
    window = world.templates()
                 .Instantiate(uitemplates::kFlexibleWindow, root->transform())
                 ->GetComponent<FlexibleWindow>();
    Frames(1);
  }
  // The key is held for one frame, so the world steps once with it down, and the frames after the
  // release let a closing dialog finish. Each call is one complete press.
  void PressEscape() {
    auto& input = world.Service<engine::Input>();
    input.InjectKeyDown(engine::KeyCode::Escape);
    Frames(1);
    input.InjectKeyUp(engine::KeyCode::Escape);
    Frames();
  }
  void OpenMessage() {
    // Two callbacks with different marks, so that a test can tell Escape acting as the back button
    // from it acting as confirm.
    message->Configure("Under", MessageConfiguration([&] { events.push_back("confirm"); },
                                                     [&] { events.push_back("message back"); }));
    message->Open(nullptr);
    Frames();
  }

  MessageMenu* message = nullptr;
  FlexibleWindow* window = nullptr;
  std::vector<std::string> events;
};

TEST_F(BackKeyTest, EscapeClosesOnlyTheTopDialogThenTheOneUnderIt) {
  PressEscape();  // nothing open: nothing happens
  OpenMessage();
  window->OnRequestNotice(
      "Attention", "On top", [&] { events.push_back("notice closed"); }, nullptr);
  Frames();
  // One press may close one dialog only. After it the message dialog's callback must not have run
  // yet; the second press reaches it.
  PressEscape();
  EXPECT_EQ(events, std::vector<std::string>{"notice closed"});
  EXPECT_FALSE(window->Openned());
  PressEscape();
  EXPECT_EQ(events, (std::vector<std::string>{"notice closed", "message back"}));
}

// The key belongs to the top dialog even when that dialog cannot use it. If it were passed on,
// "message back" would be recorded for a dialog the player cannot reach.
TEST_F(BackKeyTest, ATopDialogWithoutAWayOutKeepsTheKeyFromTheOneUnderIt) {
  OpenMessage();
  window->OnNetworkRequest(nullptr);  // a waiting notice: no close button
  Frames();
  PressEscape();
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(window->Openned());
}

// Escape works in two stages here: the first press only ends the editing and leaves the dialog
// open, the second cancels the dialog. The submit callback must not run at either stage, even
// though text has been typed.
TEST_F(BackKeyTest, AFieldBeingEditedTakesTheFirstEscape) {
  FlexibleInputSettings field("Nickname", 3, 16, "",
                              [&](const std::string& name, const FlexibleInputSettings&) {
                                events.push_back("submitted " + name);
                              });
  window->RequestInput(
      "Register", "Choose a nickname", field, [&] { events.push_back("cancelled"); }, nullptr);
  Frames();
  auto* input = world.FindObjectOfType<engine::InputField>();
  ASSERT_TRUE(input);
  // The field is focused by hand, so that the text goes into it and the first Escape finds it in
  // editing.
  input->ActivateInputField();
  world.Service<engine::Input>().InjectText("Mira");
  Frames(1);
  PressEscape();
  EXPECT_FALSE(input->isFocused());
  EXPECT_TRUE(events.empty());
  PressEscape();
  EXPECT_EQ(events, std::vector<std::string>{"cancelled"});
}

}  // namespace
