// The Characters scene as the client registers it: the aura window's unlock paths over the
// advert stand-in, equipping under the first form's id, the nickname colour choice, and the
// character preview drawn at two form levels.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/CharactersScene.h"
#include "app/Game.h"
#include "characters/customise/AuraMenu.h"
#include "characters/customise/CharacterConfigurationManager.h"
#include "characters/customise/CharacterConfigurationMenu.h"
#include "characters/customise/NicknameColorMenu.h"
#include "characters/customise/UserProperties.h"
#include "characters/outfit/CharacterOutfit.h"
#include "core/StaticComponents.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/platform/Adverts.h"
#include "engine/render/ImageFile.h"
#include "engine/render/Render.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiService.h"
#include "tests/engine/net/Pump.h"
#include "ui/MessageMenu.h"

using namespace engine;

namespace {

class CharactersSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.resources().SetRoot(GAME_SOURCE_DIR "/assets");
    world.Service<UiService>().instantAnimations = true;
    world.Service<Adverts>().SetWatchSeconds(1);
  }
  void Load() {
    RegisterGame(world);
    ASSERT_TRUE(world.scenes().LoadImmediately(kCharactersScene));
    Seconds(0.2f);
    demo = world.FindObjectOfType<CharactersDemo>();
    aura = world.FindObjectOfType<AuraMenu>();
    colours = world.FindObjectOfType<NicknameColorMenu>();
    locator = StaticComponents::instance.Get();
    ASSERT_TRUE(demo && aura && colours && locator);
  }
  void Seconds(float s) { world.Advance(s, 0.05f); }
  // The aura window's row of a piece id.
  const EquipmentObject* Row(int id) const {
    for (const EquipmentObject& e : aura->equipmentData)
      if (e.Equipment->id == id) return &e;
    return nullptr;
  }
  void Tap(int id) {
    const EquipmentObject* row = Row(id);
    ASSERT_NE(row, nullptr) << id;
    aura->OnSelect(*row, aura->GetEquipmentIndex(*row));
  }

  World world;
  PreferenceStore& prefs = world.prefs();
  CharactersDemo* demo = nullptr;
  AuraMenu* aura = nullptr;
  NicknameColorMenu* colours = nullptr;
  StaticComponents* locator = nullptr;
};

// The sample auras: 0 Flame (default), 1 Ring (3 adverts), 2 Spark (150 blue), 3 Storm
// (blocked, 2 adverts).
TEST_F(CharactersSceneTest, AurasUnlockByAdvertsWhenPricedInAdverts) {
  Load();
  aura->Request();
  Seconds(0.2f);
  ASSERT_EQ(aura->equipmentData.size(), 3u);  // the blocked aura is not listed
  EXPECT_TRUE(Row(0)->Equipped);              // nothing equipped: the default one
  ASSERT_TRUE(aura->equippedAura);

  for (int watched = 1; watched <= 3; ++watched) {
    Tap(1);
    Seconds(1.5f);
    EXPECT_EQ(Row(1)->Unlocked, watched == 3) << watched;
  }
  EXPECT_EQ(prefs.GetInt("auraStep1aura00"), 2);  // the last stored step stays
  EXPECT_TRUE(prefs.GetBool("auraUnlocked1aura00"));

  Tap(2);  // a money price the wallet does not cover: no advert, nothing saved
  Seconds(1.5f);
  EXPECT_FALSE(prefs.HasKey("auraStep2aura00"));
  EXPECT_FALSE(Row(2)->Unlocked);

  Tap(1);  // unlocked now: equips instead
  EXPECT_TRUE(Row(1)->Equipped);
  EXPECT_FALSE(Row(0)->Equipped);
  // A late completion counts for the character it was asked for, not the one shown now.
  prefs.DeleteKey("auraUnlocked1aura00");
  aura->Request();
  Seconds(0.2f);
  Tap(1);
  demo->Show(1, 0, 0, 0);  // Mira
  aura->Request();
  Seconds(1.5f);
  EXPECT_TRUE(prefs.GetBool("auraUnlocked1aura00"));  // counted for Kael: the third
  EXPECT_FALSE(prefs.HasKey("auraStep1aura10"));
  EXPECT_FALSE(Row(1)->Unlocked);
}

