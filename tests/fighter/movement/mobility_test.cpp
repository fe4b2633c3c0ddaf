// The input gate's guards around dash, guard teleport and the special keys, and what a
// death or a paralysis does to a teleport or a flight.

#include <gtest/gtest.h>

#include <memory>

#include "engine/input/Input.h"
#include "fighter/FighterEnums.h"
#include "fighter/PlayerAttributes.h"
#include "fighter/combat/PlayerDeath.h"
#include "fighter/combat/PlayerSpecialCondition.h"
#include "fighter/movement/InputController.h"
#include "fighter/movement/PlayerDash.h"
#include "fighter/movement/PlayerFly.h"
#include "fighter/movement/PlayerInput.h"
#include "fighter/specials/BasePlayerSpecial.h"
#include "fighter/specials/PlayerSpecial.h"
#include "multiplayer/arena/ArenaComponents.h"
#include "tests/fighter/DuelFixture.h"

namespace {

using fightertest::Duel;
using fightertest::kFrame;
using fightertest::Shot;
using fightertest::Slot;

class Gate : public ::testing::Test {
 protected:
  PlayerInput& In() { return *d.local->_input; }
  float X() { return d.local->transform()->position().x; }
  // A full tap, press and release. Tests that need the key held call DoLeftInput alone.
  void Left() {
    In().DoLeftInput();
    In().StopLeftInput();
  }
  // The order of the slots matters to the key test, which expects the Bullet of the first slot to
  // win.
  Duel d{{Slot(Shot(SpecialDamageType::Bullet)), Slot(Shot(SpecialDamageType::Trail))}};
};

TEST_F(Gate, AGuardTeleportNeedsItsEnergyAndOnlyOneThatHappensIsPaidAndDropsTheGuard) {
  d.local->Attributes()->canTeleport = true;
  In().Defense();
  ASSERT_TRUE(d.local->isDefending);
  Left();  // no energy
  EXPECT_FALSE(d.local->onTeleport);
  EXPECT_TRUE(d.local->isDefending) << "the guard stays up";
  d.Energy().IncreaseEnergy(3);
  In().DoLeftInput();
  // The key has not been released in between. A second teleport would be paid as well, and the
  // gauge would read 1 instead of 3 - 1 = 2.
  In().DoLeftInput();  // a repeated press does nothing
  In().StopLeftInput();
  EXPECT_TRUE(d.local->onTeleport);
  EXPECT_FALSE(d.local->isDefending);
  EXPECT_FLOAT_EQ(d.Energy().Energy(), 2);
  d.Advance(0.3f);
  // The teleport carries the fighter 1.5 to the left of its start at 0 and is over within 0.3 s.
  EXPECT_NEAR(X(), -1.5f, 0.05f);
  EXPECT_FALSE(d.local->onTeleport);
}

TEST_F(Gate, DeathDuringATeleportLeavesTheFighterWhereAndAsItDied) {
  d.local->Attributes()->canTeleport = true;
  d.Energy().IncreaseEnergy(3);
  In().Defense();
  In().DoLeftInput();
  ASSERT_TRUE(d.local->onTeleport);
  d.local->GetComponent<PlayerDeath>()->Death();
  // 0.4 s is longer than a whole teleport takes, so a routine that outlived the death would have
  // moved the fighter or changed its layer by now.
  d.Advance(0.4f);
  EXPECT_NEAR(X(), 0, 0.05f);
  EXPECT_EQ(d.local->gameObject()->layer(), FighterLayer::kDead);
}

TEST_F(Gate, ADoubleTapDashesAPressAgainstItTurnsItAndASecondOneEndsIt) {
  d.local->TransformController()->SetScaleX(-1);  // facing away from the copy
  Left();
  // The second press follows the tap with no time between them, which makes the double tap. The
  // key stays down until both directions are released below.
  In().DoLeftInput();
  ASSERT_TRUE(d.local->onDash);
  PlayerDash& dash = *d.local->_dash;
  In().DoRightInput();
  EXPECT_TRUE(d.local->onDashReverse);
  // The dash began to the left, so turning it makes the direction 1.
  EXPECT_FLOAT_EQ(dash.Direction(), 1);
  In().StopRightInput();
  In().StopLeftInput();
  In().DoRightInput();  // the dash's own way: nothing
  In().StopRightInput();
  EXPECT_TRUE(d.local->onDash);
  // Left is now the way against the dash. It has been turned once already, so this press ends it
  // instead of turning it back.
  Left();
  EXPECT_FALSE(d.local->onDash);
}

TEST_F(Gate, KeysQAndEInOneFrameFireOnlyTheFirstSpecial) {
  // The first call connects the key reader to the local fighter's input and the second switches it
  // on; injected keys have to pass through both.
  d.a.arena->_input->Configure(d.local->_input.Get());
  d.a.arena->_input->Configure(true);
  // The gauge is filled to its top of 10, so an empty gauge is not what holds a special back.
  d.Energy().IncreaseEnergy(10);
  auto& keys = d.a.world.Service<engine::Input>();
  keys.InjectKeyDown(engine::KeyCode::Q);
  keys.InjectKeyDown(engine::KeyCode::E);
  d.Advance(kFrame);
  ASSERT_TRUE(d.local->onSpecial);
  auto* special = static_cast<PlayerSpecial*>(d.local->Special());
  EXPECT_EQ(special->playerSpecialProperty->specialProperty->damageType, SpecialDamageType::Bullet);
}

TEST_F(Gate, AParalysisEndsAFlight) {
  // The fighter is lifted off the floor and a frame is run, so it is in the air when the flight
  // starts.
  d.local->transform()->SetPosition({0, 2, 0});
  d.Advance(kFrame);
  d.local->Attributes()->canFly = true;
  d.Energy().IncreaseEnergy(10);
  d.local->_fly->StartFly();
  ASSERT_TRUE(d.local->isFlying);
  ParaliseConditionProperty paralise;
  d.local->Condition()->SetCondition(paralise, fightertest::kRemoteId);
  // No frame runs after SetCondition, so the flight ends inside that call.
  EXPECT_FALSE(d.local->isFlying);
  EXPECT_TRUE(d.local->paralised);
}

}  // namespace
