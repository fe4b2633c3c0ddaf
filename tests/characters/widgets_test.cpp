/*
 * Drives the selection and avatar widgets directly, without a scene, by creating their objects and
 * wiring their references by hand. The browsing and room player tests share a small roster, while
 * the avatar test builds its own options and buttons. Checks read the state that a widget leaves
 * in its index, texts, images and buttons after a call. The order of calls matters within a test,
 * since later steps start from what earlier ones left.
 */
#include <gtest/gtest.h>

#include "characters/customise/CharacterConfigurationManager.h"
#include "characters/selection/CharacterBox.h"
#include "characters/selection/CharacterInfo.h"
#include "characters/selection/CharacterSelectionMenu.h"
#include "characters/selection/CharacterStore.h"
#include "data/Configuration.h"
#include "data/RoomSingleUserInfo.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/World.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace {

// Ids join the name and the list number, such as Mira0, so the same name in two lists still has
// distinct ids.
ConfiguracaoPelquin Roster(int lists) {
  ConfiguracaoPelquin config;
  for (int l = 0; l < lists; ++l) {
    CharacterList list;
    for (const char* name : {"Kael", "Mira", "Torv"}) {
      Character first;
      first.characterName = name;
      first.uniqueId = std::string(name) + std::to_string(l);
      CharacterArt skin;
      // Position first, then size; the room player test expects its icon to take on both.
      skin.characterUI.rectConfig = {{5, 6}, {40, 30}};
      first.characterArt = {skin};
      CharacterAlternatives alt;
      alt.character = {first};
      list.characterTree.push_back({name, name, {alt}});
    }
    config.gameCharacterList.push_back(list);
  }
  return config;
}

TEST(CharacterWidgetsTest, BrowsingWrapsListsAndStopsAtTheEndsOfOne) {
  engine::World world;
  auto* menu = world.CreateObject("m")->AddComponent<CharacterSelectionMenu>();
  menu->configuration = std::make_shared<ConfiguracaoPelquin>(Roster(3));
  // Three lists give indices 0 to 2. Going left from 0 leads to 2 and going right from 2 leads to
  // 0, while the steps from 1 do not wrap.
  for (auto [start, right, end] :
       {std::tuple{0, false, 2}, {2, true, 0}, {1, true, 2}, {1, false, 0}}) {
    menu->index = start;
    menu->ChangeEvent(right);
    EXPECT_EQ(menu->index, end) << start << right;
  }
  auto* store = world.CreateObject("s")->AddComponent<CharacterStore>();
  store->characterData = std::make_shared<CharacterList>(Roster(1).gameCharacterList[0]);
  // More steps than there are characters: the index must stop at 2 instead of wrapping as the
  // lists do.
  for (int i = 0; i < 4; ++i) store->ChangeData(true);
  EXPECT_EQ(store->index, 2);  // the last character keeps it
  EXPECT_EQ(store->selectedCharacter->characterName, "Torv");
  // One step back reaches Mira at once, so the steps refused at the end were not counted up.
  store->ChangeData(false);
  EXPECT_EQ(store->selectedCharacter->characterName, "Mira");

  auto* box = world.CreateObject("b")->AddComponent<CharacterBox>();
  box->background_image = world.CreateObject("bg")->AddComponent<engine::Image>();
  box->image_content = world.CreateObject("ic")->AddComponent<engine::Image>();
  // Only the alpha may change; both images keep their white.
  box->SetAlpha(0);
  EXPECT_EQ(box->background_image->color, (engine::Color{1, 1, 1, 0}));
  EXPECT_EQ(box->image_content->color, (engine::Color{1, 1, 1, 0}));
}

