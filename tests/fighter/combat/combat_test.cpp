// The energy and ST gauges and the melee combos of the local fighter.

#include <gtest/gtest.h>

#include "fighter/PlayerAttributes.h"
#include "fighter/PlayerTransformController.h"
#include "fighter/combat/ComboUIManager.h"
#include "fighter/combat/PlayerCombat.h"
#include "fighter/look/AnimationController.h"
#include "fighter/look/CharacterAura.h"
#include "fighter/movement/PlayerInput.h"
#include "multiplayer/hud/HUD.h"
#include "tests/fighter/DuelFixture.h"

namespace {

using fightertest::Duel;
using fightertest::kFrame;

// The rate of 30 brings both gauges to 10, the top of their range, within half a second. Taking 25
// from a gauge at 10 would give -15, so the reading of 0 shows that the lower end holds too.
TEST(Energy, ChargingFillsBothGaugesWithinTheirRangeAndAFullSTOffersTheTransformation) {
  Duel d;
  PlayerEnergize& e = d.Energy();
  d.local->Attributes()->energyRate = 30;
  d.local->Attributes()->stRate = 30;
  // A transformation has to be selected here, since the full ST gauge is expected to turn the HUD
  // button into the offer to transform.
  d.local->_components->playerProperties.selectedCharacterTransformations = 2;
  e.Energize();
  EXPECT_TRUE(d.local->isEnergizing);
  EXPECT_TRUE(d.local->Aura()->AuraEnabled);
  d.Advance(0.5f);
  EXPECT_FLOAT_EQ(e.Energy(), 10);
  EXPECT_FLOAT_EQ(e.ST(), 10);
  EXPECT_EQ(d.a.arena->hud->StAction(), ButtonAction::Action1);
  e.IncreaseEnergy(-25);
  EXPECT_FLOAT_EQ(e.Energy(), 0);
  e.OnStopEnergize();
  EXPECT_FALSE(d.local->isEnergizing);
  EXPECT_FALSE(d.local->Aura()->AuraEnabled);
}

TEST(Energy, ANewChargeWaitsHalfASecondAfterTheLastStart) {
  Duel d;
  PlayerEnergize& e = d.Energy();
  e.Energize();
  e.OnStopEnergize();
  // The attempt at 0.3 s is refused and the one at 0.3 + 0.25 = 0.55 s succeeds. The refused
  // attempt must not restart the wait, or the second would come just 0.25 s into a new one.
  d.Advance(0.3f);
  e.Energize();
  EXPECT_FALSE(d.local->isEnergizing);
  d.Advance(0.25f);
  e.Energize();
  EXPECT_TRUE(d.local->isEnergizing);
}

class Melee : public ::testing::Test {
 protected:
  void Press() { d.local->_input->Combat(); }
  // Runs until the combo has ended; the steps played, in order.
  std::vector<std::string> Play(int presses) {
    std::vector<std::string> steps;
    std::string last;
    int pressed = 0;
    // onCombat is still false before the first press, so frame 0 is let through by its index. The
    // cap of 600 frames makes a combo that never ends fail the test instead of hanging it.
    for (int i = 0; i < 600 && (i == 0 || d.local->onCombat); ++i) {
      // Presses come six frames apart and stop once the combo is over, so fewer than the requested
      // number may be made.
      if (pressed < presses && i % 6 == 0 && (i == 0 || d.local->onCombat)) {
        Press();
        ++pressed;
      }
      const PlayerCombat& c = *d.local->_combat;
      // A step's timer equals its full time just when the step has begun. The check therefore
      // stands before Advance, which runs the timer on, and a step is recorded once.
      if (c.currentProperty && c.timer == c.currentProperty->clientVariables.totalTime)
        steps.push_back(c.currentProperty->animationHash);
      d.Advance(kFrame);
    }
    return steps;
  }
  Duel d;
};

TEST_F(Melee, TheTemplatesListHasThreeSteps) {
  ASSERT_GE(d.local->Attributes()->Combo().size(), 3u);
}

TEST_F(Melee, APressPlaysOneStepAndPressesDuringStepsChainThemInOrderAndWrapAround) {
  d.local->InitializePlayer();
  EXPECT_EQ(Play(1), (std::vector<std::string>{"CO1"}));
  EXPECT_EQ(d.a.arena->_comboUI->count, 1);
  EXPECT_FLOAT_EQ(d.Energy().Energy(), d.Energy().combatEnergy);
  const std::vector<std::string> chain = Play(20);  // the opponent stays in reach
  // Four steps are the fewest that show the wrap: index 3 gives 3 % 3 + 1 = 1, so CO1 must follow
  // CO3.
  ASSERT_GE(chain.size(), 4u);
  for (size_t i = 0; i < chain.size(); ++i) EXPECT_EQ(chain[i], "CO" + std::to_string(i % 3 + 1));
  d.Advance(1.6f);
  EXPECT_EQ(d.a.arena->_comboUI->count, 0) << "the count clears 1.5 s after the last text";
  EXPECT_EQ(d.a.arena->_comboUI->Message(), "");
}

TEST_F(Melee, AgainstEmptyAirOneStepPlaysHoweverOftenMeleeIsPressed) {
  // The strike now misses, and a missed step does not chain, so the ten presses still give one CO1
  // and no combo count.
  d.local->TransformController()->SetScaleX(-1);  // back to the opponent
  EXPECT_EQ(Play(10), (std::vector<std::string>{"CO1"}));
  EXPECT_EQ(d.a.arena->_comboUI->count, 0);
  EXPECT_FALSE(d.local->onCombat);
  EXPECT_EQ(d.local->Animation()->currentAnimation, "I");
}

TEST_F(Melee, ANewComboStartsFromTheFirstStepWhateverTheLastOneWas) {
  Play(2);
  // Leaves the third step behind as the current one. A press that carried on from it would not
  // give CO1.
  d.local->_combat->currentProperty = &d.local->Attributes()->Combo()[2];
  Press();
  EXPECT_EQ(d.local->_combat->currentProperty->animationHash, "CO1");
}

TEST_F(Melee, AnEmptyListPlaysNothingAndADeadFightersStepNeverEnds) {
  std::vector<ComboProperty> list = d.local->Attributes()->comboList;
  d.local->Attributes()->comboList.clear();
  Press();
  EXPECT_FALSE(d.local->onCombat);
  d.local->Attributes()->comboList = list;
  Press();
  // The flag is set by hand in the middle of a step. A full second later the step is still open,
  // so its timer does not end it for a dead fighter.
  d.local->isDead = true;
  d.Advance(1);
  EXPECT_TRUE(d.local->onCombat);
}

}  // namespace
