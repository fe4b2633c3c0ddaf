#include <gtest/gtest.h>

#include <string>

#include "app/Game.h"
#include "characters/PlayerInfo.h"
#include "core/SocialManager.h"
#include "core/StaticComponents.h"
#include "core/startup/SceneFlow.h"
#include "data/Configuration.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UiService.h"
#include "social/Experience.h"
#include "social/MenuHUD.h"
#include "social/profile/AccountManager.h"

using namespace engine;

namespace {

// The main menu as the client loads it, with the sample roster.
class MenuHUDTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.resources().SetRoot(GAME_SOURCE_DIR "/assets");
    world.Service<UiService>().instantAnimations = true;
    RegisterGame(world);
    locator = StaticComponents::Instance();
    world.Step(1.f / 60);
  }
  void TearDown() override { StaticComponents::instance = nullptr; }
  MenuHUD& LoadMenu() {
    EXPECT_TRUE(world.scenes().LoadImmediately("Game"));
    world.StepFrames(2, 1.f / 60);
    MenuHUD* hud = GameComponents::instance ? GameComponents::instance->_menuHUD.Get() : nullptr;
    EXPECT_NE(hud, nullptr);
    return *hud;
  }
  // The face sprite of the selected character at that transformation.
  SpritePtr Face(int index) {
    const std::string code = locator->playerAttributes->GetCharacterId();
    const Character* c = locator->configuracaoPelquin->GetCharacterByCode(code);
    auto sheet = world.resources().Load<SpriteSheet>("Character/" +
                                                     c->characterArt.front().resource + "/[Face]");
    return sheet ? sheet->At(index) : nullptr;
  }

  World world;
  StaticComponents* locator = nullptr;
};

TEST_F(MenuHUDTest, SetUpEachTimeTheMenuStartsAndItsNameAfterAnAccountChange) {
  locator->socialManager->SetNickname("Mira");
  locator->socialManager->UpdateTag("BR");
  MenuHUD& hud = LoadMenu();
  EXPECT_EQ(hud.user_name->text(), "[BR] Mira");
  EXPECT_EQ(hud.user_level->text(),
            "Lv. " + std::to_string(locator->experienceComponents->Level()));
  ASSERT_NE(hud.iconReference, nullptr);
  ASSERT_NE(Face(0), nullptr);
  EXPECT_EQ(hud.iconReference->rect().x, Face(0)->rect().x);

  // A name change of the account reaches the header; a tag removed leaves the name alone.
  locator->socialManager->UpdateTag("");
  AccountManager* account = world.FindObjectOfType<AccountManager>();
  ASSERT_NE(account, nullptr);
  account->OnSucess(true, "Torvald");
  EXPECT_EQ(hud.user_name->text(), "Torvald");

  // A saved transformation past the character's forms shows its last face, next time.
  const std::string code = locator->playerAttributes->GetCharacterId();
  const int last = locator->configuracaoPelquin->GetCharacterTransformationCount(code) - 1;
  world.prefs().SetInt("Transformacao" + code, last + 2);
  MenuHUD& again = LoadMenu();
  ASSERT_NE(again.iconReference, nullptr);
  EXPECT_EQ(again.iconReference->rect().x, Face(last)->rect().x);
  EXPECT_EQ(again.user_name->text(), "Torvald");

  // No character for the current code: no face.
  locator->playerAttributes->PlayerProperties.selectedCharacterID = 999;
  MenuHUD& none = LoadMenu();
  EXPECT_EQ(none.iconReference, nullptr);
  EXPECT_EQ(none.character_image->color.a, 0.f);
}

// Level and experience carry their labels, and a grant shows at once, without a scene change.
TEST_F(MenuHUDTest, LabelsLevelAndExperienceAndFollowsAGrant) {
  MenuHUD& hud = LoadMenu();
  ExperienceManager& manager = *locator->experienceComponents->expericeManager;
  const int before = manager.Experience();
  EXPECT_EQ(hud.user_experience->text(), "EXP. " + std::to_string(before));
  manager.Exp(5000);
  ASSERT_GT(manager.Experience(), before);
  ASSERT_GT(manager.Level(), 0);
  world.StepFrames(1, 1.f / 60);
  EXPECT_EQ(hud.user_experience->text(), "EXP. " + std::to_string(manager.Experience()));
  EXPECT_EQ(hud.user_level->text(), "Lv. " + std::to_string(manager.Level()));
  EXPECT_GT(hud.experience_image->fillAmount(), 0.f);
}

}  // namespace
