// Hits decided on the victim's client: the damage formulas, the copy's melee hit box and
// replayed specials reaching the local fighter's hit detector, the guard, the hit reaction
// and its routines, and life and death.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "fighter/FighterEnums.h"
#include "fighter/PlayerTransformController.h"
#include "fighter/combat/ComboUIManager.h"
#include "fighter/combat/DamageUtils.h"
#include "fighter/combat/PlayerDamage.h"
#include "fighter/combat/PlayerDefense.h"
#include "fighter/look/AnimationController.h"
#include "fighter/movement/InputController.h"
#include "fighter/movement/PlayerInput.h"
#include "multiplayer/arena/ArenaConfig.h"
#include "multiplayer/hud/HUD.h"
#include "tests/fighter/DuelFixture.h"

namespace {

using fightertest::Duel;
using KPB::DamageUtils;

// The arguments combine to (10 + 20) / 3 = 10, which is then divided by the divisor of the class.
// An open Trail gives 10 / 7 and a guarded one 10 / 14. The guard doubles the divisor of the first
// four classes but adds 7 for the two Brisvel ones: 6 becomes 13 and 5 becomes 12.
TEST(DamageUtils, EachDamageClassHasItsDivisorAndAGuardRaisesIt) {
  struct Case {
    SpecialDamageType type;
    float open, guarded;
  } cases[] = {{SpecialDamageType::Bullet, 28.f / 3, 56.f / 3},
               {SpecialDamageType::Wave, 28.f / 3, 56.f / 3},
               {SpecialDamageType::Trail, 7, 14},
               {SpecialDamageType::SmallBlast, 14, 28},
               {SpecialDamageType::Brisvel, 6, 13},
               {SpecialDamageType::BrisvelPremium, 5, 12}};
  for (const Case& c : cases) {
    EXPECT_NEAR(DamageUtils::CalculeDamage(c.type, 10, 20, 3, false), 10 / c.open, 1e-5f);
    EXPECT_NEAR(DamageUtils::CalculeDamage(c.type, 10, 20, 3, true), 10 / c.guarded, 1e-5f);
  }
  // Melee is damage over defence times 0.042: 10 / 5 * 0.042 = 0.084, and a guard halves it.
  EXPECT_FLOAT_EQ(DamageUtils::CalculeMeleeDamage(10, 5, false), 0.084f);
  EXPECT_FLOAT_EQ(DamageUtils::CalculeMeleeDamage(10, 5, true), 0.042f);
}

TEST(DamageUtils, NoDefenceOrNumbersThatAreNotNumbersNeverGiveAnEndlessHit) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // A defence of zero, below zero or NaN counts as 1, so the result is 10 / 1 * 0.042 = 0.42 and
  // not infinity, a negative number or NaN.
  for (float defense : {0.f, -3.f, nan})
    EXPECT_FLOAT_EQ(DamageUtils::CalculeMeleeDamage(10, defense, false), 0.42f) << defense;
  // The NaN damage counts as 0 and the other term still works: (0 + 7) / 1 / 7 = 1. Melee has no
  // second term, so its result is 0.
  EXPECT_FLOAT_EQ(DamageUtils::CalculeDamage(SpecialDamageType::Trail, nan, 7, 1, false), 1);
  EXPECT_FLOAT_EQ(DamageUtils::CalculeMeleeDamage(nan, 5, false), 0);
}

class Hits : public ::testing::Test {
 protected:
  // Members are initialised in the order they are declared, so the duel has to stand before the
  // pointer taken from it.
  Duel d;
  Player* p = d.local;
  const float melee = 10.f / 5 * 0.042f;  // the copy's damage 10 on the local defence 5
};

