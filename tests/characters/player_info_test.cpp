/*
 * Checks how the chosen character and the equipped pieces are stored in the preferences, read back
 * and repaired. The selection is one JSON text under a single key, while equipment has a key for
 * each character id. Tests write raw text into the store, call Load or Configure, then compare
 * both the object in memory and the text left in the store. The small roster built here sets the
 * ranges that a selection is checked against.
 */
#include <gtest/gtest.h>

#include "characters/Inventory.h"
#include "characters/PlayerInfo.h"
#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/World.h"

namespace {

// Compared as whole text, so the order and spelling of the keys matter as much as the zeros.
constexpr const char* kStart = R"({"L":0,"C":0,"A":0,"T":0,"Cr":0,"S":0,"H":0})";

// One list: character 0 with alternatives "00" (forms 00, up, and a beast) and "01".
std::shared_ptr<ConfiguracaoPelquin> Roster() {
  auto config = std::make_shared<ConfiguracaoPelquin>();
  auto form = [](std::string id, int skins) {
    Character c;
    c.uniqueId = std::move(id);
    // Only the number of skins matters here: form 00 has two, so skin indices 0 and 1 exist.
    c.characterArt.resize(size_t(skins));
    return c;
  };
  CharacterAlternatives first, second;
  first.character = {form("00", 2), form("up", 1)};
  first.characterBeats = {form("big", 1)};
  second.character = {form("01", 1)};
  CharacterList list;
  list.characterTree.push_back({"Hero", "Hero", {first, second}});
  config->gameCharacterList = {list};
  return config;
}

TEST(PlayerInfoTest, FirstLaunchWritesTheStartingSelection) {
  engine::World world;
  auto* player = world.CreateObject("p")->AddComponent<PlayerInfo>();
  // Set before Load to show that an empty store receives the selection held in memory, not plain
  // zeros.
  player->PlayerProperties.selectedCharacterID = 2;
  player->Load();
  EXPECT_EQ(world.prefs().GetString("PlayerProperties"),
            R"({"L":0,"C":2,"A":0,"T":0,"Cr":0,"S":0,"H":0})");
  // The id joins character and alternative, 2 and 0. List 0 adds nothing, while list 3 is appended
  // below to give 203.
  EXPECT_EQ(player->GetCharacterId(), "20");
  player->PlayerProperties.selectedCharacterList = 3;
  EXPECT_EQ(player->GetCharacterId(), "203");
  EXPECT_EQ(player->GetSelectCharacter(), SelectCharacter(3, 2, 0, 0));
  EXPECT_EQ(player->GetCharacter(), nullptr);  // no roster configured
  // The list is 3 in memory by now, but the stored text still says 0.
  player->SaveProperties(1);                   // only slot 0 saves
  EXPECT_EQ(world.prefs().GetString("PlayerProperties"),
            R"({"L":0,"C":2,"A":0,"T":0,"Cr":0,"S":0,"H":0})");
}

TEST(PlayerInfoTest, AnUnreadableSelectionFallsBackAndIsRewritten) {
  engine::World world;
  auto* player = world.CreateObject("p")->AddComponent<PlayerInfo>();
  // A string in place of a number, broken text, an array instead of an object, and a number too
  // large for an int.
  for (const char* bad : {R"({"C":"two"})", "{not json", "[1,2]", R"({"C":1e20})"}) {
    SCOPED_TRACE(bad);
    world.prefs().SetString("PlayerProperties", bad);
    player->Load();
    EXPECT_EQ(player->PlayerProperties.selectedCharacterID, 0);
    EXPECT_EQ(world.prefs().GetString("PlayerProperties"), kStart);
  }
}

// A saved selection the roster does not hold is repaired at load, once: the starting selection
// is saved in its place, and the next start reads it without complaint.
TEST(PlayerInfoTest, ASavedSelectionOutsideTheRosterIsRepairedAtLoad) {
  engine::World world;
  auto* player = world.CreateObject("p")->AddComponent<PlayerInfo>();
  // Without a roster there are no ranges to check: other tests here load characters 2 and 4
  // unhindered.
  player->configuration = Roster();
  // The roster has only character 0, so 7 is outside it. In the second text alternative 1 exists
  // but has a single form, so form 3 does not. The whole selection is then reset, including the
  // valid alternative.
  for (const char* saved : {R"({"L":0,"C":7,"A":0,"T":0,"Cr":0,"S":0,"H":0})",
                            R"({"L":0,"C":0,"A":1,"T":3,"Cr":0,"S":0,"H":0})"}) {
    SCOPED_TRACE(saved);
    world.prefs().SetString("PlayerProperties", saved);
    player->Load();
    EXPECT_EQ(player->PlayerProperties.selectedCharacterID, 0);
    EXPECT_EQ(world.prefs().GetString("PlayerProperties"), kStart);
  }
  // Alternative 1 with form 0 and skin 0 fits the roster, so the text must come back unchanged,
  // with its colour and ability.
  const std::string kept = R"({"L":0,"C":0,"A":1,"T":0,"Cr":1,"S":0,"H":2})";
  world.prefs().SetString("PlayerProperties", kept);
  player->Load();
  EXPECT_EQ(player->PlayerProperties.selectedAlternative, 1);
  EXPECT_EQ(world.prefs().GetString("PlayerProperties"), kept) << "a sound one stays as saved";
}

TEST(PlayerInfoTest, SelectionReadsShortOrLongNamesAndTheCharactersOwnBeastLevel) {
  engine::World world;
  auto* player = world.CreateObject("p")->AddComponent<PlayerInfo>();
  // The keys are out of order, some are missing and one is unknown; none of this makes the text
  // unreadable.
  world.prefs().SetString("PlayerProperties", R"({"A":1,"C":4,"extra":9})");
  // Character 4 and alternative 1 give the id 41, which is the middle part of both beast keys.
  world.prefs().SetBool("PersonagemLiberado41b", true);
  world.prefs().SetInt("Transformacao41b", 2);
  player->Load();
  EXPECT_EQ(player->PlayerProperties.selectedCharacterID, 4);
  EXPECT_EQ(player->PlayerProperties.selectedAlternative, 1);
  EXPECT_EQ(player->PlayerProperties.selectedColorID, 0);  // missing: 0 (logged)
  EXPECT_TRUE(player->HaveBeast());
  EXPECT_EQ(player->GetBeastTransformationID(), 2);

  // Another character with a locked beast has no beast level, whatever the one before had.
  player->PlayerProperties.selectedCharacterID = 5;
  // The id is now 51, which has no beast keys in the store, so the level must drop from 2 to 0.
  player->SaveProperties();
  EXPECT_FALSE(player->HaveBeast());
  EXPECT_EQ(player->GetBeastTransformationID(), 0);

  // The long names of the match record read the same; writing uses the short ones only.
  ::PlayerProperties read;
  ASSERT_TRUE(engine::json::FromText(
      R"({"selectedCharacterList":1,"selectedCharacterID":2,"selectedAlternative":3,)"
      R"("selectedCharacterTransformations":4,"selectedColorID":5,"selectedCharacterSkin":6,)"
      R"("selectedCharacterAbility":7})",
      read));
  EXPECT_EQ(engine::json::ToText(read), R"({"L":1,"C":2,"A":3,"T":4,"Cr":5,"S":6,"H":7})");
  ASSERT_TRUE(engine::json::FromText(R"({"H":3,"selectedCharacterAbility":9})", read));
  EXPECT_EQ(read.selectedCharacterAbility, 3);  // the short name wins
}

TEST(PlayerInfoTest, ASelectionFromOutsideIsCheckedAgainstTheRoster) {
  auto config = Roster();
  Others others;
  // Two colours make 0 and 1 the valid values of "Cr".
  others.colorDatabase.resize(2);
  struct Case {
    const char* json;
    bool ok;
    const char* member;
  };
  // Apart from the first and last, each case breaks one member. Form 1 is valid for alternative 0,
  // which has two forms, but not for alternative 1, which has one. Skin 1 is accepted with form 1
  // although that form holds a single skin, so the limit is not taken from the chosen form. Skin 2
  // is refused.
  for (const Case& c : {
           Case{R"({"L":0,"C":0,"A":0,"T":1,"Cr":1,"S":1,"H":4})", true, ""},
           Case{R"({"L":1,"C":0,"A":0,"T":0,"Cr":0,"S":0,"H":0})", false, "\"L\""},
           Case{R"({"L":0,"C":-1,"A":0,"T":0,"Cr":0,"S":0,"H":0})", false, "\"C\""},
           Case{R"({"L":0,"C":0,"A":2,"T":0,"Cr":0,"S":0,"H":0})", false, "\"A\""},
           Case{R"({"L":0,"C":0,"A":1,"T":1,"Cr":0,"S":0,"H":0})", false, "\"T\""},
           Case{R"({"L":0,"C":0,"A":0,"T":0,"Cr":0,"S":2,"H":0})", false, "\"S\""},
           Case{R"({"L":0,"C":0,"A":0,"T":0,"Cr":2,"S":0,"H":0})", false, "\"Cr\""},
           Case{R"({"L":0,"C":0,"A":0,"T":0,"Cr":0,"S":0,"H":-3})", false, "\"H\""},
           Case{R"({"L":"0"})", false, "L"},
       }) {
    SCOPED_TRACE(c.json);
    ::PlayerProperties out;
    // A value that no case contains, so a refused read that still wrote to the output would show.
    out.selectedCharacterSkin = 9;
    std::string error;
    EXPECT_EQ(::PlayerProperties::ReadChecked(c.json, *config, &others, out, &error), c.ok);
    if (c.ok) {
      EXPECT_EQ(out.selectedCharacterSkin, 1);
    } else {
      EXPECT_EQ(out.selectedCharacterSkin, 9);  // unchanged
      EXPECT_NE(error.find(c.member), std::string::npos) << error;
    }
  }
}

TEST(InventoryTest, OnePiecePerTypeSavedPerCharacter) {
  engine::World world;
  auto* inventory = world.CreateObject("i")->AddComponent<Inventory>();
  // The second aura replaces the first, so of the three pieces registered only hair 5 and aura 2
  // are saved.
  inventory->Register(1, OutfitType::aura, "hero");
  inventory->Register(5, OutfitType::hair, "hero");
  inventory->Register(2, OutfitType::aura, "hero");
  EXPECT_EQ(world.prefs().GetString("EquipmentDatahero"),
            R"([{"Id":5,"Type":2},{"Id":2,"Type":11}])");
  inventory->Configure("other");
  EXPECT_TRUE(inventory->UserEquipment().empty());
  // Going to another character and back shows that the pieces are read from the store under the
  // character's own key.
  inventory->Configure("hero");
  ASSERT_NE(inventory->GetEquipmentData(OutfitType::aura), nullptr);
  EXPECT_EQ(inventory->GetEquipmentData(OutfitType::aura)->Id, 2);
  // With an id given, both id and type must match: the aura worn is 2, not 5.
  inventory->Unequip(5, OutfitType::aura);  // another id: kept
  EXPECT_EQ(inventory->UserEquipment().size(), 2u);
  inventory->Unequip(OutfitType::aura);
  EXPECT_EQ(inventory->GetEquipmentData(OutfitType::aura), nullptr);
}

TEST(InventoryTest, DamagedOrForeignListsAreCleanedOrRecovered) {
  engine::World world;
  auto* inventory = world.CreateObject("i")->AddComponent<Inventory>();
  world.prefs().SetString("EquipmentData00", R"([{"Id":1,"Type":"aura"}])");
  // A type given as text makes the list unreadable, which leaves the character with no pieces.
  inventory->Configure("00");
  EXPECT_TRUE(inventory->UserEquipment().empty());
  EXPECT_EQ(world.prefs().GetString("EquipmentData00"), "[]");  // rewritten once

  std::vector<EquipmentData> read;
  // Types 99 and 0 are dropped. Of the two auras the first, id 4, stays; Register does the
  // opposite and lets the later piece win.
  ASSERT_TRUE(Inventory::ParseEquipment(
      R"([{"Id":3,"Type":99},{"Id":4,"Type":11},{"Id":5,"Type":11},{"Id":6,"Type":0}])", read,
      nullptr));
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0].Id, 4);
}

