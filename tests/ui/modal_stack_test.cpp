// Dialogs are modal: the one opened last draws on top of its canvas, a blocker under it keeps
// every click from what lies behind from the frame its opening starts, and Escape closes the top
// one only.
#include <functional>
#include <string>
#include <vector>

#include "UiTestFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "ui/DynamicScrollWindow.h"
#include "ui/FlexibleWindow.h"
#include "ui/MessageMenu.h"
#include "ui/ModalStack.h"
#include "ui/UiBuild.h"
#include "ui/UiTemplates.h"

using engine::GameObject;

namespace {

class ModalStackTest : public UiTest {
 protected:
  ModalStackTest() {
    uitemplates::Register(world);
    // A button of the screen behind, in a corner no dialog's panel covers, built first as the
    // menus build theirs. The dialogs follow in the order a scene builds them, so without the
    // stack each draws over the ones built before it.
    behind = uibuild::CaptionButton("Behind", root, {80, 40}, {-340, 260});
    behind->onClick.AddPersistentListener([this] { events.push_back("behind"); });
    error = Make<ErrorMenu>(uitemplates::kErrorMenu);
    message = Make<MessageMenu>(uitemplates::kMessageMenu);
    window = Make<FlexibleWindow>(uitemplates::kFlexibleWindow);
    list = Make<DynamicScrollWindow>(uitemplates::kDynamicScrollWindow);
    Frames(1);
  }
  template <class T>
  T* Make(const char* path) {
    return world.templates().Instantiate(path, root->transform())->GetComponent<T>();
  }
  void Click(engine::Vector2 at) {
    ui.events().Feed({engine::PointerInput::Kind::Down, 0, at, {}});
    ui.events().Feed({engine::PointerInput::Kind::Up, 0, at, {}});
    Frames(1);
  }
  void ClickBehind() {
    Click(behind->GetComponent<engine::RectTransform>()->screenRect().center());
  }
  void PressEscape() {
    auto& input = world.Service<engine::Input>();
    input.InjectKeyDown(engine::KeyCode::Escape);
    Frames(1);
    input.InjectKeyUp(engine::KeyCode::Escape);
    Frames();
  }
  void OpenMessage() {
    message->Configure("A", MessageConfiguration(nullptr, [&] {
                         events.push_back("message back");
                         message->Close(nullptr);
                       }));
    message->Open(nullptr);
  }
  void OpenError() {
    error->Open("B", std::nullopt, [&] {
      events.push_back("error back");
      error->Close(nullptr);
    });
  }
  // The object whose graphic a click at the centre of the screen lands on is inside dialog.
  bool OnTop(const engine::Component* dialog) const {
    engine::Graphic* hit = ui.events().HitTest({400, 300});
    return hit && hit->transform()->IsChildOf(dialog->transform());
  }
  static bool Shown(const MenuCharacterUpgrade* screen) {
    return screen->animationParams.canvasObject()->activeInHierarchy();
  }
  ModalStack& Stack() { return world.Service<ModalStack>(); }

  engine::Button* behind = nullptr;
  ErrorMenu* error = nullptr;
  MessageMenu* message = nullptr;
  FlexibleWindow* window = nullptr;
  DynamicScrollWindow* list = nullptr;
  std::vector<std::string> events;
};

TEST_F(ModalStackTest, TheTopDialogBlocksWhatIsBehindAndEscapeClosesTheStackFromTheTop) {
  ClickBehind();
  ASSERT_EQ(events, std::vector<std::string>{"behind"});
  events.clear();

  OpenMessage();
  Frames();
  ClickBehind();
  EXPECT_TRUE(events.empty()) << "a click passed under the open dialog";

  OpenError();  // built before the message dialog, opened from it
  Frames();
  EXPECT_TRUE(OnTop(error)) << "the dialog opened last draws under the one it was opened from";
  EXPECT_EQ(Stack().Count(), 2);
  ClickBehind();
  EXPECT_TRUE(events.empty());

  PressEscape();
  EXPECT_EQ(events, std::vector<std::string>{"error back"});
  EXPECT_FALSE(Shown(error));
  EXPECT_TRUE(Shown(message));
  EXPECT_TRUE(OnTop(message));
  ClickBehind();
  EXPECT_EQ(events, std::vector<std::string>{"error back"});

  PressEscape();
  EXPECT_EQ(events, (std::vector<std::string>{"error back", "message back"}));
  EXPECT_EQ(Stack().Count(), 0);
  ClickBehind();
  EXPECT_EQ(events, (std::vector<std::string>{"error back", "message back", "behind"}));
}

TEST_F(ModalStackTest, TheBlockerIsThereFromTheFirstFrameOfTheOpening) {
  ui.instantAnimations = false;
  OpenMessage();
  Frames(1);  // the opening plays for a quarter of a second: the panel is not shown yet
  ASSERT_FALSE(Shown(message));
  ClickBehind();
  EXPECT_TRUE(events.empty());
  window->OnRequestNotice("Notice", "On top", nullptr, nullptr);
  Frames(1);
  EXPECT_TRUE(OnTop(window));
}

// The flexible window and the scroll list window are built once and opened again and again:
// every opening brings them over what opened before.
TEST_F(ModalStackTest, TheSharedWindowsComeToTheFrontOnEveryOpening) {
  struct Case {
    const char* name;
    engine::Component* shown;
    std::function<void()> open, close;
  };
  const Case cases[] = {
      {"flexible window", window,
       [&] { window->OnRequestNotice("Notice", "On top", nullptr, nullptr); },
       [&] { window->ExternalClose(nullptr); }},
      {"scroll list window", list, [&] { list->ExternalOpen(nullptr); },
       [&] { list->ExternalClose(nullptr); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.open();
    Frames();
    OpenMessage();  // drawn over the window, which was built after it
    Frames();
    EXPECT_TRUE(OnTop(message));
    c.close();
    Frames();
    c.open();
    Frames();
    EXPECT_TRUE(OnTop(c.shown));
    c.close();
    Frames();
    EXPECT_TRUE(OnTop(message));
    message->Close(nullptr);
    Frames();
    EXPECT_EQ(Stack().Count(), 0);
  }
}

TEST_F(ModalStackTest, AScreenThatOptsOutNeitherBlocksNorMoves) {
  Stack().OptOut("MessageMenu");
  OpenMessage();
  Frames();
  ClickBehind();
  EXPECT_EQ(events, std::vector<std::string>{"behind"});
  OpenError();
  Frames();
  EXPECT_EQ(Stack().Count(), 1);
  message->Open(nullptr);  // opened again, it stays under the error dialog built before it
  Frames();
  EXPECT_TRUE(OnTop(error));
}

TEST_F(ModalStackTest, ADialogHiddenOrDestroyedBehindTheStacksBackFreesTheScreen) {
  OpenMessage();
  OpenError();
  Frames();
  ASSERT_EQ(Stack().Count(), 2);
  error->animationParams.canvasObject()->SetActive(false);
  world.Destroy(message->gameObject());
  Frames();
  EXPECT_EQ(Stack().Count(), 0);
  ClickBehind();
  EXPECT_EQ(events, std::vector<std::string>{"behind"});
}

}  // namespace
