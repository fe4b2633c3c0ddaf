// The transformation sequence and the form changes, and the ability button with its kinds.

#include <gtest/gtest.h>

#include <memory>

#include "data/Abilities.h"
#include "data/Techniques.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "fighter/PlayerAttributes.h"
#include "fighter/abilities/AbilityActions.h"
#include "fighter/abilities/AbilityInGame.h"
#include "fighter/combat/PlayerDeath.h"
#include "fighter/combat/PlayerEnergize.h"
#include "fighter/look/CharacterAura.h"
#include "fighter/movement/FightControls.h"
#include "fighter/movement/InputController.h"
#include "fighter/movement/PlayerInput.h"
#include "fighter/techniques/TechniqueActions.h"
#include "fighter/transformations/PlayerTransformation.h"
#include "multiplayer/arena/ArenaComponents.h"
#include "multiplayer/arena/ArenaConfig.h"
#include "tests/fighter/DuelFixture.h"

namespace {

using fightertest::Duel;

class Transformations : public ::testing::Test {
 protected:
  PlayerTransformation& T() { return *d.local->_transformation; }
  const std::string& Form() { return d.Components().currentCharacter->uniqueId; }
  Duel d;
};

TEST_F(Transformations, TheSequenceShowsTheFormAfterOneTimeAndReturnsControlAfterTheSecond) {
  T().Transformation(false);
  T().Transformation(false);  // ignored: a sequence runs
  EXPECT_TRUE(d.local->onTransformation);
  EXPECT_TRUE(d.local->Aura()->AuraEnabled);
  d.Advance(0.45f);
  EXPECT_EQ(Form(), "kael");
  // Set while the sequence still blocks the fighter. The defence must start from the held state
  // when control returns, with no new press.
  d.local->defensePressed = true;  // held when control returns
  d.Advance(0.1f);
  EXPECT_EQ(Form(), "kael_flare");
  EXPECT_TRUE(d.local->onTransformation);
  d.Advance(0.5f);
  EXPECT_FALSE(d.local->onTransformation);
  EXPECT_FALSE(d.local->Aura()->AuraEnabled);
  EXPECT_TRUE(d.local->isDefending);
  EXPECT_EQ(T().CurrentTransformation(), 1) << "one level for two presses";
}

// The argument true asks for the gauge to be full and empties it. The beast switch keeps the basic
// level underneath, so leaving the beast returns to kael_flare and not to kael.
TEST_F(Transformations, AForcedOneNeedsAFullGaugeAndTheMoonTechniqueAlternatesTheBeast) {
  T().Transformation(true);
  EXPECT_FALSE(d.local->onTransformation);
  d.Energy().IncreaseST(10);
  T().Transformation(true);
  EXPECT_TRUE(d.local->onTransformation);
  EXPECT_FLOAT_EQ(d.Energy().ST(), 0);
  // A call during a sequence is ignored, so each change is given 1.1 s to finish before the next
  // one.
  d.Advance(1.1f);
  T().TechniqueBeast();
  d.Advance(1.1f);
  EXPECT_EQ(T().Type(), TransformationType::beast);
  EXPECT_EQ(Form(), "kael_beast") << "the beast level the player owns";
  T().TechniqueBeast();
  d.Advance(1.1f);
  EXPECT_EQ(Form(), "kael_flare");
  T().DeTransformBeast();  // not in the beast form: nothing
  EXPECT_FALSE(d.local->onTransformation);
}

// A peer's "DoTechnique" of a beast switch replays on its copy, which leaves the form alone
// (the owner's form change follows) and never switches the receiver's own fighter.
TEST_F(Transformations, TheMoonTechniqueSwitchesOnlyTheFighterThatCarriesIt) {
  // The last argument tells the owner's own use from a replay. The replay on the remote copy
  // returns false, and the local fighter is checked after a full sequence time to show that it did
  // not change.
  MoonTechnique moon;
  EXPECT_FALSE(TechniqueActions::DoTechnique(moon, d.remote, false));
  d.Advance(1.1f);
  EXPECT_EQ(T().Type(), TransformationType::basic);
  EXPECT_EQ(Form(), "kael");
  EXPECT_TRUE(TechniqueActions::DoTechnique(moon, d.local, true));
  d.Advance(1.1f);
  EXPECT_EQ(T().Type(), TransformationType::beast);
}

// The aura goes on at the start and the form changes only halfway. A death before that must leave
// the old form and still switch the aura off.
TEST_F(Transformations, DeathDuringTheSequenceEndsItWithTheAuraOff) {
  T().Transformation(false);
  d.local->GetComponent<PlayerDeath>()->Death();
  d.Advance(1.2f);
  EXPECT_EQ(Form(), "kael");
  EXPECT_FALSE(d.local->Aura()->AuraEnabled);
}

// Basic levels count from 0: kael, kael_flare, kael_nova. A level outside the list leaves the
// current one as it is, so 3 and -1 both keep level 2.
TEST_F(Transformations, ACopyTakesTheOwnersFormAtOnceInADirectArenaAndRefusesOnesItLacks) {
  auto* copy = d.remote->GetComponent<PlayerComponents>();
  PlayerTransformation& t = *copy->_transformation;
  t.SetTransformation(2, TransformationType::basic);
  EXPECT_EQ(copy->currentCharacter->uniqueId, "kael_nova");
  t.SetTransformation(3, TransformationType::basic);
  t.SetTransformation(-1, TransformationType::beast);
  EXPECT_EQ(t.CurrentTransformation(), 2);
  // Without direct transformation the copy plays the timed sequence, so the old form stays until
  // about half a second has passed.
  d.a.arena->arenaConfig->directTransformation = false;
  t.SetTransformation(1, TransformationType::beast);
  EXPECT_EQ(copy->currentCharacter->uniqueId, "kael_nova") << "a sequence on the copy";
  d.Advance(0.55f);
  EXPECT_EQ(copy->currentCharacter->uniqueId, "kael_beast2");
}

class Abilities : public ::testing::Test {
 protected:
  void SetUp() override { d.BuildControls(); }
  AbilityInGame& A() { return *d.a.arena->abilityManager; }
  bool ButtonOn() { return A()._ui->abilityButton->interactable(); }
  // Returns null for an id that is not in the list. Callers here dereference or configure the
  // result without a check, so they may use only ids the sample list has.
  std::shared_ptr<BaseAbility> Ability(int id) {
    for (const auto& a : A().abilityList)
      if (a->id == id) return a;
    return nullptr;
  }
  Duel d;
};

TEST_F(Abilities, TheSampleListHasEveryKindAndNoEquippedAbilityLeavesTheButtonOff) {
  for (int id = 1; id <= 7; ++id) EXPECT_NE(Ability(id), nullptr) << id;
  // Called without an ability, Configure stands for a player who has none equipped.
  A().Configure();
  EXPECT_FALSE(A().abilityAvaiable);
  EXPECT_FALSE(ButtonOn());
}

// One ability allows one use and one cancel per life. After the cancel the button is off and a
// further press changes nothing until ResetAbility.
TEST_F(Abilities, ACancelableAbilityIsUsedThenCancelledThenOnlyTheButtonGoesOff) {
  A().Configure(Ability(2));  // unlimited energy, cancelable, with a countdown
  EXPECT_TRUE(ButtonOn());
  A().Use();
  EXPECT_TRUE(d.local->Attributes()->IsIgnoreEnergy());
  EXPECT_TRUE(ButtonOn());
  A().Use();
  EXPECT_FALSE(d.local->Attributes()->IsIgnoreEnergy());
  EXPECT_FALSE(ButtonOn());
  // The cancel must also stop the countdown.
  EXPECT_FALSE(A().useTimer);
  A().Use();
  EXPECT_FALSE(d.local->Attributes()->IsIgnoreEnergy());
  A().ResetAbility();  // a death
  EXPECT_TRUE(ButtonOn());
  A().Use();
  EXPECT_TRUE(d.local->Attributes()->IsIgnoreEnergy()) << "once more in the new life";
}

// The drain takes 0.02 of life a second, so 9.8 s leave 1 - 0.196 = 0.804. The form, the countdown
// and the drain must all end together at 10 s.
TEST_F(Abilities, TheCountdownEndsAfterTenSecondsAndStopsTheDrainWithIt) {
  A().Configure(Ability(6));  // a form with a countdown and a drain
  const float power = d.Components().attributesTotal.totalDamage;
  A().Use();
  EXPECT_GT(d.Components().attributesTotal.totalDamage, power);
  d.Advance(9.8f);
  EXPECT_TRUE(A().useTimer);
  const float life = d.Life().life;
  EXPECT_NEAR(life, 1 - 0.02f * 9.8f, 0.01f);
  d.Advance(0.4f);
  EXPECT_FALSE(A().useTimer);
  EXPECT_FALSE(A().loseLife);
  EXPECT_FLOAT_EQ(d.Components().attributesTotal.totalDamage, power);
  d.Advance(1);
  // Only the 0.2 s up to the end still cost life, about 0.004. A drain that went on would take
  // 0.024 over these 1.2 s, more than the tolerance lets pass.
  EXPECT_NEAR(d.Life().life, life - 0.02f * 0.2f, 0.01f);
}

// UseAbility on a copy reports success, yet it must not touch the copy's attributes or the local
// fighter's life.
TEST_F(Abilities, OnACopyABoostOnlyTintsAndAPeersRegenerationHealsNobodyHere) {
  auto* copy = d.remote->GetComponent<PlayerComponents>();
  const float damage = copy->attributesTotal.totalDamage;
  EXPECT_TRUE(AbilityActions::UseAbility(*Ability(1), *copy));
  EXPECT_FLOAT_EQ(copy->attributesTotal.totalDamage, damage);
  // The local fighter is hurt first, because a wrong heal would not show at full life.
  d.Life().DoDamage(0.5f, fightertest::kRemoteId);
  AbilityActions::UseAbility(*Ability(4), *copy);
  EXPECT_FLOAT_EQ(d.Life().life, 0.5f);
  A().Configure(Ability(4));
  A().Use();
  // The regeneration adds 0.3: 0.5 becomes 0.8.
  EXPECT_FLOAT_EQ(d.Life().life, 0.8f) << "the own one heals the own fighter";
}

}  // namespace