TEST_F(CharactersSceneTest, EquippingUsesTheFirstFormAndSparesTheCurrentCharacter) {
  prefs.SetBool("auraUnlocked2aurakael_flare", true);  // saved while a higher form was shown
  Load();
  demo->SetLevel(1);
  aura->Request();
  Seconds(0.2f);
  ASSERT_NE(Row(2), nullptr);
  EXPECT_TRUE(Row(2)->Unlocked);                      // found under the form shown
  EXPECT_TRUE(prefs.GetBool("auraUnlocked2aura00"));  // and moved to the first form
  Tap(2);
  EXPECT_EQ(prefs.GetString("EquipmentData00"), R"([{"Id":2,"Type":11}])");
  EXPECT_FALSE(prefs.HasKey("EquipmentDatakael_flare"));
  ASSERT_NE(locator->Inventory->GetEquipmentData(OutfitType::aura), nullptr);
  Seconds(0.1f);
  EXPECT_EQ(demo->Fighter()->auraComponent->ItemId, 2);  // the fighter wears it

  demo->Show(1, 0, 0, 0);  // Mira, while the selected character stays Kael
  aura->Request();
  Seconds(0.2f);
  Tap(0);
  EXPECT_EQ(prefs.GetString("EquipmentData10"), R"([{"Id":0,"Type":11}])");
  EXPECT_EQ(locator->Inventory->GetEquipmentData(OutfitType::aura)->Id, 2);  // Kael's, unchanged
}

// A damaged customisation file: options whose ids are no race, body or personality. The avatar
// menu refuses them with a line, and what it holds and shows stays a real choice.
TEST_F(CharactersSceneTest, AvatarOptionsOfADamagedFileAreRefused) {
  namespace fs = std::filesystem;
  const fs::path root = fs::temp_directory_path() / ("avatar-" + std::to_string(getpid()));
  fs::remove_all(root);
  fs::copy(GAME_SOURCE_DIR "/assets", root, fs::copy_options::recursive);
  std::ofstream(root / "Config/Customization.json") << R"({"raceDatabase":[
    {"name":"Lost","race":1000000},
    {"name":"Human","race":0,"personalityData":[{"name":"Odd","personality":-3},
                                                {"name":"Neutral","personality":2}],
     "bodyData":[{"name":"Giant","type":70000}]},
    {"name":"Zorvek","race":1}]})";
  world.resources().SetRoot(root);
  nettest::LogCapture log;
  Load();
  // The player's way: the menu's Avatar button, a row's button, then an option.
  auto pressLabel = [&](const char* label) {
    for (Button* b : world.FindObjectsOfType<Button>())
      if (Text* t = b->GetComponentInChildren<Text>(); t && t->text() == label) {
        b->Press();
        Seconds(0.1f);
        return true;
      }
    return false;
  };
  ASSERT_TRUE(pressLabel("Avatar"));
  auto* menu = world.FindObjectOfType<CharacterConfigurationMenu>();
  ASSERT_NE(menu, nullptr);
  auto& buttons = menu->_ui->buttonList;
  const UserProperties& chosen = *locator->userProperties;
  auto press = [&](size_t i) {
    buttons[i]->button->Press();
    Seconds(0.1f);
  };
  ASSERT_TRUE(pressLabel("Race"));
  press(0);
  EXPECT_EQ(chosen.Race(), UserRace::Human);
  EXPECT_TRUE(log.Contains("option 'Lost' names race 1000000, which does not exist"));
  press(2);
  EXPECT_EQ(chosen.Race(), UserRace::Zorvek);
  ASSERT_TRUE(pressLabel("Body"));
  press(0);
  EXPECT_EQ(chosen.Body(), UserBodyType::Young);
  ASSERT_TRUE(pressLabel("Personality"));
  press(0);
  EXPECT_EQ(chosen.Personality(), UserPersonalityType::Good);
  press(1);
  EXPECT_EQ(chosen.Personality(), UserPersonalityType::Neutral);
  EXPECT_EQ(log.Count("which does not exist; the choice is refused"), 3u);
  EXPECT_EQ(demo->avatarChoice->text(), "Zorvek, Young, Male, type 1, Neutral, variation 1");
  world.scenes().LoadImmediately("Game");
  fs::remove_all(root);
}

