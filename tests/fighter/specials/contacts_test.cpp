// Special objects meeting fighters and each other in the arena: a blast that meets a fighter
// guarding towards it turns back and climbs, any other meeting with a fighter ends it with a
// hit; specials of two shooters end by kind when they meet, those of one shooter pass.

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Transform.h"
#include "fighter/PlayerTransformController.h"
#include "fighter/combat/PlayerDefense.h"
#include "fighter/specials/SpecialConfiguration.h"
#include "fighter/specials/SpecialMovement.h"
#include "fighter/sync/ProxyActionManager.h"
#include "tests/fighter/DuelFixture.h"

namespace {

using fightertest::Duel;
using fightertest::Shot;

std::shared_ptr<BasicSingleSpecial> Moving(SpecialDamageType type) {
  auto s = Shot(type, 10, 3);
  s->destroySettings = {true, 3, false};
  return s;
}

class Contacts : public ::testing::Test {
 protected:
  // A shot of the local fighter or of the copy at `at`, flying along `facing`.
  SpecialComponents* Fire(const SpecialProperty& property, engine::Vector2 at, float facing,
                          bool copy) {
    PlayerComponent* shooter = d.Fighter(copy);
    SpecialInstantiateData data(at, facing, {facing, 0});
    return d.a.arena->specialPooling->DoSpecial(
        nullptr, false, 0, data, property, copy,
        copy ? fightertest::kRemoteId : fightertest::kLocalId, facing,
        shooter->GetComponent<PlayerComponents>()->attributesTotal.totalDamage,
        shooter->gameObject()->layer(), shooter->gameObject()->GetInstanceID(), nullptr);
  }
  Duel d;
};

struct BlastCase {
  const char* name;
  bool atCopy;   // the blast flies at the remote copy, else at the local fighter
  bool towards;  // that fighter faces the blast
  bool guard;
  bool reflected;
};

class BlastOnAFighter : public Contacts, public ::testing::WithParamInterface<BlastCase> {};

// The local fighter's blasts fly right at the copy, the copy's fly left at the local fighter.
// A hit on the copy is the victim's own client's to count, so only the local life is read.
TEST_P(BlastOnAFighter, TurnsBackFromAGuardFacingItAndOtherwiseEndsWithAHit) {
  const BlastCase& c = GetParam();
  PlayerComponent* target = d.Fighter(c.atCopy);
  PlayerComponent* other = d.Fighter(!c.atCopy);
  const float along = c.atCopy ? 1 : -1;  // the blast's way
  other->transform()->SetPosition({-6 * along, 0.02f, 0});
  target->TransformController()->SetScaleX(c.towards ? -along : along);
  if (c.guard && c.atCopy) d.Actions().UpdateComponent("B");  // its owner guards
  if (c.guard && !c.atCopy) d.local->_defense->Defense();
  auto blast = Moving(SpecialDamageType::SmallBlast);
  const float startX = target->transform()->position().x - 0.9f * along;
  SpecialComponents* shot = Fire(*blast, {startX, 0.5f}, along, !c.atCopy);
  ASSERT_TRUE(shot);
  d.Advance(0.3f);
  EXPECT_EQ(shot->enable, c.reflected);
  if (!c.reflected) {
    if (!c.atCopy) {
      EXPECT_LT(d.Life().life, 1) << "ended with a hit";
    }
    return;
  }
  EXPECT_FLOAT_EQ(d.Life().life, 1);
  EXPECT_FLOAT_EQ(shot->Movement()->MoveDirection().x, -along);
  EXPECT_FLOAT_EQ(shot->Movement()->MoveDirection().y, 1) << "it climbs";
  EXPECT_FLOAT_EQ(shot->Configuration()->ObjectScale(), -along) << "drawn the other way";
  const engine::Vector3 turned = shot->transform()->position();
  d.Advance(0.3f);
  EXPECT_TRUE(shot->enable);
  EXPECT_GT((shot->transform()->position().x - turned.x) * -along, 0.5f) << "away from the guard";
  EXPECT_GT(shot->transform()->position().y, turned.y + 0.5f);
  EXPECT_FLOAT_EQ(d.Life().life, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Guards, BlastOnAFighter,
    ::testing::Values(BlastCase{"AGuardFacingIt", false, true, true, true},
                      BlastCase{"AGuardWithItsBackToIt", false, false, true, false},
                      BlastCase{"AnOpenFighterFacingIt", false, true, false, false},
                      BlastCase{"ACopysGuardFacingIt", true, true, true, true},
                      BlastCase{"ACopysGuardWithItsBackToIt", true, false, true, false}),
    [](const ::testing::TestParamInfo<BlastCase>& info) { return info.param.name; });

struct MeetingCase {
  const char* name;
  SpecialDamageType left, right;  // the local fighter's shot flies right, the copy's left
  bool oneShooter;                // both are the copy's
  bool leftEnds, rightEnds;
};

class SpecialsMeeting : public Contacts, public ::testing::WithParamInterface<MeetingCase> {};

TEST_P(SpecialsMeeting, EndByKindAndThoseOfOneShooterPass) {
  const MeetingCase& c = GetParam();
  d.local->transform()->SetPosition({-6, 0.02f, 0});
  d.remote->transform()->SetPosition({6, 0.02f, 0});
  d.Advance(0.1f);
  auto left = Moving(c.left), right = Moving(c.right);
  SpecialComponents* a = Fire(*left, {-0.6f, 2}, 1, c.oneShooter);
  SpecialComponents* b = Fire(*right, {0.6f, 2}, -1, true);
  ASSERT_TRUE(a && b);
  d.Advance(0.4f);
  EXPECT_EQ(a->enable, !c.leftEnds);
  EXPECT_EQ(b->enable, !c.rightEnds);
}

using T = SpecialDamageType;
INSTANTIATE_TEST_SUITE_P(
    Kinds, SpecialsMeeting,
    ::testing::Values(MeetingCase{"TwoBlasts", T::SmallBlast, T::SmallBlast, false, true, true},
                      MeetingCase{"ABlastAndAShot", T::SmallBlast, T::Bullet, false, true, false},
                      MeetingCase{"AShotAndABlast", T::Bullet, T::SmallBlast, false, false, true},
                      MeetingCase{"TwoShots", T::Bullet, T::Trail, false, true, true},
                      MeetingCase{"TwoBlastsOfOneShooter", T::SmallBlast, T::SmallBlast, true,
                                  false, false}),
    [](const ::testing::TestParamInfo<MeetingCase>& info) { return info.param.name; });

}  // namespace
