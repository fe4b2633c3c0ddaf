/*
 * Checks the character roster: moving between forms, the store page record, attributes with skin
 * bonuses, fusion prerequisites, the type text per language, and clashes between saved keys. Form
 * and List build characters whose names, art and prices derive from their id and skin number, so
 * an expected value shows which form and skin a lookup reached. Fusion and language also depend on
 * the preferences of a live World, which the tests write directly.
 */
#include <gtest/gtest.h>

#include "data/Configuration.h"
#include "data/Roster.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/World.h"

namespace {

// Skin s costs 100 * (s + 1), so skin 0 is 100 and skin 1 is 200. With skins at 0 the form has no
// art at all.
Character Form(std::string id, int skins = 1) {
  Character c;
  c.uniqueId = std::move(id);
  c.characterName = c.uniqueId + " name";
  for (int s = 0; s < skins; ++s) {
    CharacterArt art;
    art.characterFace = c.uniqueId + "/Face" + std::to_string(s);
    art.resource = c.uniqueId + "/res" + std::to_string(s);
    art.resourceIndex = s;
    art.characterSkinPrice = 100 * (s + 1);
    c.characterArt.push_back(art);
  }
  return c;
}

// One character of three forms and a beast, one of a single form.
CharacterList List() {
  CharacterList list;
  CharacterAlternatives three;
  for (const char* id : {"f0", "f1", "f2"}) three.character.push_back(Form(id, 2));
  three.characterBeats.push_back(Form("beast"));
  CharacterAlternatives single;
  single.character.push_back(Form("solo"));
  list.characterTree.push_back({"Hero", "Hero", {three, single}});
  return list;
}

TEST(RosterTest, FormLookupsAcrossLevels) {
  CharacterList list = List();
  const CharacterTree& tree = list.characterTree[0];
  struct Row {
    int level;
    const char* current;  // GetCurrentCharacter
    const char* next;     // GetNextTransformation
    const char* up;       // CheckTransformation(..., true)
    const char* down;     // CheckTransformation(..., false)
    bool last;            // IsLastIndex
    bool upgrade;         // CharacterUpgrade
  };
  // Levels 0 to 2 walk f0, f1, f2: f0 has nothing below it and f2 nothing above. Level 5 lies
  // outside the list, so every pointer is null, yet it counts as the last index and allows no
  // upgrade.
  for (const Row& r :
       {Row{0, "f0", "f1", "f1", nullptr, false, true}, Row{1, "f1", "f2", "f2", "f0", false, true},
        Row{2, "f2", nullptr, nullptr, "f1", true, false},
        Row{5, nullptr, nullptr, nullptr, nullptr, true, false}}) {
    SCOPED_TRACE(r.level);
    // The returned pointer refers to the uniqueId inside list, so list must outlive the
    // comparison.
    auto id = [](const Character* c) { return c ? c->uniqueId.c_str() : nullptr; };
    // Null equals null and nothing else. The null checks come first because building a std::string
    // from a null pointer is undefined.
    auto same = [](const char* a, const char* b) {
      return (!a && !b) || (a && b && std::string(a) == b);
    };
    EXPECT_TRUE(same(id(list.GetCurrentCharacter(0, 0, r.level)), r.current));
    EXPECT_TRUE(same(id(list.GetCharacter(0, 0, r.level)), r.current));  // selects a form
    EXPECT_TRUE(same(id(list.GetNextTransformation(0, 0, r.level)), r.next));
    EXPECT_TRUE(same(id(list.CheckTransformation(0, 0, r.level, true)), r.up));
    EXPECT_TRUE(same(id(list.CheckTransformation(0, 0, r.level, false)), r.down));
    EXPECT_EQ(list.IsLastIndex(0, 0, r.level), r.last);
    EXPECT_EQ(tree.CharacterUpgrade(0, r.level, false), r.upgrade);
  }
  EXPECT_FALSE(tree.CharacterUpgrade(0, 0, true));  // one beast form: no further level
  EXPECT_EQ(list.CheckTransformation(4, 0, 0, true), nullptr);
  EXPECT_EQ(tree.GetNextCharacter(1, 7)->uniqueId, "solo");  // a single form whatever the index
  // Returns the form after the given index, 0 to "f1"; an alternative with one form has no next
  // and gives that form.
  EXPECT_EQ(tree.GetNextCharacter(0, 0)->uniqueId, "f1");
  EXPECT_EQ(tree.GetFirstCharacterName(), "f0 name");
  EXPECT_EQ(tree.GetFirstCharacterName(3), "");
  EXPECT_EQ(list.GetBeast(0, 0, 0)->uniqueId, "beast");
  EXPECT_EQ(list.GetCharacterBeast(0, 1), nullptr);
  // The forms of alternative 0 carry two skins each, while "solo" has one, which does not count as
  // having skins.
  EXPECT_TRUE(list.haveSkins(0, 0));
  EXPECT_FALSE(list.haveSkins(0, 1));
}

TEST(RosterTest, StorePageRecord) {
  CharacterList list = List();
  // The indices are character, alternative, form and skin; the flags are beast form and buying the
  // form. Form 1 with skin 1 is therefore "f1" with Face1.
  StoreCharacterInfo info = list.GetStoreCharacterTotalInfo(0, 0, 1, 1, false, true);
  EXPECT_EQ(info.characterFace, "f1/Face1");  // face and art of the skin shown
  EXPECT_EQ(info.resource, "f1/res1");
  EXPECT_EQ(info.resourceIndex, 1);
  EXPECT_EQ(info.characterName, "f1 name");
  EXPECT_EQ(info.characterPrice, "100");  // price of skin 0 when buying the form
  // The same page without the buying flag shows the price of the displayed skin 1, 200 instead of
  // 100.
  EXPECT_EQ(list.GetStoreCharacterTotalInfo(0, 0, 1, 1, false, false).characterPrice, "200");
  EXPECT_EQ(list.GetStoreCharacterTotalInfo(0, 0, 0, 0, true, false).characterName, "beast name");
  // One index is out of range in each call: form 3 of three, skin 2 of two, beast 1 of one, and
  // character -1. Each must give the empty record with resourceIndex -1.
  for (StoreCharacterInfo bad : {list.GetStoreCharacterTotalInfo(0, 0, 3, 0, false, false),
                                 list.GetStoreCharacterTotalInfo(0, 0, 0, 2, false, false),
                                 list.GetStoreCharacterTotalInfo(0, 0, 1, 0, true, false),
                                 list.GetStoreCharacterTotalInfo(-1, 0, 0, 0, false, false)}) {
    EXPECT_EQ(bad.resourceIndex, -1);
    EXPECT_EQ(bad.characterName, "");
  }
}

TEST(RosterTest, AttributesAndFusion) {
  engine::World world;
  Character c = Form("c");
  c._characterDamage = 10;
  c._characterDefesa = 4;
  c._energyRate = 2;
  c._moveSpeed = 3;
  // The bonuses add to power, defense and energy in that order: 10 + 1, 4 + 2, 2 + 3. The 9 is
  // large so that it would stand out if it reached the speed of 3.
  c.characterArt[0].additional = {1, 2, 3, 9};
  EXPECT_FLOAT_EQ(c.GetAttributeByType(UpgradeType::Power, 0), 11);
  EXPECT_FLOAT_EQ(c.GetAttributeByType(UpgradeType::Defense, 0), 6);
  EXPECT_FLOAT_EQ(c.GetAttributeByType(UpgradeType::Energy, 0), 5);
  EXPECT_FLOAT_EQ(c.GetAttributeByType(UpgradeType::Speed, 0), 3);  // no bonus
  EXPECT_FLOAT_EQ(c.GetAttributeByType(UpgradeType::Ki, 0), 0);
  EXPECT_FLOAT_EQ(c.GetAttributeByType(UpgradeType::Power, 4), 10);  // unknown skin: base
  // 12.5 is the power with skin 0, 11, plus 3 × 0.5.
  EXPECT_FLOAT_EQ(AttributeCalculator::Calcule(c, 3, 0.5f, 0), 12.5f);

  // List 0: a default base form and a bought one; list 1: one not bought.
  std::vector<CharacterList> lists(2);
  lists[0].characterTree.push_back({"A", "A", {{}, {}}});
  lists[0].characterTree[0].characterAlternatives[0].character = {Form("free")};
  lists[0].characterTree[0].characterAlternatives[0].character[0].isDefault = true;
  lists[0].characterTree[0].characterAlternatives[1].character = {Form("bought")};
  lists[1].characterTree.push_back({"B", "B", {{}}});
  lists[1].characterTree[0].characterAlternatives[0].character = {Form("locked")};
  Character fusion = Form("fusion");
  EXPECT_TRUE(fusion.CheckFusionAvaiable(lists, world.prefs()));  // no prerequisites
  // Each prerequisite is list, character, alternative. The first is a default form and needs no
  // saved flag; the second is not default, so the check fails until its flag is stored.
  fusion.fusionParam = {{0, 0, 0}, {0, 0, 1}};
  EXPECT_FALSE(fusion.CheckFusionAvaiable(lists, world.prefs()));
  // The key ends in character 0 and alternative 1. List 0 adds nothing to it, while list 1 below
  // appends its id after both numbers.
  world.prefs().SetBool("PersonagemLiberado01", true);
  EXPECT_TRUE(fusion.CheckFusionAvaiable(lists, world.prefs()));
  fusion.fusionParam.push_back({1, 0, 0});
  EXPECT_FALSE(fusion.CheckFusionAvaiable(lists, world.prefs()));
  world.prefs().SetBool("PersonagemLiberado001", true);  // the list id joins the key
  EXPECT_TRUE(fusion.CheckFusionAvaiable(lists, world.prefs()));
  // The earlier prerequisites are met by now, so the false result comes from list 3, which a
  // roster of two lists does not have.
  fusion.fusionParam.push_back({3, 0, 0});  // outside the roster: not met
  EXPECT_FALSE(fusion.CheckFusionAvaiable(lists, world.prefs()));
}

TEST(RosterTest, CharacterTypeTextFollowsTheSavedLanguageWithinItsList) {
  engine::World world;
  CharacterType type;
  type.characterType = {"Herói", "Hero"};
  // The saved number is an index into the texts: 1 is "Hero". An index past the end falls back to
  // the first text, and an empty list gives an empty string.
  world.prefs().SetInt("Idioma", 1);
  EXPECT_EQ(type.GetCharacterType(), "Hero");
  world.prefs().SetInt("Idioma", 7);  // a damaged saved language
  EXPECT_EQ(type.GetCharacterType(), "Herói");
  EXPECT_EQ(CharacterType{}.GetCharacterType(-1), "");
}

TEST(RosterTest, SavedKeyCollisionsAreReported) {
  auto alternatives = [](std::vector<std::string> ids) {
    std::vector<CharacterAlternatives> out;
    for (auto& id : ids) {
      CharacterAlternatives a;
      a.character.push_back(Form(id));
      out.push_back(a);
    }
    return out;
  };
  std::vector<CharacterList> lists(1);
  auto& trees = lists[0].characterTree;
  trees.resize(12);
  // Twelve characters with one alternative each and distinct ids: the two-digit characters 10 and
  // 11 alone cause no clash.
  for (int c = 0; c < 12; ++c)
    trees[c].characterAlternatives = alternatives({"c" + std::to_string(c)});
  EXPECT_TRUE(FindSavedKeyCollisions(lists).empty());

  // Character 1 alternative 12 against character 11 alternative 2: "112", both with beasts.
  trees[1].characterAlternatives = alternatives(std::vector<std::string>(13, ""));
  // Gives the thirteen alternatives distinct ids, so that the shared empty id does not add
  // uniqueId reports to the count.
  for (int a = 0; a < 13; ++a)
    trees[1].characterAlternatives[a].character[0].uniqueId = "1_" + std::to_string(a);
  // The code joins the character and alternative numbers without a separator, so 1 with 10, 11, 12
  // and 11 with 0, 1, 2 both give "110", "111", "112".
  trees[11].characterAlternatives = alternatives({"11_0", "11_1", "11_2"});
  // A beast code clashes just where both alternatives have a beast, so this pair adds exactly one
  // report.
  trees[1].characterAlternatives[12].characterBeats.push_back(Form("b1"));
  trees[11].characterAlternatives[2].characterBeats.push_back(Form("b2"));
  std::vector<std::string> found = FindSavedKeyCollisions(lists);
  auto has = [&](const std::string& text) {
    for (const auto& f : found)
      if (f.find(text) != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(has("character code \"112\""));
  EXPECT_TRUE(has("beast code \"112b\""));
  EXPECT_TRUE(has("ability key \"11200\""));
  EXPECT_TRUE(has("character 11 alternative 2"));
  EXPECT_EQ(found.size(),
            7u);  // alternatives 10, 11 and 12 against 0, 1 and 2, twice, and the beast

  // Character 4 keeps "c4" as well. The report names character 5, the later holder of the id.
  trees[5].characterAlternatives[0].character[0].uniqueId = "c4";  // two base forms, one id
  found = FindSavedKeyCollisions(lists);
  EXPECT_TRUE(has("base form uniqueId \"c4\" of list 0 character 5"));
}

}  // namespace