TEST(InventoryTest, PiecesSavedUnderAnotherFormMoveToTheFirstForm) {
  engine::World world;
  auto* inventory = world.CreateObject("i")->AddComponent<Inventory>();
  inventory->configuration = Roster();
  world.prefs().SetString("EquipmentDataup", R"([{"Id":7,"Type":11}])");
  world.prefs().SetString("EquipmentDatabig", R"([{"Id":8,"Type":11}])");
  // Form 00 has no key of its own yet, so the other forms of its alternative are searched. Both
  // hold an aura, and the levelled form "up" comes before the beast "big".
  inventory->Configure("00");
  ASSERT_NE(inventory->GetEquipmentData(OutfitType::aura), nullptr);
  EXPECT_EQ(inventory->GetEquipmentData(OutfitType::aura)->Id, 7);  // forms by level first
  EXPECT_EQ(world.prefs().GetString("EquipmentData00"), R"([{"Id":7,"Type":11}])");

  world.prefs().SetString("EquipmentDataup", R"([{"Id":9,"Type":11}])");
  inventory->Configure("00");  // moved once: the first form's key is read from now on
  EXPECT_EQ(inventory->GetEquipmentData(OutfitType::aura)->Id, 7);

  // Removing both the key and the list in memory forces a new search. By level it would now find 9
  // under "up", so getting 8 shows that the form passed as second argument goes first.
  world.prefs().DeleteKey("EquipmentData00");
  inventory->userEquipment.clear();
  inventory->Load("00", "big");  // the form shown is looked at first
  EXPECT_EQ(inventory->GetEquipmentData(OutfitType::aura)->Id, 8);
}

}  // namespace
