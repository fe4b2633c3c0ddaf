/*
 * Checks the lookups, fallbacks and formulas of the configuration data, first on small hand-built
 * objects and then on the JSON assets in the source tree. The shared rule is that an unknown id or
 * an index outside a list gives a null pointer, an empty string or a fixed fallback instead of
 * reading past the end. Roster builds the character lists for the first tests, while the asset
 * tests need RegisterDataKinds before any JSON with typed entries is read.
 */
#include "data/Configuration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Json.h"

#include <gtest/gtest.h>

#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"

namespace {

Character Form(std::string id) {
  Character c;
  c.uniqueId = std::move(id);
  return c;
}

// The first id becomes the base form, the one GetCharacterByCode can find; the ids after it are
// transformation forms.
CharacterAlternatives Alternative(std::vector<std::string> forms) {
  CharacterAlternatives a;
  for (auto& f : forms) a.character.push_back(Form(f));
  return a;
}

// Holds the id "a" twice as a base form: in list 0 with three forms and in list 1 with two. A
// lookup that walked in the wrong order would return another address and a count of 1 instead of
// 2.
ConfiguracaoPelquin Roster() {
  ConfiguracaoPelquin config;
  CharacterList first, second;
  first.characterTree.push_back(
      {"A", "A", {Alternative({"a", "a1", "a2"}), Alternative({"solo"})}});
  auto beastOnly = Alternative({"b"});
  beastOnly.characterBeats.push_back(Form("beast"));
  first.characterTree.push_back({"B", "B", {beastOnly}});
  second.characterTree.push_back({"A2", "A2", {Alternative({"a", "other"})}});
  config.gameCharacterList = {first, second};
  return config;
}

TEST(ConfiguracaoPelquinTest, CharacterLookupsWalkBaseFormsInOrder) {
  ConfiguracaoPelquin config = Roster();
  const Character* a = config.GetCharacterByCode("a");
  ASSERT_NE(a, nullptr);
  // Comparing addresses, not ids, proves that the match comes from list 0 and that the pointer
  // refers to the config's own element, so it lasts no longer than that element.
  EXPECT_EQ(a, &config.gameCharacterList[0].characterTree[0].characterAlternatives[0].character[0]);
  EXPECT_EQ(config.GetCharacterTransformationCount("a"), 2);  // the first alternative wins
  // The count leaves out the base form: one form gives 0. An unknown id gives 0 as well, so the
  // count cannot tell whether a character exists.
  EXPECT_EQ(config.GetCharacterTransformationCount("solo"), 0);
  EXPECT_EQ(config.GetCharacterTransformationCount("nobody"), 0);
  EXPECT_EQ(config.GetCharacterByCode("a1"), nullptr);     // a transformation form
  EXPECT_EQ(config.GetCharacterByCode("beast"), nullptr);  // a beast form
  EXPECT_EQ(config.GetCharacterByCode(""), nullptr);
}

TEST(ConfiguracaoPelquinTest, IndexLookupsOutsideTheListsGiveNothing) {
  ConfiguracaoPelquin config = Roster();
  config.hostConfig.resize(1);
  EXPECT_NE(config.GetHostConfig(0), nullptr);
  EXPECT_EQ(config.GetHostConfig(1), nullptr);
  EXPECT_EQ(config.GetHostConfig(-1), nullptr);
  const CharacterList* list = config.GetCharacterList(0);
  ASSERT_NE(list, nullptr);
  // The third argument picks the form: 2 is the last of "a", "a1", "a2", and 3 is one past the
  // end.
  EXPECT_EQ(list->GetCharacter(0, 0, 2)->uniqueId, "a2");
  EXPECT_EQ(list->GetCharacter(0, 0, 3), nullptr);
  EXPECT_EQ(list->GetCharacter(5, 0), nullptr);
  EXPECT_TRUE(list->HaveBeast(1, 0));
  // Character 0 exists but has two alternatives, so 9 is out of range and must read as no beast.
  EXPECT_FALSE(list->HaveBeast(0, 9));
  EXPECT_EQ(config.GetCharacterList(2), nullptr);
  EXPECT_EQ(config.GetGameBundle(), "");
  config.gameBundle = {"com.", "x"};
  EXPECT_EQ(config.GetGameBundle(), "com.x");
}

TEST(OthersTest, LookupsAndFallbacks) {
  Others others;
  others.tagData = {{45, "[GM]"}};
  others.playerTagList = {{"[VIP]", "gold"}};
  others.colorDatabase = {{ColorValue{}, "#fff"}};
  others.roomAttributeList.resize(3);
  others.gameModeList.resize(1);
  others.gameModeList[0].properly = "FR";
  others.characterTypeList.resize(1);
  others.characterTypeList[0].properly = "HERO";
  others.gameTypeList.resize(2);
  others.gameTypeList[1].properly = "GV";
  others.teamSprite = {"one", "two"};

  EXPECT_EQ(others.GetTag(45), "[GM]");
  EXPECT_EQ(others.GetTag(0), "");
  EXPECT_EQ(others.GetPlayerTag("[VIP]"), "gold");
  // The key has to match with its brackets. An unknown player tag falls back to "blue", whereas
  // GetTag falls back to an empty string.
  EXPECT_EQ(others.GetPlayerTag("VIP"), "blue");
  // Three entries are stored but the count is 2, so it must not be used as the size of the list.
  EXPECT_EQ(others.GetRoomAttributeCount(), 2);
  EXPECT_NE(others.GetColor(0, "test"), nullptr);
  // The colour, game mode and character type lists hold one entry each, so 1 is the first index
  // past the end, next to a negative and a far one.
  for (int bad : {-1, 1, 1000}) {
    EXPECT_EQ(others.GetColor(bad, "test"), nullptr);
    EXPECT_EQ(others.GetGameModeByIndex(bad), nullptr);
    EXPECT_EQ(others.GetCharacterTypeByIndex(bad), nullptr);
    EXPECT_EQ(others.GetClanColor(bad), nullptr);
  }
  EXPECT_EQ(others.GetRoomAttributeByIndex(3), nullptr);
  EXPECT_EQ(others.GetGameType(2), nullptr);
  EXPECT_EQ(others.GetGameModeWithProperly("FR"), &others.gameModeList[0]);
  // These lookups are case sensitive: "FR" is found and "fr" is not.
  EXPECT_EQ(others.GetGameModeWithProperly("fr"), nullptr);
  EXPECT_EQ(others.GetCharacterTypeWithProperly("NONE"), nullptr);
  EXPECT_EQ(others.GetGameType("GV"), &others.gameTypeList[1]);
  EXPECT_EQ(others.GetGameType("gv"), nullptr);
  // Just the exact text "T1" selects the first sprite. Lower case, an empty string and a trailing
  // space all land on the second.
  for (const char* team : {"t1", "", "T2", "T1 "}) EXPECT_EQ(others.GetTeamSprite(team), "two");
  EXPECT_EQ(others.GetTeamSprite("T1"), "one");
  EXPECT_EQ(Others{}.GetTeamSprite("T1"), "");
}

TEST(OthersTest, SharedFormulas) {
  EXPECT_FLOAT_EQ(Others::CalculeMeleeDamage(100, 5, true), 1);
  EXPECT_FLOAT_EQ(Others::CalculeMeleeDamage(100, 5, false), 2);
  EXPECT_EQ(Others::GetUpgradePrice(0), 10);
  EXPECT_EQ(Others::GetUpgradePrice(3), 40);
  EXPECT_EQ(Others::GetEspecialTeam(12), 21);
  EXPECT_EQ(Others::GetEspecialTeam(13), 22);
  EXPECT_EQ(Others::GetEspecialTeam(0), 23);
}

TEST(OthersTest, ButtonInteractableSetsOnlyTheImagesAlpha) {
  engine::World world;
  engine::GameObject* object = world.CreateObject("Button");
  auto* image = object->AddComponent<engine::Image>();
  auto* button = object->AddComponent<engine::Button>();
  // Three different channel values, so that a change to red, green or blue, or a swap between
  // them, would fail the comparison below.
  image->color = {0.2f, 0.4f, 0.6f, 1};
  Others others;
  struct Case {
    bool arg;
    float intensity;  // negative: the two-argument form
    float alpha;
  };
  // Enabled gives alpha 0.75 whatever the intensity; disabled gives the intensity, or 0.5 when
  // none is passed. The cases share one image, so each call has to replace the alpha left by the
  // one before.
  for (const Case& c : {Case{true, -1, 0.75f}, Case{false, -1, 0.5f}, Case{false, 0.3f, 0.3f},
                        Case{true, 0.3f, 0.75f}}) {
    if (c.intensity < 0)
      others.ButtonInteractable(button, c.arg);
    else
      others.ButtonInteractable(button, c.arg, c.intensity);
    EXPECT_EQ(image->color, (engine::Color{0.2f, 0.4f, 0.6f, c.alpha}));
  }
  others.ButtonInteractable(nullptr, true);  // logged, no crash
}

TEST(SampleAssetsTest, TheShippedConfigurationReads) {
  // Must come before the loads: entries of EventData name their class in "$type", and that name is
  // resolved through the registered kinds.
  RegisterDataKinds();
  engine::World world;
  world.resources().SetRoot(GAME_SOURCE_DIR "/assets");
  auto config = world.resources().Load<ConfiguracaoPelquin>("Config/ConfiguracaoPelquin");
  auto others = world.resources().Load<Others>("Config/Others");
  auto messages = world.resources().Load<FeedbackListObject>("Config/Messages");
  // Stops the test here if a load failed, since the lines below dereference all three.
  ASSERT_TRUE(config && others && messages);
  ASSERT_EQ(config->hostConfig.size(), 1u);
  EXPECT_EQ(config->hostConfig[0].hostList.at(0).ipToConnect, "127.0.0.1");
  EXPECT_EQ(config->map.mapList.size(), 2u);
  EXPECT_EQ(config->gameCharacterList.at(0).characterTree.size(), 3u);
  EXPECT_EQ(config->GetCharacterTransformationCount("00"), 2);
  EXPECT_TRUE(FindSavedKeyCollisions(config->gameCharacterList).empty());
  // Two events are stored and one passes the filter, so the filter selects by class and leaves the
  // other out.
  EXPECT_EQ(config->FilterEvent<CollectEventProperty>().size(), 1u);
  EXPECT_EQ(config->EventData.size(), 2u);
  EXPECT_NE(others->GetGameType("GV"), nullptr);
  EXPECT_EQ(others->gadgetList.size(), 1u);
  EXPECT_NE(messages->GetData(0), nullptr);
}

TEST(SampleAssetsTest, ABadAssetIsAnErrorNotACrash) {
  ConfiguracaoPelquin config;
  std::string error;
  // hostList has to be an array, so the number 3 makes the read fail, and the error text must name
  // the offending field.
  EXPECT_FALSE(engine::json::FromText(R"({"hostConfig": [{"hostList": 3}]})", config, &error,
                                      "Config/ConfiguracaoPelquin"));
  EXPECT_NE(error.find("hostList"), std::string::npos);
  // With the kinds registered, the failure below comes from the unknown name "Nope" and not from
  // an empty registry.
  RegisterDataKinds();
  EXPECT_FALSE(engine::json::FromText(R"({"EventData": [{"$type": "Nope"}]})", config, &error));
}

}  // namespace
