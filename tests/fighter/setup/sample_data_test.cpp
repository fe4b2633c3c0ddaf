// The shipped fighter content: every skin of the roster carries a single, a multiple and a wave
// special (the wave with a condition), two techniques with their store entries and its
// character's ability, every alternative a chain of forms (every character a beast form), the
// combo list has its steps and the upgrade tracks come in the order the fighter reads them.

#include <gtest/gtest.h>

#include <iterator>

#include "data/Abilities.h"
#include "data/Configuration.h"
#include "data/Specials.h"
#include "economy/upgrades/Upgrades.h"
#include "engine/core/Json.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "fighter/combat/ComboProperty.h"

namespace {

TEST(SampleFighterData, EverySkinHasItsThreeSpecialShapesAndTwoTechniques) {
  RegisterDataKinds();
  engine::World world;
  world.resources().SetRoot(GAME_SOURCE_DIR "/assets");
  auto config = world.resources().Load<ConfiguracaoPelquin>("Config/ConfiguracaoPelquin");
  auto abilities = world.resources().Load<AbilityList>("Fighter/Abilities");
  ASSERT_TRUE(config && abilities);
  int skins = 0;
  for (const CharacterList& list : config->gameCharacterList)
    for (const CharacterTree& tree : list.characterTree) {
      int beasts = 0;
      for (const CharacterAlternatives& alternative : tree.characterAlternatives) {
        EXPECT_GE(alternative.character.size(), 2u) << alternative.characterName;
        for (const Character& beast : alternative.characterBeats) {
          EXPECT_TRUE(beast.isBeast) << beast.uniqueId;
          ++beasts;
        }
        for (const auto* forms : {&alternative.character, &alternative.characterBeats})
          for (const Character& form : *forms)
            for (const CharacterArt& art : form.characterArt) {
              SCOPED_TRACE(form.characterName);
              ++skins;
              ASSERT_EQ(art.specialList.size(), 3u);
              const SpecialProperty* shapes[3];
              for (int i = 0; i < 3; ++i)
                shapes[i] = art.specialList[size_t(i)].specialProperty.Get();
              EXPECT_TRUE(dynamic_cast<const BasicSingleSpecial*>(shapes[0]));
              EXPECT_TRUE(dynamic_cast<const BasicMultipleSpecial*>(shapes[1]));
              auto* wave = dynamic_cast<const WaveSpecial*>(shapes[2]);
              ASSERT_TRUE(wave);
              EXPECT_TRUE(
                  dynamic_cast<const ParaliseConditionProperty*>(wave->specialCondition.Get()));
              EXPECT_EQ(art.techniques.size(), 2u);
              // The technique store shows each technique through its entry.
              for (const auto& technique : art.techniques) {
                int entries = 0;
                for (const TechniqueSelectionObject& entry : art.techniqueSelection)
                  entries += entry.id == technique->id;
                EXPECT_EQ(entries, 1) << "technique " << technique->id;
              }
              // Every skin sells the one ability of its character, which the match knows.
              ASSERT_EQ(art.abilityData.size(), 1u);
              ASSERT_TRUE(art.abilityData[0]);
              EXPECT_EQ(art.abilityData[0]->type, AbilityType::Unique);
              int known = 0;
              for (const auto& ability : abilities->abilityList)
                known += ability && ability->id == art.abilityData[0]->id;
              EXPECT_EQ(known, 1);
            }
      }
      EXPECT_GT(beasts, 0) << tree.characterName << " has no beast form";
    }
  EXPECT_GT(skins, 0);
  auto combo = world.resources().Load<ComboList>("Fighter/Combo");
  ASSERT_TRUE(combo);
  EXPECT_GE(combo->comboList.size(), 3u);
}

// The fighter reads the upgrade factors by position: Power, Defense, Energy, then Ki.
TEST(SampleFighterData, TheUpgradeTracksComeInTheOrderTheFighterReads) {
  engine::World world;
  world.resources().SetRoot(GAME_SOURCE_DIR "/assets");
  auto tracks = world.resources().Load<UpgradeList>("Config/Upgrades");
  ASSERT_TRUE(tracks);
  const UpgradeType order[] = {UpgradeType::Power, UpgradeType::Defense, UpgradeType::Energy,
                               UpgradeType::Ki};
  ASSERT_GE(tracks->upgradeList.size(), std::size(order));
  for (size_t i = 0; i < std::size(order); ++i) {
    const UpgradeAttribute& track = tracks->upgradeList[i];
    EXPECT_EQ(track.GetUpgradeType(), order[i]) << i;
    EXPECT_GT(track.GetUpgradeMax(), 0) << i;
    EXPECT_GT(track.GetUpgradeBasePrice(), 0) << i;
    EXPECT_GT(track.upgradeObject.upgradeFactor, 0) << i;
  }
}

}  // namespace