TEST_F(Hits, AStrikeOfTheCopyHurtsAndStunsUntilTheStepsCooldownEnds) {
  d.Strike("CO1");
  // A full life is 1, so one open strike leaves 1 - 0.084 = 0.916.
  EXPECT_NEAR(d.Life().life, 1 - melee, 1e-5f);
  EXPECT_FLOAT_EQ(d.Life().GetLife(), 1 - melee) << "the bar shows the life";
  EXPECT_TRUE(p->onDamage);
  EXPECT_EQ(p->Animation()->currentAnimation, "H");
  d.Advance(0.5f);  // the step's stun is 0.45 s
  EXPECT_FALSE(p->onDamage);
  EXPECT_EQ(p->Animation()->currentAnimation, "I");
}

TEST_F(Hits, ADirectionPressDuringPlainStunEndsIt) {
  d.Strike("CO1");
  ASSERT_TRUE(p->onDamage);
  // No time passes between the strike and the press, so it is the press that ends the stun and not
  // its timer.
  p->_input->DoLeftInput();
  EXPECT_FALSE(p->onDamage);
  EXPECT_EQ(p->Animation()->currentAnimation, "R");
}

TEST_F(Hits, AGuardAbsorbsSixStrikesAndTheSeventhBreaksItForFullDamage) {
  p->_defense->Defense();
  // The strikes follow one another without any frames between them, so the guard counts strikes
  // and not time.
  for (int i = 0; i < 6; ++i) d.Strike();
  EXPECT_FLOAT_EQ(d.Life().life, 1);
  EXPECT_TRUE(p->isDefending);
  d.Strike();
  EXPECT_EQ(d.a.arena->_comboUI->Message(), "Break");
  EXPECT_FALSE(p->isDefending);
  EXPECT_EQ(p->_defense->defenseCount, 0);
  // The strike that breaks the guard costs the open 0.084, not the guarded 0.042, and the count is
  // back at 0 for the next guard.
  EXPECT_NEAR(d.Life().life, 1 - melee, 1e-5f);
}

TEST_F(Hits, AKeptGuardCountBreaksNothingOnceTheGuardIsDown) {
  // The count is put at its maximum while no guard is up. A break decided by the count alone would
  // show its text here, so the guard state has to be asked as well.
  p->_defense->defenseCount = p->_defense->defenseMax;
  d.Strike();
  EXPECT_EQ(d.a.arena->_comboUI->Message(), "");
  EXPECT_NEAR(d.Life().life, 1 - melee, 1e-5f);
}

TEST_F(Hits, SpecialsByKindWhenOpenAndOnAGuard) {
  const float power = d.remote->GetComponent<PlayerComponents>()->attributesTotal.totalDamage;
  // The formula from the DamageUtils test with the duel's values: 10 plus the copy's total damage,
  // over the local defence of 5, over the open Trail divisor of 7.
  const float trail = (10 + power) / 5 / 7;
  auto plain = fightertest::Shot(SpecialDamageType::Trail);
  d.Special(*plain);
  d.Advance(0.1f);
  EXPECT_NEAR(d.Life().life, 1 - trail, 1e-5f);

  p->_defense->Defense();
  d.Special(*plain);
  d.Advance(0.1f);
  EXPECT_NEAR(d.Life().life, 1 - trail - trail / 2, 1e-5f) << "a guarded trail does half";

  auto knock = fightertest::Shot(SpecialDamageType::Bullet);
  knock->damageProperty = std::make_shared<DamageProperty>();
  knock->damageProperty->useEffect = true;
  // Life is read afresh because the two trails have already lowered it. The checks below compare
  // with this value, and the guard raised above is still up for them.
  const float before = d.Life().life;
  d.Special(*knock);
  d.Advance(0.1f);
  EXPECT_FLOAT_EQ(d.Life().life, before) << "a guard stops a knock-back special";

  // A blast from the front is blocked; one from behind does guarded damage.
  auto blast = fightertest::Shot(SpecialDamageType::SmallBlast);
  // The fighter faces right, so a shot flying left meets its front and one flying right reaches
  // its back.
  p->TransformController()->SetScaleX(1);
  d.Special(*blast, -1);  // flying left, towards the fighter's front
  d.Advance(0.1f);
  EXPECT_FLOAT_EQ(d.Life().life, before);
  d.Special(*blast, 1);
  d.Advance(0.1f);
  // 28 is the guarded SmallBlast divisor: a hit from behind gets past the block, yet the raised
  // guard still halves it from the open 14.
  EXPECT_NEAR(d.Life().life, before - (10 + power) / 5 / 28, 1e-5f);
}

