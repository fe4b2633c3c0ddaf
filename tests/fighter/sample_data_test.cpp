// The shipped fighter content: every skin of the roster carries a single, a multiple and a wave
// special (the wave with a condition) and two techniques, every alternative a chain of forms
// (every character a beast form), and the combo list has its steps.

#include <gtest/gtest.h>

#include "data/Configuration.h"
#include "data/Specials.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "fighter/ComboProperty.h"

namespace {

TEST(SampleFighterData, EverySkinHasItsThreeSpecialShapesAndTwoTechniques) {
  RegisterDataKinds();
  engine::World world;
  world.resources().SetRoot(GAME_SOURCE_DIR "/assets");
  auto config = world.resources().Load<ConfiguracaoPelquin>("Config/ConfiguracaoPelquin");
  ASSERT_TRUE(config);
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
            }
      }
      EXPECT_GT(beasts, 0) << tree.characterName << " has no beast form";
    }
  EXPECT_GT(skins, 0);
  auto combo = world.resources().Load<ComboList>("Fighter/Combo");
  ASSERT_TRUE(combo);
  EXPECT_GE(combo->comboList.size(), 3u);
}

}  // namespace
