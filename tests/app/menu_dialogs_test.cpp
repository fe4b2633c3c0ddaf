// The main menu's dialogs as the player meets them: each opens on top of the menu and of the
// dialog it was opened from, and nothing behind it takes a click.
#include <gtest/gtest.h>

#include <string>

#include "app/Game.h"
#include "core/StaticComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiService.h"
#include "ui/FlexibleWindow.h"
#include "ui/MessageMenu.h"
#include "ui/ModalStack.h"
#include "ui/SelectionMenu.h"

using namespace engine;

namespace {

class MenuDialogsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.SetPrefs(PreferenceStore::OpenInMemory());
    world.resources().SetRoot(GAME_SOURCE_DIR "/assets");
    ui().SetScreenSize({1280, 720});
    ui().instantAnimations = true;
    RegisterGame(world);
    ASSERT_TRUE(world.scenes().LoadImmediately("Game"));
    Frames(2);
  }
  void TearDown() override { StaticComponents::instance = nullptr; }

  UiService& ui() { return world.Service<UiService>(); }
  void Frames(int n = 3) { world.StepFrames(n, 1.f / 60); }
  // A click where the player would click the menu's button of that name.
  void Click(const char* name) {
    GameObject* button = world.Find(name);
    ASSERT_TRUE(button) << name;
    Vector2 at = button->GetComponent<RectTransform>()->screenRect().center();
    ui().events().Feed({PointerInput::Kind::Down, 0, at, {}});
    ui().events().Feed({PointerInput::Kind::Up, 0, at, {}});
    Frames();
  }
  void PressEscape() {
    world.Service<Input>().InjectKeyDown(KeyCode::Escape);
    Frames(1);
    world.Service<Input>().InjectKeyUp(KeyCode::Escape);
    Frames();
  }
  template <class T>
  T& Dialog() {
    return *world.FindObjectOfType<T>(true);
  }
  static bool Shown(const MenuCharacterUpgrade& screen) {
    return screen.animationParams.canvasObject()->activeInHierarchy();
  }
  // The dialog the centre of the screen shows.
  bool OnTop(const Component& dialog) {
    Graphic* hit = ui().events().HitTest({640, 360});
    return hit && hit->transform()->IsChildOf(dialog.transform());
  }

  World world;
};

TEST_F(MenuDialogsTest, OptionsAndPrivacyOpenOnTopAndBlockTheMenuBehindThem) {
  ModalStack& stack = world.Service<ModalStack>();
  Click("Options");
  ASSERT_EQ(stack.Count(), 1);
  GameObject* options = stack.Top();
  Click("Account");  // a button of the menu, under the options list
  EXPECT_FALSE(Dialog<FlexibleWindow>().Openned()) << "the account window opened behind Options";
  EXPECT_EQ(stack.Top(), options);
  PressEscape();
  EXPECT_EQ(stack.Count(), 0);

  Click("Privacy");
  ErrorMenu& privacy = Dialog<ErrorMenu>();
  ASSERT_TRUE(Shown(privacy));
  EXPECT_TRUE(OnTop(privacy));
  Click("Missions");
  EXPECT_FALSE(Shown(Dialog<SelectionMenu>())) << "the mission board opened behind Privacy";
  PressEscape();
  EXPECT_FALSE(Shown(privacy));

  Click("Missions");  // with nothing open, the menu's buttons work again
  EXPECT_TRUE(Shown(Dialog<SelectionMenu>()));
}

}  // namespace
