// Local specials through the fighter and the arena's pool: a use pays, waits its delay and
// spawns through its shape; one cancelled during its delay spawns nothing; a wave leaves out
// the positions without floor and keeps its spacing; a shape that finds no point ends the use.
// A batch shape spawns at its free points, mirrored or not by the facing. An attached object
// leaves its fighter at every end and is reused free.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "fighter/FighterEnums.h"
#include "fighter/PlayerTransformController.h"
#include "fighter/combat/PlayerDeath.h"
#include "fighter/movement/PlayerInput.h"
#include "fighter/specials/BasePlayerSpecial.h"
#include "fighter/specials/ProxySpecialController.h"
#include "fighter/specials/SpecialComponents.h"
#include "fighter/specials/SpecialConfiguration.h"
#include "fighter/specials/SpecialMovement.h"
#include "fighter/specials/SpecialPooling.h"
#include "multiplayer/arena/ArenaComponents.h"
#include "tests/fighter/DuelFixture.h"

namespace {

using fightertest::Duel;
using fightertest::Shot;
using fightertest::Slot;

// Drives specials in a two-fighter arena and reads the outcome from the arena's special pool,
// where an object that has ended stays listed with its enable flag down. The owner fires through
// its input and pays energy; the remote copy is told directly to replay a slot. Both wait out a
// delay before an object appears, and the tests advance the world in steps that fall before or
// after that delay, so a changed delay or lifetime means going through those steps again. Slot
// numbers count from 1 in the order of the fixture's list.
std::shared_ptr<WaveSpecial> Wave(int count) {
  auto w = std::make_shared<WaveSpecial>();
  w->damageType = SpecialDamageType::Wave;
  w->attributes = {0, 5};
  w->collider.radius = 0.15f;
  w->targetFloor = true;
  // The second number is the step between neighbouring positions; the spacing test counts on it as
  // 3 * 0.5.
  w->distanceOff = {0.1f, 0.5f};
  w->count = count;
  w->frequency = 0.1f;
  w->layerMask = int(engine::LayerBit(FighterLayer::kGround));
  return w;
}

class Specials : public ::testing::Test {
 protected:
  void Fire(int id) {
    // Topping up first keeps a second use in the same test from depending on what the first one
    // left.
    d.Energy().IncreaseEnergy(10);
    d.local->_input->Special(id);
  }
  // The x of every object in flight, in order.
  std::vector<float> Flying() {
    std::vector<float> xs;
    // Ended objects remain in these lists, so the enable flag is what tells one in flight. An
    // entry can also yield null, hence the test before the flag is read.
    for (const auto& list : d.a.arena->specialPooling->instantiatedList)
      for (const auto& entry : list.data)
        if (SpecialComponents* c = entry.Get(); c && c->enable)
          xs.push_back(c->transform()->position().x);
    // The lists follow the pool's order, not the positions, and the spacing test subtracts
    // neighbours.
    std::sort(xs.begin(), xs.end());
    return xs;
  }
  // Slot 1 is a plain shot, slot 2 a wave of four positions and slot 3 a wave of none.
  Duel d{{Slot(Shot(SpecialDamageType::Bullet)), Slot(Wave(4)), Slot(Wave(0))}};
};

TEST_F(Specials, AUsePaysWaitsItsDelayAndSpawnsAndOneCancelledMeanwhileSpawnsNothing) {
  d.remote->transform()->SetPosition({5, 0.02f, 0});  // out of the shot's way
  d.Advance(0.2f);
  Fire(1);
  EXPECT_TRUE(d.local->onSpecial);
  // The price of 3 is gone at the press, while the object is still to come.
  EXPECT_FLOAT_EQ(d.Energy().Energy(), 7);
  d.Advance(0.1f);
  EXPECT_TRUE(Flying().empty()) << "still in its delay";
  // No object exists yet, so the cancel has to stop the pending spawn itself. The 0.5 s after it
  // outlasts the delay, which would otherwise have run out by then.
  d.local->Special()->DisableOnMovement();
  d.Advance(0.5f);
  EXPECT_TRUE(Flying().empty()) << "the cancelled use spawns nothing";
  EXPECT_FALSE(d.local->onSpecial);
  // A second use must work after the cancelled one, and exactly one object shows that the
  // cancelled spawn does not turn up late beside it.
  Fire(1);
  d.Advance(0.35f);
  EXPECT_EQ(Flying().size(), 1u);
}

TEST_F(Specials, AWaveLeavesOutPositionsWithoutFloorAndKeepsItsSpacing) {
  // The floor ends at x 20 and starts again at 21.
  {
    engine::World::BuildScope scope(d.a.world);
    engine::GameObject* island = d.a.world.CreateObject("Island");
    island->SetLayer(FighterLayer::kGround);
    // Two wide around 22, the island spans 21 to 23; one high around -0.5, its top lies at 0, just
    // under the fighters' 0.02.
    island->transform()->SetPosition({22, -0.5f, 0});
    island->AddComponent<engine::BoxCollider2D>()->SetSize({2, 1});
  }
  d.remote->transform()->SetPosition({-5, 0.02f, 0});
  // Near enough to the edge for the wave to straddle the gap. A first position between 19.5 and 20
  // has floor, the next two (+0.5 and +1) hang between 20 and 21, and the fourth (+1.5) is on the
  // island.
  d.local->transform()->SetPosition({19.2f, 0.02f, 0});
  d.Advance(0.2f);
  Fire(2);
  d.Advance(0.6f);
  const std::vector<float> xs = Flying();
  ASSERT_EQ(xs.size(), 2u);
  // If the wave closed up over the missing positions, the survivors would be 0.5 apart instead of
  // 1.5.
  EXPECT_NEAR(xs[1] - xs[0], 3 * 0.5f, 1e-3f) << "two positions left out between them";
}

TEST_F(Specials, AWaveWithNoPositionEndsTheUseAtOnce) {
  // The wave in this slot has a count of 0, so it finds no point whatever the floor is like.
  Fire(3);
  d.Advance(0.35f);
  EXPECT_TRUE(Flying().empty());
  EXPECT_FALSE(d.local->onSpecial);
}

TEST_F(Specials, ACopysReplayCancelledBeforeItsSpawnSpawnsNothing) {
  d.local->transform()->SetPosition({-4, 0.02f, 0});  // out of the copy's reach
  auto* copy = d.remote->GetComponent<ProxySpecialController>();
  // The replay is called on the copy itself, so neither input nor energy takes part.
  copy->DoSpecial(1);
  d.Advance(0.1f);
  copy->DisableUsingTimer();  // the owner's "CancelTechnique"
  d.Advance(0.5f);
  EXPECT_TRUE(Flying().empty());
  // The same slot replays again after the cancel, and one object means the cancelled replay added
  // none.
  copy->DoSpecial(1);
  d.Advance(0.4f);
  EXPECT_EQ(Flying().size(), 1u);
}

// A special whose object the fighter carries on its body; timed ends after `seconds` (0: none).
std::shared_ptr<BasicSingleSpecial> Attached(float seconds, bool kept) {
  auto s = Shot(SpecialDamageType::Bullet);
  s->settings.setChild = true;
  // The flag is set in both groups of settings so that the owner's use and the copy's replay run
  // under the same rule.
  s->settings.saveInstance = s->proxySettings.saveInstance = kept;
  // With 0 seconds the timed end is switched off, which leaves the object flying until something
  // else ends it.
  s->destroySettings = {seconds > 0, seconds, false};
  return s;
}

enum class End { Timed, Contact, Cancel, Death };
struct AttachedCase {
  const char* name;
  bool copy;  // the remote copy fires it, else the owner
  int slot;
  End end;
};

class AttachedSpecials : public ::testing::TestWithParam<AttachedCase> {
 protected:
  // The one object of the default type the pool holds.
  SpecialComponents* Object() {
    // at() throws when the pool has no list yet, so this is called once a shot has been spawned.
    const auto& data = d.a.arena->specialPooling->instantiatedList.at(0).data;
    // Null for two objects as well as for none: a second object would mean the first was not
    // reused, and the callers' assertions catch that too.
    return data.size() == 1 ? data[0].Get() : nullptr;
  }
  // Slot 1 ends by itself after 0.3 s, slot 2 has no timed end, and slot 3 would last 5 s, far
  // beyond the 1.75 s a case runs up to its end checks.
  Duel d{{Slot(Attached(0.3f, false)), Slot(Attached(0, true)), Slot(Attached(5, false))}};
};

TEST_P(AttachedSpecials, TheObjectLeavesItsFighterAtItsEndAndIsReusedFree) {
  const AttachedCase& c = GetParam();
  engine::Transform* shooter = c.copy ? d.remote->transform() : d.local->transform();
  engine::Transform* target = c.copy ? d.local->transform() : d.remote->transform();
  // Six units further apart, the carried object cannot meet the other fighter and end early. The
  // contact cases keep the fixture's starting places, where it does meet it.
  if (c.end != End::Contact)
    shooter->SetPosition({shooter->position().x + (c.copy ? 6 : -6), 0.02f, 0});
  d.Advance(0.2f);
  if (c.copy) {
    d.remote->GetComponent<ProxySpecialController>()->DoSpecial(c.slot);
  } else {
    d.Energy().IncreaseEnergy(10);
    d.local->_input->Special(c.slot);
  }
  // Long enough for the delay to pass, yet short enough that the 0.3 s object of slot 1 is still
  // flying when it is looked at below.
  d.Advance(0.35f);
  SpecialComponents* object = Object();
  ASSERT_TRUE(object);
  if (c.end == End::Contact) {
    // It met the other fighter at once, long before its timed end.
    EXPECT_FALSE(object->enable);
    EXPECT_EQ(object->transform()->parent(), nullptr);
  }
  // The object hangs on the animated body, not on the fighter's root, so the parent is compared
  // with this transform.
  const engine::Transform* body = d.Fighter(c.copy)->TransformController()->AnimationTransform();
  if (c.end != End::Contact) {
    ASSERT_TRUE(object->enable);
    ASSERT_EQ(object->transform()->parent(), body) << "carried while it flies";
  }

  // Timed and contact ends need no help; a cancel and a death are set off here, each by the call
  // that belongs to the owner or to the copy.
  switch (c.end) {
    case End::Timed:
    case End::Contact:
      break;
    case End::Cancel:
      if (c.copy)
        d.remote->GetComponent<ProxySpecialController>()->DisableUsingTimer();
      else
        d.local->Special()->DisableOnMovement();
      break;
    case End::Death:
      if (c.copy)
        d.Actions().OnInstanceDeath();
      else
        d.local->_death->Death();
      break;
  }
  // Covers what is left of the 0.3 s object's life and gives the other ends time to finish.
  d.Advance(1.2f);
  ASSERT_EQ(Object(), object) << "still the pool's one object";
  EXPECT_FALSE(object->enable);
  EXPECT_EQ(object->transform()->parent(), nullptr);
  // The configuration keeps its own mark of being carried beside the transform's parent, so both
  // have to be cleared.
  EXPECT_FALSE(object->Configuration()->OnParent());

  // The next shot of the type takes the same object, where it is placed, and stays there.
  auto free = Shot(SpecialDamageType::Bullet);
  SpecialInstantiateData data({3, 2}, 1, {1, 0});
  // Asking the pool directly, without a fighter's slot or delay, gives the object at once, and the
  // pointer can be compared with the old one.
  SpecialComponents* next = d.a.arena->specialPooling->DoSpecial(
      nullptr, false, 0, data, *free, true, fightertest::kRemoteId, 1, 1,
      d.remote->gameObject()->layer(), 0, nullptr);
  EXPECT_EQ(next, object);
  // An object still tied to the shooter would be dragged along by this move. The target goes the
  // other way so that it does not touch the shot.
  shooter->SetPosition({-8, 0.02f, 0});
  target->SetPosition({8, 0.02f, 0});
  d.Advance(0.1f);
  EXPECT_NEAR(object->transform()->position().x, 3, 1e-4f);
  EXPECT_NEAR(object->transform()->position().y, 2, 1e-4f);
}

// The slot is picked so that the end under test comes first: 1 for the timed end, 2 for the
// cancel, where no timer could do the work instead, and 3 for contact and death, whose 5 s timer
// is too late to be the cause.
INSTANTIATE_TEST_SUITE_P(EveryEnd, AttachedSpecials,
                         ::testing::Values(AttachedCase{"OwnersTimedEnd", false, 1, End::Timed},
                                           AttachedCase{"OwnersContact", false, 3, End::Contact},
                                           AttachedCase{"OwnersCancel", false, 2, End::Cancel},
                                           AttachedCase{"OwnersDeath", false, 3, End::Death},
                                           AttachedCase{"CopysTimedEnd", true, 1, End::Timed},
                                           AttachedCase{"CopysContact", true, 3, End::Contact},
                                           AttachedCase{"CopysCancel", true, 2, End::Cancel},
                                           AttachedCase{"CopysDeath", true, 3, End::Death}),
                         [](const ::testing::TestParamInfo<AttachedCase>& info) {
                           return info.param.name;
                         });

// Three points in one batch, still, for 2 s, blocked by the ground's layer.
std::shared_ptr<MultipleSingleSpecial> Batch(bool usePlayerDirection, bool ignoreGround) {
  auto s = std::make_shared<MultipleSingleSpecial>();
  s->damageType = SpecialDamageType::Bullet;
  s->attributes = {0, 5};
  s->collider.radius = 0.15f;
  s->collider.ignoreGround = ignoreGround;
  s->collider.triggerOff = true;  // they touch nothing: only where they are matters
  // The objects have to outlive the 0.35 s after which they are counted.
  s->destroySettings = {true, 2, false};
  s->layerMask = int(engine::LayerBit(FighterLayer::kGround));
  s->usePlayerDirection = usePlayerDirection;
  // Each entry is an offset from the shooter's root, a direction and a scale. Mirrored, the x of
  // the first two and the scale change sign: {0.6, 0.3}, {1, 0}, 1 becomes {-0.6, 0.3}, {-1, 0},
  // -1.
  s->instantiateConfig = {
      {{0.6f, 0.3f}, {1, 0}, 1}, {{0.6f, 0.9f}, {1, 0.5f}, 1}, {{1.2f, 0.6f}, {1, -0.5f}, 1}};
  return s;
}

struct BatchCase {
  const char* name;
  bool copy;  // the remote copy fires, else the local fighter
  float facing;
  bool usePlayerDirection, ignoreGround;
  engine::Vector2 blockAt, blockSize;  // a piece of ground; size 0 for none
  // Where each object is, from the shooter's root, and which way it moves, in x order.
  struct Spawned {
    float x, y, directionX, directionY, scale;
  };
  std::vector<Spawned> spawned;
};

class Batches : public ::testing::TestWithParam<BatchCase> {
 protected:
  // The order here is what the slot choice in the test below depends on.
  Duel d{{Slot(Batch(true, false)), Slot(Batch(false, false)), Slot(Batch(true, true))}};
};

TEST_P(Batches, SpawnAtTheirFreePointsAllAtOnce) {
  const BatchCase& c = GetParam();
  PlayerComponent* shooter = d.Fighter(c.copy);
  PlayerComponent* other = d.Fighter(!c.copy);
  other->transform()->SetPosition({c.copy ? -6.f : 6.f, 0.02f, 0});
  shooter->TransformController()->SetScaleX(c.facing);
  // Read before the world advances; the expected offsets hold to 1e-4 because the shooter stands
  // still from here on.
  const engine::Vector3 root = shooter->transform()->position();
  if (c.blockSize.x > 0) {
    engine::World::BuildScope scope(d.a.world);
    engine::GameObject* rock = d.a.world.CreateObject("Rock");
    rock->SetLayer(FighterLayer::kGround);
    rock->transform()->SetPosition({root.x + c.blockAt.x, root.y + c.blockAt.y, 0});
    rock->AddComponent<engine::BoxCollider2D>()->SetSize(c.blockSize);
  }
  d.Advance(0.1f);
  // Slot 2 is taken for every case without the player's direction, whatever its ignoreGround says,
  // so a case that combines the two needs a slot of its own.
  const int slot = !c.usePlayerDirection ? 2 : c.ignoreGround ? 3 : 1;
  if (c.copy) {
    d.remote->GetComponent<ProxySpecialController>()->DoSpecial(slot);
  } else {
    d.Energy().IncreaseEnergy(10);
    d.local->_input->Special(slot);
  }
  d.Advance(0.35f);
  std::vector<BatchCase::Spawned> spawned;
  for (const auto& list : d.a.arena->specialPooling->instantiatedList)
    for (const auto& entry : list.data)
      if (SpecialComponents* o = entry.Get(); o && o->enable) {
        const engine::Vector3 at = o->transform()->position();
        const engine::Vector2 direction = o->Movement()->MoveDirection();
        spawned.push_back({at.x - root.x, at.y - root.y, direction.x, direction.y,
                           o->Configuration()->ObjectScale()});
      }
  // Two of the points share an x of 0.6, so y settles their order. Comparing x exactly works
  // because both come from the same root and the same offset.
  std::sort(spawned.begin(), spawned.end(),
            [](const auto& l, const auto& r) { return l.x != r.x ? l.x < r.x : l.y < r.y; });
  ASSERT_EQ(spawned.size(), c.spawned.size());
  for (size_t i = 0; i < spawned.size(); ++i) {
    EXPECT_NEAR(spawned[i].x, c.spawned[i].x, 1e-4f) << i;
    EXPECT_NEAR(spawned[i].y, c.spawned[i].y, 1e-4f) << i;
    EXPECT_FLOAT_EQ(spawned[i].directionX, c.spawned[i].directionX) << i;
    EXPECT_FLOAT_EQ(spawned[i].directionY, c.spawned[i].directionY) << i;
    EXPECT_FLOAT_EQ(spawned[i].scale, c.spawned[i].scale) << i;
  }
  // The objects last 2 s, so at this moment the use is over while they are still there.
  if (!c.copy) {
    EXPECT_FALSE(d.local->onSpecial) << "the use ends with its batch";
  }
}

// A box of 0.2 around {0.6, 0.9} reaches from 0.5 to 0.7 and from 0.8 to 1.0. It covers that point
// and stays clear of the 0.15 circles at {0.6, 0.3} and {1.2, 0.6}.
const engine::Vector2 kNone{}, kSmall{0.2f, 0.2f};
// The rock with an unmirrored batch stands to the right of a fighter facing left, which shows that
// the free check uses the point where the object really goes; the copy's case puts it at the
// mirrored point. The box of 1.2 around {0.95, 0.6} spans x 0.35 to 1.55 and y 0 to 1.2 and so
// takes in all three points.
INSTANTIATE_TEST_SUITE_P(
    Points, Batches,
    ::testing::Values(
        BatchCase{"FacingRight",
                  false,
                  1,
                  true,
                  false,
                  kNone,
                  kNone,
                  {{0.6f, 0.3f, 1, 0, 1}, {0.6f, 0.9f, 1, 0.5f, 1}, {1.2f, 0.6f, 1, -0.5f, 1}}},
        BatchCase{
            "FacingLeftMirrored",
            false,
            -1,
            true,
            false,
            kNone,
            kNone,
            {{-1.2f, 0.6f, -1, -0.5f, -1}, {-0.6f, 0.3f, -1, 0, -1}, {-0.6f, 0.9f, -1, 0.5f, -1}}},
        BatchCase{"FacingLeftAsConfigured",
                  false,
                  -1,
                  false,
                  false,
                  kNone,
                  kNone,
                  {{0.6f, 0.3f, 1, 0, 1}, {0.6f, 0.9f, 1, 0.5f, 1}, {1.2f, 0.6f, 1, -0.5f, 1}}},
        BatchCase{"FacingLeftAsConfiguredARockWhereAnObjectWouldBeLeavesItOut",
                  false,
                  -1,
                  false,
                  false,
                  {0.6f, 0.9f},
                  kSmall,
                  {{0.6f, 0.3f, 1, 0, 1}, {1.2f, 0.6f, 1, -0.5f, 1}}},
        BatchCase{"ABlockedPointIsLeftOut",
                  false,
                  1,
                  true,
                  false,
                  {0.6f, 0.9f},
                  kSmall,
                  {{0.6f, 0.3f, 1, 0, 1}, {1.2f, 0.6f, 1, -0.5f, 1}}},
        BatchCase{"IgnoringTheGroundEveryPointSpawns",
                  false,
                  1,
                  true,
                  true,
                  {0.6f, 0.9f},
                  kSmall,
                  {{0.6f, 0.3f, 1, 0, 1}, {0.6f, 0.9f, 1, 0.5f, 1}, {1.2f, 0.6f, 1, -0.5f, 1}}},
        BatchCase{"EveryPointBlockedEndsTheUseAtOnce",
                  false,
                  1,
                  true,
                  false,
                  {0.95f, 0.6f},
                  {1.2f, 1.2f},
                  {}},
        BatchCase{"ACopyFacingLeftMirrored",
                  true,
                  -1,
                  true,
                  false,
                  {-0.6f, 0.9f},
                  kSmall,
                  {{-1.2f, 0.6f, -1, -0.5f, -1}, {-0.6f, 0.3f, -1, 0, -1}}}),
    [](const ::testing::TestParamInfo<BatchCase>& info) { return info.param.name; });

}  // namespace