TEST_F(Hits, ASpecialOnAFighterCastingOrTransformingOnlyShowsRecoil) {
  // The state is set directly, so no transformation has to be played. The shot does arrive, as the
  // text shows, but takes no life.
  p->onTransformation = true;
  auto shot = fightertest::Shot(SpecialDamageType::Bullet);  // the pool reads it until it ends
  d.Special(*shot);
  d.Advance(0.1f);
  EXPECT_FLOAT_EQ(d.Life().life, 1);
  EXPECT_EQ(d.a.arena->_comboUI->Message(), "Recoil");
}

// With the arena's collision matrix undone, the hit detector alone still refuses a teammate's
// strike and special, and takes an opponent's.
TEST_F(Hits, TheHitDetectorRefusesATeammatesStrikesEvenWhereLayersMeet) {
  // Both fighters get the same team before InitializePlayer runs. The same order is repeated below
  // when the copy changes sides.
  for (PlayerComponent* f :
       {static_cast<PlayerComponent*>(p), static_cast<PlayerComponent*>(d.remote)}) {
    f->userTeam = "T1";
    f->InitializePlayer();
  }
  engine::Physics2D::Current().ResetLayerCollisions();
  auto shot = fightertest::Shot(SpecialDamageType::Bullet);
  d.Strike();
  d.Special(*shot);
  d.Advance(0.6f);
  EXPECT_FLOAT_EQ(d.Life().life, 1);

  d.remote->userTeam = "T2";
  d.remote->InitializePlayer();
  d.Strike();
  d.Advance(0.6f);
  EXPECT_LT(d.Life().life, 1) << "an opponent's strike";
  // The special is measured against the life left by the strike. Compared with 1, the check would
  // pass even if the special did nothing.
  const float afterStrike = d.Life().life;
  d.Special(*shot);
  d.Advance(0.1f);
  EXPECT_LT(d.Life().life, afterStrike) << "an opponent's special";
}

// A special that throws its victim high.
std::shared_ptr<BasicSingleSpecial> Throw() {
  auto s = fightertest::Shot(SpecialDamageType::Bullet, 1);
  s->damageProperty = std::make_shared<DamageProperty>();
  s->damageProperty->animationHash = "H";
  s->damageProperty->useEffect = true;
  // The push is 0.5 sideways and 2.5 upwards, so the victim is still in the air when its recovery
  // comes.
  s->damageProperty->config = {{0.5f, 2.5f}, DamageForceMode::Impulse, 4, 0.5f};
  return s;
}

TEST_F(Hits, AKnockedBackFighterHoldingJumpRecoversInTheAirAndTeleportsBackForTwoEnergy) {
  // The gauge starts at 5 and must read 3 at the end, which is the price of 2 for the teleport.
  d.Energy().IncreaseEnergy(5);
  p->jumpPressed = true;  // the jump button is held
  auto special = Throw();
  d.Special(*special);
  d.Advance(0.1f);
  ASSERT_TRUE(p->onDamageEffect);
  // The place is copied now, while the knock-back is running, to be compared with the position
  // after the teleport.
  const engine::Vector2 from = p->_damage->damagePos;
  // This brings the time since the shot was fired to 0.45 s, just past the 0.4 s recovery point.
  // The next 0.3 s let the teleport finish.
  d.Advance(0.35f);
  EXPECT_TRUE(p->onDamageEffectOver) << "0.4 s after the hit";
  EXPECT_EQ(p->Animation()->currentAnimation, "L");
  d.Advance(0.3f);
  EXPECT_FALSE(p->onDamage);
  EXPECT_FLOAT_EQ(d.Energy().Energy(), 3);
  EXPECT_NEAR(p->transform()->position().x, from.x, 0.05f) << "back where the hit began";
}