TEST_F(CharactersSceneTest, ANicknameColourSaysAVideoFollowsThenIsSavedAtOnceAndANewerChoiceWins) {
  Load();
  colours->Request();
  Seconds(0.2f);
  EXPECT_EQ(colours->colorDatabase.size(), locator->others->colorDatabase.size());
  EXPECT_TRUE(world.Service<Adverts>().bannerShown(BannerPosition::Bottom));
  ASSERT_TRUE(colours->message) << "no notice before the video";
  MessageMenu& notice = *colours->message.Get();
  // A tap says first that a video follows; Cancel keeps the colour worn, Watch takes the tap.
  auto pick = [&](int index, bool watch) {
    colours->OnSelectNicknameColor({}, index);
    Seconds(0.1f);
    ASSERT_TRUE(notice.animationParams.canvasObject()->activeInHierarchy()) << index;
    EXPECT_EQ(notice._ui->messageText->text(), NicknameColorMenu::kVideoNotice);
    (watch ? notice._ui->ConfirmButton() : notice._ui->BackButton())->Press();
    Seconds(0.1f);
    if (!watch) {
      EXPECT_FALSE(world.Service<Adverts>().playing()) << "a video started anyway";
    }
  };
  const int worn = locator->playerAttributes->PlayerProperties.selectedColorID;
  pick(2, false);
  Seconds(1.5f);
  EXPECT_EQ(locator->playerAttributes->PlayerProperties.selectedColorID, worn);
  pick(3, true);
  EXPECT_EQ(locator->playerAttributes->PlayerProperties.selectedColorID, 3);
  EXPECT_NE(prefs.GetString("PlayerProperties").find(R"("Cr":3)"), std::string::npos);
  pick(5, true);  // before the first advert ends
  Seconds(1.5f);
  EXPECT_EQ(locator->playerAttributes->PlayerProperties.selectedColorID, 5);
  colours->Request();  // the rows are made once
  Seconds(0.2f);
  EXPECT_EQ(colours->colorDatabase.size(), locator->others->colorDatabase.size());
}

// The preview and the fighter at form levels 0 and 1: Kael's black hair turns gold.
class CharactersPixelTest : public CharactersSceneTest {
 protected:
  void SetUp() override {
    CharactersSceneTest::SetUp();
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    auto backend = SdlRenderBackend::OpenOffscreen(800, 600);
    ASSERT_TRUE(backend);
    world.Service<Render>().SetBackend(std::move(backend));
  }
  // Pixels in a box (screen pixels from the top-left) that match a test.
  template <class F>
  int Count(int x0, int y0, int x1, int y1, F match) {
    std::vector<Color32> px;
    int w = 0, h = 0;
    EXPECT_TRUE(world.Service<Render>().backend().ReadPixels(px, w, h));
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += match(px.at(size_t(y) * size_t(w) + size_t(x))) ? 1 : 0;
    return n;
  }
  void Shot(const char* name) {
    if (const char* dir = std::getenv("CHARACTER_SHOTS")) {
      std::vector<Color32> px;
      int w = 0, h = 0;
      if (world.Service<Render>().backend().ReadPixels(px, w, h))
        SavePng(std::string(dir) + "/" + name + ".png", px, w, h);
    }
  }
};

TEST_F(CharactersPixelTest, ThePreviewAndTheFighterChangeWithTheFormLevel) {
  Load();
  Seconds(1);  // past the fighter's spawn look
  auto gold = [](Color32 c) { return c.r > 200 && c.g > 170 && c.b < 140; };
  auto orange = [](Color32 c) { return c.r > 180 && c.g > 80 && c.g < 150 && c.b < 70; };
  auto dark = [](Color32 c) { return c.r < 70 && c.g < 70 && c.b < 80; };
  // Heads and shirts: the preview left of the middle, the fighter right of it.
  struct Box {
    int x0, y0, x1, y1;
  } previewHead{285, 245, 335, 285}, previewShirt{290, 300, 330, 340},
      fighterHead{545, 250, 600, 290}, fighterShirt{550, 305, 595, 345};
  Shot("level0");
  for (Box b : {previewHead, fighterHead}) {
    EXPECT_GT(Count(b.x0, b.y0, b.x1, b.y1, dark), 100);
    EXPECT_EQ(Count(b.x0, b.y0, b.x1, b.y1, gold), 0);
  }
  for (Box b : {previewShirt, fighterShirt}) EXPECT_GT(Count(b.x0, b.y0, b.x1, b.y1, orange), 100);

  demo->SetLevel(1);
  Seconds(0.1f);
  Shot("level1");
  for (Box b : {previewHead, fighterHead}) EXPECT_GT(Count(b.x0, b.y0, b.x1, b.y1, gold), 100);
  for (Box b : {previewShirt, fighterShirt}) EXPECT_GT(Count(b.x0, b.y0, b.x1, b.y1, orange), 100);
}

}  // namespace
