// The store's mission page as the client registers it: a character's own missions accepted
// for that character, collected once into its next form, the checks before the page acts, and
// the page of another character while one is on a mission.
#include <gtest/gtest.h>

#include <string>

#include "app/Game.h"
#include "app/StoreScene.h"
#include "core/StaticComponents.h"
#include "economy/LojaComponents.h"
#include "economy/adverts/Propaganda.h"
#include "economy/money/Dinheiro.h"
#include "economy/store/Store.h"
#include "engine/core/GameObject.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/platform/Adverts.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiService.h"
#include "social/MissionManager.h"
#include "social/MissionScoreManager.h"
#include "social/missions/MissionMenu.h"
#include "social/missions/MissionStore.h"
#include "social/missions/MissionStoreManager.h"
#include "social/missions/MissionUI.h"
#include "ui/MessageMenu.h"

using namespace engine;

namespace {

class StoreMissionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.resources().SetRoot(GAME_SOURCE_DIR "/assets");
    world.Service<UiService>().instantAnimations = true;
    world.Service<Adverts>().SetWatchSeconds(1);
    RegisterGame(world);
    world.prefs().SetBool(kStoreGiftKey, true);
    ASSERT_TRUE(world.scenes().LoadImmediately(kStoreScene));
    Seconds(0.2f);
    locator = StaticComponents::instance.Get();
    store = LojaComponents::Get()->store.Get();
    page = LojaComponents::Get()->MissionManager.Get();  // the scene locator reaches it
    ASSERT_TRUE(locator && store && page);
    manager = page->_manager.Get();
  }
  void Seconds(float s) { world.Advance(s, 0.05f); }
  bool Shown(const MenuCharacterUpgrade& screen) const {
    GameObject* root = screen.animationParams.canvasObject();
    return root && root->activeInHierarchy();
  }
  QRT::MissionUI& Ui() { return *manager->_ui; }
  std::string ButtonText() { return Ui().confirmButtonText->text(); }
  bool ButtonOn() { return Ui().confirmButton->interactable(); }
  std::string Message() { return store->messageMenu->_ui->messageText->text(); }
  // Opens the page of character c of list 0 (alternative 0, the level the player owns).
  void OpenPage(int c) {
    store->Teste(c);
    page->OpenMission();
    Seconds(0.2f);
  }
  void Confirm() {
    Ui().confirmButton->Press();
    Seconds(0.2f);
  }
  void Kills(int n) {
    for (int i = 0; i < n; ++i) locator->MissionScore->AddScore(false, "00");
  }

  World world;
  StaticComponents* locator = nullptr;
  Store* store = nullptr;
  MissionStore* page = nullptr;
  MissionStoreManager* manager = nullptr;
};

TEST_F(StoreMissionsTest, ACharactersMissionIsAcceptedForItAndPaysItsFormOnce) {
  OpenPage(0);  // Kael, unlocked from the start
  ASSERT_TRUE(Shown(*page->_menu));
  EXPECT_EQ(Ui().rewardName->text(), "Awaken Flare: defeat 3");
  EXPECT_EQ(ButtonText(), "Accept");
  Confirm();
  ASSERT_NE(locator->Mission->GetData(*manager->selectedMission), nullptr);
  EXPECT_EQ(locator->MissionScore->GetOptionalValue(*manager->selectedMission), "00");
  EXPECT_EQ(ButtonText(), "Cancel");

  // The accepted mission is found again when the saved missions are read anew.
  locator->Mission->loadedMissions.clear();
  locator->Mission->Load();
  ASSERT_EQ(locator->Mission->loadedMissions.size(), 1u);
  EXPECT_EQ(locator->Mission->loadedMissions[0].id, 10);

  Kills(3);
  page->_menu->CloseWindow();
  OpenPage(0);
  EXPECT_EQ(ButtonText(), "Reward");  // every objective met: "Reward" at once
  Confirm();
  EXPECT_EQ(world.prefs().GetInt("Transformacao00", 0), 1);
  EXPECT_TRUE(locator->Mission->loadedMissions.empty());
  EXPECT_FALSE(Shown(*page->_menu));
  // The next step, which needs the store to show form level 1.
  EXPECT_EQ(manager->missionStep, 1);
  EXPECT_EQ(Ui().rewardName->text(), "Awaken Nova: defeat 8");

  // Collecting again is impossible: the mission ended with the first collect.
  const int yellow =
      locator->dinheiroManager->GetDinheiro(DinheiroType::Amarelo)->GetMoneyQuantity();
  manager->onMission = true;  // a stale page
  manager->ButtonAction();
  EXPECT_EQ(locator->dinheiroManager->GetDinheiro(DinheiroType::Amarelo)->GetMoneyQuantity(),
            yellow);
}

TEST_F(StoreMissionsTest, TheChecksBeforeThePageActs) {
  OpenPage(0);
  manager->missionStep = 1;  // "Awaken Nova" needs form level 1 in the store
  store->characterTransformationID = 0;
  Confirm();
  EXPECT_EQ(Message(), "Unlock this character, or the form level the mission needs, first.");
  EXPECT_FALSE(locator->Mission->GetMission(MissionType::transformation));
  store->messageMenu->_ui->confirmButton->Press();
  Seconds(0.2f);
  EXPECT_TRUE(Shown(*page->_menu));  // back on the page
  store->characterTransformationID = 1;
  store->characterUnlocked = false;  // a level the store shows counts even when locked
  Confirm();
  EXPECT_TRUE(locator->Mission->GetMission(MissionType::transformation));

  // Past the last step there is nothing to act on.
  manager->missionStep = 5;
  manager->onMission = false;
  page->ConfirmEvent();
  EXPECT_EQ(locator->Mission->loadedMissions.size(), 1u);
}

TEST_F(StoreMissionsTest, OtherCharactersPagesWhileKaelIsOnHisMission) {
  OpenPage(0);
  Confirm();
  page->_menu->CloseWindow();
  OpenPage(1);  // Mira: her own mission, of the type Kael's active one has
  EXPECT_EQ(Ui().rewardName->text(), "Awaken Storm: defeat 5");
  EXPECT_EQ(ButtonText(), "");
  EXPECT_FALSE(ButtonOn());
  manager->ButtonAction();  // as a stale button would
  EXPECT_EQ(locator->Mission->loadedMissions.size(), 1u);
  EXPECT_EQ(locator->Mission->loadedMissions[0].id, 10);

  page->_menu->CloseWindow();
  Seconds(0.2f);
  store->Teste(2);  // Torv has no missions
  page->OpenMission();
  Seconds(0.2f);
  EXPECT_FALSE(Shown(*page->_menu));
  EXPECT_EQ(Message(), "This character has no missions.");
}

}  // namespace