TEST(CharacterWidgetsTest, ARoomPlayerOfAnUnknownCharacterShowsAPlaceholder) {
  engine::World world;
  ConfiguracaoPelquin config = Roster(1);
  CharacterInfo info;
  info.characterIcon = world.CreateObject("i")->AddComponent<engine::Image>();
  info.userName = world.CreateObject("u")->AddComponent<engine::Text>();
  info.characterName = world.CreateObject("c")->AddComponent<engine::Text>();
  // The second value is a character's unique id, and the widget shows the name that belongs to it.
  info.Configure({"<b>Ardo</b>", "Mira0"}, &config, world.resources());
  EXPECT_EQ(info.characterName->text(), "Mira");
  EXPECT_NE(info.userName->text(), "<b>Ardo</b>");  // markup from the server is escaped
  EXPECT_EQ(info.characterIcon->rectTransform()->sizeDelta(), (engine::Vector2{40, 30}));
  EXPECT_EQ(info.characterIcon->rectTransform()->anchoredPosition(), (engine::Vector2{5, 6}));
  // These follow a successful call on the same widget, so Mira's name and icon must be replaced
  // and not merely left alone.
  for (const char* unknown : {"nobody", ""}) {
    info.Configure({"Brisk", unknown}, &config, world.resources());
    EXPECT_EQ(info.characterName->text(), "?");
    ASSERT_NE(info.characterIcon->sprite(), nullptr);
    EXPECT_TRUE(info.characterIcon->sprite()->isPlaceholder());
  }
  // Kael0 is in the roster built above, so the question mark here comes from the null roster
  // alone.
  info.Configure({"Brisk", "Kael0"}, nullptr, world.resources());  // no roster: no crash
  EXPECT_EQ(info.characterName->text(), "?");
}

TEST(CharacterWidgetsTest, AvatarOptionsFillTheButtonsAndChangeOnlyTheChoice) {
  engine::World world;
  auto db = std::make_shared<CustomizationDatabase>();
  RaceConfiguration human;
  human.personalityData.resize(2);
  human.personalityData[0].personality = UserPersonalityType::Malignant;
  human.personalityData[1].personality = UserPersonalityType::Neutral;
  db->raceDatabase = {human};
  auto* object = world.CreateObject("avatar");
  auto* ui = object->AddComponent<CharacterConfigurationUI>();
  // A sprite of its own, so that an emptied button can be recognised by comparing pointers.
  ui->defaultIcon = engine::Sprite::Create(std::make_shared<engine::Texture2D>(2, 2), {0, 0, 2, 2});
  for (int i = 0; i < 3; ++i) {
    auto* b = world.CreateObject("b")->AddComponent<CharacterConfigurationButton>();
    b->button = b->gameObject()->AddComponent<engine::Button>();
    b->icon = b->gameObject()->AddComponent<engine::Image>();
    // Starting disabled means that a started button below was started by the manager.
    b->Enable(false);  // as authored: not in use
    ui->buttonList.emplace_back(b);
  }
  auto* choice = object->AddComponent<UserProperties>();
  auto* manager = object->AddComponent<CharacterConfigurationManager>();
  manager->_ui = ui;
  manager->database = db;
  manager->userProperties = choice;
  // One race fills one of the three buttons.
  manager->ConfigureRaceSelection();
  EXPECT_TRUE(ui->buttonList[0]->Started());
  EXPECT_FALSE(ui->buttonList[1]->Started());
  manager->ConfigurePersonalitySelection();  // two options, three buttons
  EXPECT_TRUE(ui->buttonList[1]->Started());
  EXPECT_FALSE(ui->buttonList[2]->Started());
  EXPECT_FALSE(ui->buttonList[2]->button->interactable());
  // The number of stored keys before the click, to compare with the number after it.
  const size_t saved = world.prefs().size();
  // Button 1 stands for the second option, so the choice becomes Neutral.
  ui->buttonList[1]->button->onClick.Invoke();
  EXPECT_EQ(choice->Personality(), UserPersonalityType::Neutral);
  EXPECT_EQ(world.prefs().size(), saved);   // nothing saved
  manager->ConfigureGenderTypeSelection();  // no body of the stand-in type: every button empties
  for (auto& b : ui->buttonList) {
    EXPECT_FALSE(b->Started());
    EXPECT_FALSE(b->button->interactable());
  }
  EXPECT_EQ(ui->buttonList[1]->icon->sprite(), ui->defaultIcon);
  const UserPersonalityType before = choice->Personality();
  // This button last offered Malignant while the choice is Neutral, so a handler left behind would
  // change the choice.
  ui->buttonList[0]->button->onClick.Invoke();  // its handler went with its option
  EXPECT_EQ(choice->Personality(), before);
}

}  // namespace
