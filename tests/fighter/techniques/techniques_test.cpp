// Techniques of the local fighter (use, limits, toggles, preparation, automatic cancel, the
// buttons) and the special conditions (paralysis, burn, continuous damage).

#include <gtest/gtest.h>

#include <memory>

#include "data/Techniques.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "fighter/combat/ComboUIManager.h"
#include "fighter/combat/PlayerDeath.h"
#include "fighter/combat/PlayerSpecialCondition.h"
#include "fighter/movement/FightControls.h"
#include "fighter/movement/InputController.h"
#include "fighter/movement/PlayerInput.h"
#include "fighter/techniques/PlayerTechnique.h"
#include "fighter/techniques/TechniqueIngameManager.h"
#include "multiplayer/arena/ArenaComponents.h"
#include "tests/fighter/DuelFixture.h"

namespace {

using fightertest::Duel;
using fightertest::kFrame;

// The helper sets only the id, the price and one power factor, with no limit, toggle or delay. A
// test therefore adds just the fields whose rule it checks.
std::shared_ptr<AttributeTechnique> Boost(int id, float mp, float factor = 2) {
  auto t = std::make_shared<AttributeTechnique>();
  t->id = id;
  t->type = TechniqueType::Attribute;
  t->mp = mp;
  t->attributeData = {{AttributeType::power, factor}};
  return t;
}

class Techniques : public ::testing::Test {
 protected:
  // The match screen's controls, as the arena scene builds them.
  void SetUp() override { d.BuildControls(); }
  PlayerTechnique& T() { return *d.local->Techniques(); }
  // An attribute technique shows up in this total, so comparing it before and after a press tells
  // whether the boost is applied.
  float Damage() { return d.Components().attributesTotal.totalDamage; }
  // Presses go through the fighter's input component, not straight to PlayerTechnique, so the same
  // call can start, refuse or cancel.
  void Use() { d.local->_input->UseTechnique(); }
  Duel d;
};

// Four presses are made: one without energy, two that start and one past the limit. Only the two
// that start are counted and paid for.
TEST_F(Techniques, ALimitedTechniqueStartsMaxTimesAndAPressRefusedForEnergyDoesNotCount) {
  auto t = Boost(1, 3);
  t->isUnlimitedUse = false;
  t->maxTimes = 2;
  t->disableAfterExecute = true;
  t->afterDelay = 0.2f;
  T().Configure({t});
  Use();  // no energy: refused, not counted
  EXPECT_FALSE(T().OnTechnique());
  d.Energy().IncreaseEnergy(10);
  for (int i = 0; i < 2; ++i) {
    Use();
    EXPECT_TRUE(T().OnTechnique()) << i;
    // The wait is longer than the 0.2 s afterDelay, so the countdown has cancelled the technique
    // before the next press.
    d.Advance(0.3f);
    EXPECT_FALSE(T().OnTechnique()) << "cancelled after its time";
  }
  Use();
  EXPECT_FALSE(T().OnTechnique()) << "the limit is reached";
  EXPECT_EQ(T().GetUsedTechnique(*t).Value, 2);
  // Two starts at 3 each leave 10 - 6 = 4. The press past the limit costs nothing, although there
  // was energy for it.
  EXPECT_FLOAT_EQ(d.Energy().Energy(), 4);
}

// The energy runs 6 - 4 = 2 on the start, then 2 - 4 on the cancel, which is held at 0. A cancel
// must go through even when the energy left is below the price.
TEST_F(Techniques, AToggleStaysUntilTheNextPressWhichCancelsItAtItsPriceNeverBelowEmpty) {
  auto boost = Boost(1, 4);
  boost->canCancelTechnique = true;
  boost->isUnlimitedUse = false;
  boost->maxTimes = 1;
  // It costs 1, which the 2 energy left after the boost would cover. The button can therefore be
  // off only because the boost is running.
  auto other = Boost(2, 1);
  T().Configure({boost, other});
  const float before = Damage();
  d.Energy().IncreaseEnergy(6);
  Use();
  ASSERT_TRUE(T().OnTechnique());
  EXPECT_GT(Damage(), before);
  EXPECT_FLOAT_EQ(d.Energy().Energy(), 2);
  T().ChangeTechnique();  // another of the same kind is not ready while the boost runs
  TechniqueIngameUI& ui = *d.a.arena->_techniqueUI->_ui;
  EXPECT_FALSE(ui.useButton->interactable());
  EXPECT_FLOAT_EQ(ui.useButtonImage->color.a, 0.3f);
  Use();  // whichever is selected, and though the boost is at its limit: a cancel
  EXPECT_FALSE(T().OnTechnique());
  EXPECT_FLOAT_EQ(Damage(), before);
  EXPECT_FLOAT_EQ(d.Energy().Energy(), 0) << "the price once more, clamped at empty";
}

// A preparation has two phases: the press sets onTechniqueCallback at once, while the effect waits
// for beforeDelay. A death in between has to drop the pending effect.
TEST_F(Techniques, APreparationHoldsTheFighterAndDeathDuringItStopsIt) {
  auto t = Boost(1, 2);
  t->delayBeforeExecute = true;
  t->beforeDelay = 0.5f;
  T().Configure({t});
  d.Energy().IncreaseEnergy(10);
  const float before = Damage();
  Use();
  EXPECT_TRUE(d.local->onTechniqueCallback);
  d.local->_input->DoLeftInput();
  d.local->_input->DoRightInput();
  EXPECT_FLOAT_EQ(d.local->transform()->position().x, 0) << "both directions are refused";
  d.local->GetComponent<PlayerDeath>()->Death();
  // 0.7 s is past the 0.5 s delay, so a preparation that survived the death would have raised the
  // damage by now.
  d.Advance(0.7f);
  EXPECT_FLOAT_EQ(Damage(), before) << "the technique never ran";
  // A preparation that never completes leaves the energy whole; the price of 2 is not lost.
  EXPECT_FLOAT_EQ(d.Energy().Energy(), 10);
}

// Stopping the timer and cancelling the technique are separate steps. Death does only the first,
// so OnTechnique stays true even after the 0.5 s have passed.
TEST_F(Techniques, DeathDuringTheCountdownStopsItWithoutCancelling) {
  auto t = Boost(1, 2);
  t->disableAfterExecute = true;
  t->afterDelay = 0.5f;
  T().Configure({t});
  d.Energy().IncreaseEnergy(10);
  Use();
  EXPECT_TRUE(T().afterTimer);
  d.local->GetComponent<PlayerDeath>()->Death();
  EXPECT_FALSE(T().afterTimer);
  d.Advance(0.7f);
  EXPECT_TRUE(T().OnTechnique());
}

// Configure replaces the whole list each time and updates the buttons itself. No frame is stepped
// here, so the checks see what Configure alone leaves behind.
TEST_F(Techniques, ASingleTechniqueDisablesTheSwitchButtonAndAnEmptyListBoth) {
  TechniqueIngameUI& ui = *d.a.arena->_techniqueUI->_ui;
  T().Configure({Boost(1, 1)});
  EXPECT_FALSE(ui.switchButton->interactable());
  EXPECT_FLOAT_EQ(ui.switchButtonImage->color.a, 0.3f);
  EXPECT_EQ(ui.switchButtonImage->sprite(), ui.defaultIcon);
  EXPECT_FALSE(ui.useButton->interactable()) << "until the first readiness refresh";
  T().Configure({Boost(1, 1), Boost(2, 1)});
  EXPECT_TRUE(ui.switchButton->interactable());
  T().Configure({});
  EXPECT_FALSE(ui.switchButton->interactable());
  EXPECT_FALSE(ui.useButton->interactable());
}

class Conditions : public ::testing::Test {
 protected:
  PlayerSpecialCondition& C() { return *d.local->Condition(); }
  float Life() { return d.Life().life; }
  Duel d;
};

// The paralysis lasts about a second: it still holds after 0.9 s and is over at 1.1 s. The
// direction pressed meanwhile is never released, so the fighter must move without a second press.
TEST_F(Conditions, AParalysisInTheAirHangsWithoutGravityThenFallsAndResumesTheHeldDirection) {
  d.local->transform()->SetPosition({0, 2, 0});
  d.Advance(kFrame);
  ParaliseConditionProperty paralise;
  C().SetCondition(paralise, fightertest::kRemoteId);
  EXPECT_TRUE(d.local->paralised);
  // The height is read once the condition is set, so it is the height at which the fighter has to
  // hang.
  const float y = d.local->transform()->position().y;
  d.local->_input->DoRightInput();  // latched, refused
  d.Advance(0.9f);
  EXPECT_NEAR(d.local->transform()->position().y, y, 1e-4f);
  d.Advance(0.2f);
  EXPECT_FALSE(d.local->paralised);
  EXPECT_FALSE(d.local->onSpecialCondition);
  d.Advance(0.3f);
  EXPECT_LT(d.local->transform()->position().y, y);
  EXPECT_GT(d.local->transform()->position().x, 0.05f) << "moves right at once";
}

// The steps count the repeats after the first hit. With 3 steps the hits fall at 0, 0.5, 1.0 and
// 1.5 s, so life goes 1, 0.95, 0.90, 0.85, 0.80.
TEST_F(Conditions, ABurnDealsItsStepsAndRefusesASecondConditionUntilItEnds) {
  BurnConditionProperty burn;
  burn.frequency = 0.5f;
  burn.damage = 0.05f;
  burn.steps = 3;
  C().SetCondition(burn, fightertest::kRemoteId);
  EXPECT_NEAR(Life(), 0.95f, 1e-5f) << "the first step at once";
  C().SetCondition(burn, fightertest::kRemoteId);  // dropped
  EXPECT_NEAR(Life(), 0.95f, 1e-5f);
  d.Advance(0.52f);
  EXPECT_NEAR(Life(), 0.90f, 1e-5f);
  // The clock now stands at 1.52 s, which takes in the last two hits and the end of the burn.
  d.Advance(1.0f);
  EXPECT_NEAR(Life(), 0.80f, 1e-5f);
  EXPECT_FALSE(d.local->onSpecialCondition);
  d.Advance(1.0f);
  EXPECT_NEAR(Life(), 0.80f, 1e-5f) << "four steps in all";
  C().SetCondition(burn, fightertest::kRemoteId);
  EXPECT_NEAR(Life(), 0.75f, 1e-5f) << "a new condition once the burn is over";
}

TEST_F(Conditions, APoisonOrARecordOfNoKindDoesNothingAndHoldsUpNoLaterCondition) {
  // Both kinds run on the same fighter, so the first round must end with life at 1 and no
  // condition left, or the second would fail.
  for (SpecialConditionType type : {SpecialConditionType::Poison, SpecialConditionType::Default}) {
    BaseSpecialConditionProperty nothing;
    nothing.type = type;
    C().SetCondition(nothing, fightertest::kRemoteId);
    d.Advance(0.5f);
    EXPECT_FLOAT_EQ(Life(), 1) << int(type);
    EXPECT_FALSE(d.local->paralised) << int(type);
    EXPECT_FALSE(d.local->onSpecialCondition) << int(type);
    ParaliseConditionProperty paralise;
    // While a condition is active another one is dropped. If the record without effect had left
    // the fighter marked, this paralysis would be refused.
    C().SetCondition(paralise, fightertest::kRemoteId);
    EXPECT_TRUE(d.local->paralised) << int(type) << ": the next condition is taken";
    d.Advance(1.1f);
    EXPECT_FALSE(d.local->onSpecialCondition) << int(type);
  }
}

// Burn and continuous damage run side by side and are stopped separately: StopAllConditions ends
// the first, SetContinuousDamage(false) the second.
TEST_F(Conditions, ClearingTheConditionsLeavesATechniquesContinuousDamage) {
  BurnConditionProperty burn;
  burn.frequency = 0.5f;
  burn.damage = 0.05f;
  burn.steps = 3;
  C().SetCondition(burn, fightertest::kRemoteId);
  C().SetContinuousDamage(true, 0.5f, 0.01f);
  // Both hit at once: 1 - 0.05 - 0.01 = 0.94.
  EXPECT_NEAR(Life(), 0.94f, 1e-5f);
  C().StopAllConditions();
  EXPECT_FALSE(d.local->onSpecialCondition);
  d.Advance(0.52f);
  // One continuous step fell at 0.5 s. A burn still running would have brought life to 0.88.
  EXPECT_NEAR(Life(), 0.93f, 1e-5f) << "only the continuous step";
  C().SetContinuousDamage(false, 0, 0);
  // Two more steps would fit in this second and take life to 0.91 if the damage were still on.
  d.Advance(1.f);
  EXPECT_NEAR(Life(), 0.93f, 1e-5f);
}

}  // namespace