TEST_F(Hits, AKnockedBackFighterLandingIsFreeAfterAFloorHit) {
  d.Strike("CO3");  // the last step knocks back, low
  ASSERT_TRUE(p->onDamageEffect);
  // The moment of landing depends on the physics, so the loop waits for it frame by frame, for at
  // most 60 frames. The assertion after it tells a landing from a loop that ran out.
  for (int i = 0; i < 60 && !p->_damage->onDamageCooldown; ++i) d.Advance(fightertest::kFrame);
  ASSERT_TRUE(p->_damage->onDamageCooldown) << "it landed";
  // Landing does not free the fighter yet: the floor hit holds it, and 0.32 s later both flags are
  // down.
  EXPECT_TRUE(p->onDamage);
  d.Advance(0.32f);
  EXPECT_FALSE(p->onDamage);
  EXPECT_FALSE(p->onDamageEffect);
}

TEST_F(Hits, LifeStaysInItsRangeAndDiesAtItsFloorOnce) {
  // 1 - 0.2 + 0.5 would be 1.3, so the gain is cut at the full life of 1.
  d.Life().IncreaseLife(-0.2f);
  d.Life().ExternalIncrease(0.5f);
  EXPECT_FLOAT_EQ(d.Life().life, 1);
  // A NaN that got into the life would spread through later sums and make comparisons false, so
  // the change is dropped and the life stays as it was.
  d.Life().IncreaseLife(std::numeric_limits<float>::quiet_NaN());
  EXPECT_FLOAT_EQ(d.Life().life, 1);

  d.Life().DoDamage(0.996f, fightertest::kRemoteId);
  EXPECT_FALSE(p->isDead) << "0.004 is alive though it shows 0";
  EXPECT_NEAR(d.Life().networkReference, 0.004f, 1e-6f);
  // The damage of 2 is far more than the 0.004 left. Life ends at exactly 0, and the death state,
  // the layer, the animation and the keyboard lock are all in place without a frame passing.
  d.Life().DoDamage(2, fightertest::kRemoteId);
  EXPECT_TRUE(p->isDead);
  EXPECT_FLOAT_EQ(d.Life().life, 0);
  EXPECT_EQ(p->gameObject()->layer(), FighterLayer::kDead);
  EXPECT_EQ(p->Animation()->currentAnimation, "D");
  EXPECT_FALSE(d.a.arena->arenaConfig->_inputController->KeyboardActive());
  // A gain and a hit are both tried after death, since either could move the life away from 0.
  d.Life().ExternalIncrease(0.5f);
  d.Life().DoDamage(0.1f, fightertest::kRemoteId);
  EXPECT_FLOAT_EQ(d.Life().life, 0) << "a dead fighter's life no longer changes";
}

TEST_F(Hits, ADrainOrAnItemThatEmptiesTheLifeKillsLikeAHit) {
  // This leaves about 0.1, which the smooth drain then takes away over several frames. The frame
  // limit ends the loop if the drain never reaches death.
  d.Life().ExternalIncrease(-0.9f);
  EXPECT_FALSE(p->isDead);
  for (int i = 0; i < 600 && !p->isDead; ++i) {
    d.Life().SmoothDecreaseLife(-2);
    d.Advance(fightertest::kFrame);
  }
  EXPECT_TRUE(p->isDead);
  EXPECT_FLOAT_EQ(d.Life().life, 0);
}

TEST_F(Hits, DeathStopsTheHitReactionsRoutines) {
  d.Strike("CO1");
  ASSERT_TRUE(p->onDamage);
  d.Life().DoDamage(2, fightertest::kRemoteId);
  // A second is well past the 0.45 s stun, so a routine that was still running would have cleared
  // onDamage by now.
  d.Advance(1);
  EXPECT_TRUE(p->onDamage) << "the stun's end never came: its routine died with the fighter";
}

}  // namespace
