// The main menu's dialogs as the player meets them: each opens on top of the menu and of the
// dialog it was opened from, nothing behind it takes a click, and a language chosen in Options
// is the language of every text after the menu loads again.
#include <gtest/gtest.h>

#include <string>

#include "app/Game.h"
#include "core/StaticComponents.h"
#include "economy/battlepass/BattlePassSlot.h"
#include "economy/rewards/RewardWindow.h"
#include "engine/core/GameObject.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiService.h"
#include "ui/ChoiceMenus.h"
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
    // A player who plays in English, whatever the machine's locale.
    world.prefs().SetInt("Idioma", 0);
    world.prefs().SetInt("languageId", 0);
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
    ClickAt(button->GetComponent<RectTransform>()->screenRect().center());
  }
  // A click on the row of the open list dialog that shows caption.
  void ClickRow(const std::string& caption) {
    for (AssortmentSlot* slot : world.FindObjectsOfType<AssortmentSlot>())
      if (slot->_ui.Description_text && slot->_ui.Description_text->text() == caption) {
        ClickAt(slot->GetComponent<RectTransform>()->screenRect().center());
        return;
      }
    ADD_FAILURE() << "no row " << caption;
  }
  void ClickAt(Vector2 at) {
    ui().events().Feed({PointerInput::Kind::Down, 0, at, {}});
    ui().events().Feed({PointerInput::Kind::Up, 0, at, {}});
    Frames();
  }
  std::string Caption(const char* button) {
    Text* t = world.Find(button)->GetComponentInChildren<Text>();
    return t ? t->text() : std::string();
  }
  // Whether an active label under root shows text.
  static bool Shows(const Component& root, const std::string& text) {
    for (Text* t : root.gameObject()->GetComponentsInChildren<Text>())
      if (t->text() == text) return true;
    return false;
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

TEST_F(MenuDialogsTest, PortugueseChosenInOptionsIsTheLanguageOfTablesAndRecordsAfterAReload) {
  ASSERT_EQ(Caption("Options"), "Options");
  Click("Options");
  ClickRow("Language");
  ClickRow("Português");
  EXPECT_EQ(world.prefs().GetInt("Idioma", 0), 1);
  EXPECT_EQ(world.prefs().GetInt("languageId", 0), 1);

  ASSERT_TRUE(world.scenes().LoadImmediately("Game"));
  Frames(2);
  EXPECT_EQ(Caption("Options"), "Opções");  // a string-table text
  Click("Missions");
  SelectionMenu& board = Dialog<SelectionMenu>();
  ASSERT_TRUE(Shown(board));
  EXPECT_TRUE(Shows(board, "Missões ativas"));  // a language-indexed record of the data
}

TEST_F(MenuDialogsTest, ANewLanguageSaysInItselfThatTheMenuFollowsWhenItOpensAgain) {
  ModalStack& stack = world.Service<ModalStack>();
  MessageMenu& notice = Dialog<MessageMenu>();
  Click("Options");
  ClickRow("Language");
  ClickRow("English");  // the language shown: nothing to say
  EXPECT_FALSE(Shown(notice));
  ClickRow("Português");
  ASSERT_TRUE(Shown(notice)) << "the change is not told";
  EXPECT_TRUE(OnTop(notice));
  EXPECT_EQ(notice._ui->messageText->text(),
            "O resto do menu muda para este idioma quando abrir de novo.");
  // Its own buttons are in the new language already, not only after the menu reopens.
  EXPECT_EQ(notice._ui->backText->text(), "Voltar");
  PressEscape();  // closes the notice, back to the list
  EXPECT_FALSE(Shown(notice));
  GameObject* list = stack.Top();
  ASSERT_TRUE(list);
  EXPECT_TRUE(list->GetComponentInChildren<AssortmentSlot>()) << "not back on the language list";
}

// A dialog opened after the language changed, without the menu built again, is in the new
// language down to its Back button.
TEST_F(MenuDialogsTest, TheErrorDialogAfterALanguageChangeIsInThatLanguage) {
  Click("Options");
  ClickRow("Language");
  ClickRow("Português");
  for (int i = 0; i < 4 && world.Service<ModalStack>().Count() > 0; ++i) PressEscape();
  Click("Privacy");
  ErrorMenu& privacy = Dialog<ErrorMenu>();
  ASSERT_TRUE(Shown(privacy));
  EXPECT_EQ(privacy._ui->backButtonText->text(), "Voltar");
}

TEST_F(MenuDialogsTest, PrivacyShowsItsNoticeInEitherLanguage) {
  std::string english;
  for (int language : {0, 1}) {
    SCOPED_TRACE(language);
    if (language == 1) {  // chosen as a player chooses it, then the menu built again
      Click("Options");
      ClickRow("Language");
      ClickRow("Português");
      ASSERT_TRUE(world.scenes().LoadImmediately("Game"));
      Frames(2);
    }
    Click("Privacy");
    ErrorMenu& privacy = Dialog<ErrorMenu>();
    ASSERT_TRUE(Shown(privacy));
    const std::string notice = privacy._ui->errorText->text();
    EXPECT_FALSE(notice.empty());
    // The notice names the button under it that opens the policy.
    const std::string check = privacy._ui->confirmButtonText->text();
    EXPECT_FALSE(check.empty());
    EXPECT_NE(notice.find(check), std::string::npos) << notice << " / " << check;
    if (language == 0)
      english = notice;
    else
      EXPECT_NE(notice, english);
    PressEscape();
  }
}

// Every screen a menu entry opens closes with Escape, and the one it opened over it first: the
// back key always reaches the top dialog's way back (connect is left out: its waiting message
// closes by itself). The menu's entries never overlap.
TEST_F(MenuDialogsTest, EscapeClosesEveryScreenTheMenuOpensTopFirst) {
  ModalStack& stack = world.Service<ModalStack>();
  std::vector<Rect> entries;
  for (Button* b : world.FindObjectsOfType<Button>())
    if (b->isActiveAndEnabled() && b->transform()->parent() &&
        b->transform()->parent()->gameObject()->GetComponent<Canvas>())
      entries.push_back(b->GetComponent<RectTransform>()->screenRect());
  ASSERT_GE(entries.size(), 23u);
  for (size_t i = 0; i < entries.size(); ++i)
    for (size_t j = i + 1; j < entries.size(); ++j) {
      const Rect &a = entries[i], &b = entries[j];
      EXPECT_FALSE(a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() &&
                   b.yMin() < a.yMax())
          << "entries " << i << " and " << j << " overlap";
    }

  for (const char* entry : {"Videos", "Missions", "DailyReward", "BattlePass", "LuckyWheel",
                            "FortuneWheel", "GiftCode", "Profile", "Friends", "Chat", "Clan",
                            "Ranking", "Events", "Creators", "Options", "Account", "Privacy"}) {
    SCOPED_TRACE(entry);
    Click(entry);
    Frames(30);
    const int opened = stack.Count();
    if (std::string(entry) == "Chat") {
      ASSERT_EQ(opened, 1);
      Click("OlderChat");  // the lobby chat, over the Chat screen
      ASSERT_EQ(stack.Count(), 2);
      GameObject* lobby = stack.Top();
      PressEscape();
      EXPECT_EQ(stack.Count(), 1);
      EXPECT_NE(stack.Top(), lobby);
    }
    for (int i = 0; i < 4 && stack.Count() > 0; ++i) PressEscape();
    std::string left;  // the texts of a dialog Escape did not close
    if (stack.Top())
      for (Text* t : stack.Top()->GetComponentsInChildren<Text>()) left += t->text() + " | ";
    EXPECT_EQ(stack.Count(), 0) << "opened " << opened << "; left: " << left;
  }
}

TEST_F(MenuDialogsTest, AClaimedBattlePassTierShowsItsRewardOnTop) {
  Click("BattlePass");
  Frames(30);
  BattlePassSlot* first = nullptr;  // the tier of no score: reached by a new player
  for (BattlePassSlot* slot : world.FindObjectsOfType<BattlePassSlot>())
    if (slot->index == 0) first = slot;
  ASSERT_TRUE(first);
  ClickAt(first->GetComponent<RectTransform>()->screenRect().center());
  Frames(5);
  RewardWindow& window = Dialog<RewardWindow>();
  ASSERT_TRUE(window.IsOpen()) << "the claim paid silently";
  EXPECT_TRUE(OnTop(window));
  EXPECT_EQ(window._ui->description_text->text(), "100 yellow coins");
  EXPECT_TRUE(window._ui->icon_image->sprite());
}

}  // namespace
