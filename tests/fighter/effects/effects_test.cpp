// The arena's effect pool, a fighter's effect queue and the pools of whole objects.

#include <gtest/gtest.h>

#include <set>

#include "core/DeveloperComponents.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/render/Animator.h"
#include "engine/render/AnimatorController.h"
#include "engine/render/Camera.h"
#include "fighter/effects/BasePooling.h"
#include "fighter/effects/EffectManager.h"
#include "fighter/effects/EffectObject.h"
#include "fighter/effects/OnTeste.h"
#include "fighter/effects/PlayerEffect.h"
#include "fighter/look/CameraManager.h"
#include "fighter/look/CharacterAura.h"
#include "tests/fighter/FighterFixture.h"

namespace {

// Sets just the id and the duration; the other properties keep their defaults.
EffectProperty Lasting(float seconds, int id = 0) {
  EffectProperty e;
  e.id = id;
  e.time = seconds;
  return e;
}

class Effects : public ::testing::Test {
 protected:
  void SetUp() override {
    // The view is fixed so that the visibility tests have known edges: half the height is 2.5 and
    // half the width 2.5 * 16 / 9, about 4.4. The point (50, 0) is then outside and (0.5, 0.5)
    // inside.
    engine::Camera* view = a.arena->_cameraManager->camera.Get();
    view->SetAspect(16.f / 9);
    view->SetOrthographicSize(2.5f);
    database->Configure(EffectLists{});  // each test gives the lists it needs
  }
  // Freed objects stay in objectList for reuse, so its size tells how many were made and not how
  // many are playing.
  size_t InUse() const {
    size_t n = 0;
    for (const auto& e : manager->objectList) n += e->enable ? 1 : 0;
    return n;
  }
  fightertest::Arena a;
  // Both pointers come from the arena above, which must therefore be declared first.
  EffectManager* manager = a.arena->effectManager.Get();
  EffectDatabase* database = manager->_database.Get();
};

TEST_F(Effects, ThePoolGrowsWhenEveryObjectIsInUseAndReusesFreedOnes) {
  // The durations differ so that after 0.2 s the first effect has ended and the second still runs.
  EffectObject* first = manager->DoFastEffect(Lasting(0.1f), {0, 0});
  EffectObject* second = manager->DoFastEffect(Lasting(0.5f), {0, 0});
  EXPECT_NE(first, second);
  EXPECT_EQ(manager->objectList.size(), 2u);
  a.world.Advance(0.2f);
  EXPECT_FALSE(first->enable);
  // A freed object is switched off but not removed, which is why the list is still two long after
  // the third effect takes it over.
  EXPECT_FALSE(first->gameObject()->activeSelf());
  EffectObject* third = manager->DoFastEffect(Lasting(0.5f), {1, 0});
  EXPECT_EQ(third, first);  // the first free one, in creation order
  EXPECT_EQ(manager->objectList.size(), 2u);
  EXPECT_EQ(InUse(), 2u);
}

TEST_F(Effects, AnOffScreenSparkTakesNoObject) {
  database->hitEffect = {Lasting(0.2f)};
  EXPECT_EQ(manager->DoCombatEffect({50, 0}), nullptr);
  // The empty list shows that visibility is tested before an object is taken or made. The same
  // call at a visible point does get one.
  EXPECT_TRUE(manager->objectList.empty());
  EXPECT_NE(manager->DoCombatEffect({0.5f, 0.5f}), nullptr);
}

TEST_F(Effects, DisablingEarlyRunsTheCallbackOnceAndCancelsTheTimer) {
  int calls = 0;
  engine::GameObject* target = a.world.CreateObject("fighter");
  EffectObject* e =
      manager->DoEffect(Lasting(0.3f), target->transform(), [&](EffectObject*) { ++calls; });
  // The callback runs inside Disable, before any frame passes.
  e->Disable();
  EXPECT_EQ(calls, 1);
  // The second use passes no callback. The count staying at 1 to the end shows that the one from
  // the first use is not kept with the object.
  EffectObject* reused = manager->DoEffect(Lasting(1), target->transform());
  EXPECT_EQ(reused, e);
  a.world.Advance(0.5f);  // the first use's timer would have ended this one
  EXPECT_TRUE(reused->enable);
  EXPECT_EQ(calls, 1);
}

// A peer's flood of effects: each waits once, and the queue stays short.
TEST_F(Effects, AFloodOfEffectsQueuesEachOnceAndNoMoreThanTheQueueHolds) {
  // The ids equal the positions in the list, so an index given to the player also names the id
  // that waits.
  for (int id = 0; id < 20; ++id) database->networkEffect.push_back(Lasting(0.2f, id));
  PlayerEffect* player = a.Remote()->GetComponent<PlayerEffect>();
  // The calls alternate between 1 and 2. The first 1 starts playing, then a 2 and another 1 wait,
  // and the remaining calls find their effect already waiting.
  for (int i = 0; i < 5000; ++i) player->DoEffectByIndex(1 + i % 2);
  EXPECT_EQ(player->waitingList.size(), 2u);  // one plays; each waits once besides
  // No time passes, so nothing leaves the queue. The 17 further ids would make 19 waiting, and the
  // list stops at kMaxWaiting.
  for (int id = 3; id < 20; ++id) player->DoEffectByIndex(id);
  EXPECT_EQ(player->waitingList.size(), PlayerEffect::kMaxWaiting);
}

TEST_F(Effects, QueuedEffectsPlayOneAfterAnother) {
  database->networkEffect = {Lasting(0.2f, 0), Lasting(0.3f, 1)};
  PlayerEffect* player = a.Local()->GetComponent<PlayerEffect>();
  player->DoEffectByIndex(0);
  player->DoEffectByIndex(1);
  player->DoEffectByIndex(7);  // no such network effect: logged, nothing queued
  EXPECT_EQ(InUse(), 1u);
  EXPECT_EQ(player->waitingList.size(), 1u);
  // At 0.25 s the first effect of 0.2 s is over and the second has left the queue to play. At 0.55
  // s that one, 0.3 s long, has ended too and the player is idle.
  a.world.Advance(0.25f);
  EXPECT_EQ(InUse(), 1u);
  EXPECT_TRUE(player->waitingList.empty());
  EXPECT_TRUE(player->isPlaying);
  a.world.Advance(0.3f);
  EXPECT_EQ(InUse(), 0u);
  EXPECT_FALSE(player->isPlaying);
}

TEST_F(Effects, AnEffectFollowingAFighterLeavesThePoolWithIt) {
  EffectProperty follow = Lasting(5);
  // With setParent the effect's object hangs under the fighter, so destroying the fighter destroys
  // the pooled object as well.
  follow.setParent = true;
  engine::GameObject* fighter = a.Remote();
  manager->DoEffect(follow, fighter->transform());
  a.world.Destroy(fighter);
  a.Frames(1);
  EXPECT_NE(manager->DoFastEffect(Lasting(1), {0, 0}), nullptr);
  // A length of 1 means the entry of the destroyed object is gone. Had it been kept, the new
  // effect would have made the list two long, or been given a dead object.
  EXPECT_EQ(manager->objectList.size(), 1u);
}

TEST(BasePooling, EveryTemplateOfThePoolIsDrawn) {
  fightertest::Arena a;
  // The templates build empty objects named after their own path, so the name of a pooled object
  // tells which template was drawn.
  for (const char* path : {"Test/DustA", "Test/DustB"})
    a.world.templates().Register(path, [path](engine::World& w) { return w.CreateObject(path); });
  auto* pool = a.arena->_pool->_JumpEffect();
  pool->basePoolObject = {{"Test/DustA", 0.1f}, {"Test/DustB", 0.1f}};
  // The fixed seed makes the 40 random draws the same in every run, so the test cannot fail by
  // chance.
  engine::Random::Seed(3);
  std::set<std::string> made;
  for (int i = 0; i < 40; ++i) made.insert(pool->Create()->poolObject->name);
  EXPECT_EQ(made, (std::set<std::string>{"Test/DustA", "Test/DustB"}));

  // Drops the objects made by the draws, so that the sizes checked below count just those that
  // Pool makes.
  pool->poolObjectList.clear();
  pool->Pool({1, 0}, -1);
  ASSERT_EQ(pool->poolObjectList.size(), 1u);
  engine::GameObject* dust = pool->poolObjectList[0].Object();
  // The dust lies 0.2 from the given point, on the side opposite to the direction: with direction
  // -1, x goes from 1 to 1.2.
  EXPECT_FLOAT_EQ(dust->transform()->position().x, 1.2f);
  a.world.Advance(0.2f);
  EXPECT_FALSE(dust->activeSelf());
  pool->Pool({0, 0}, 1);
  EXPECT_EQ(pool->poolObjectList.size(), 1u);  // the inactive one is reused
}

// With the developer setting on, X plays the arena's pooled explosion at the object that
// carries the developer component (the arena's camera carries one), sized by its horizontal
// scale; the pooled explosion animates and goes after its time.
TEST(OnTeste, TheDeveloperKeyPlaysTheArenasExplosionAtTheObject) {
  fightertest::Arena a;
  ExplosionEffect* pool = a.arena->_pool->_ExplosionEffect();
  OnTeste* onCamera = a.world.FindObjectOfType<OnTeste>();
  ASSERT_NE(onCamera, nullptr);
  // The camera's component would answer the same key and add a second explosion. It is found and
  // switched off before the tester gets its own, so the search cannot return the new one.
  onCamera->SetEnabled(false);
  engine::GameObject* o = a.world.CreateObject("Tester");
  o->transform()->SetPosition({3, 1, 0});
  // The scale differs from 1 and is negative in x, so the check for -2 shows that both size and
  // mirroring are carried over.
  o->transform()->SetLocalScale({-2, 2, 1});
  o->AddComponent<OnTeste>();
  auto& keys = a.world.Service<engine::Input>();
  // The release and the frame after it are part of the press; without them the key would still be
  // down and the next call would not be a new press.
  auto pressX = [&] {
    keys.InjectKeyDown(engine::KeyCode::X);
    a.Frames(1);
    keys.InjectKeyUp(engine::KeyCode::X);
    a.Frames(1);
  };
  // The setting is tried switched off first, while the pool is empty, so the single object found
  // later comes from the second press.
  a.world.Service<DeveloperSettings>().enabled = false;
  pressX();
  EXPECT_TRUE(pool->poolObjectList.empty());

  a.world.Service<DeveloperSettings>().enabled = true;
  pressX();
  ASSERT_EQ(pool->poolObjectList.size(), 1u);
  engine::GameObject* boom = pool->poolObjectList[0].Object();
  EXPECT_TRUE(boom->activeSelf());
  EXPECT_FLOAT_EQ(boom->transform()->position().x, 3);
  EXPECT_FLOAT_EQ(boom->transform()->position().y, 1);
  EXPECT_FLOAT_EQ(boom->transform()->localScale().x, -2);
  auto* animator = boom->GetComponent<engine::Animator>();
  ASSERT_NE(animator, nullptr);
  EXPECT_NE(animator->runtimeAnimatorController(), nullptr);
  a.world.Advance(0.5f);
  EXPECT_FALSE(boom->activeSelf());
  pressX();
  EXPECT_EQ(pool->poolObjectList.size(), 1u);  // taken again from the pool
  EXPECT_TRUE(boom->activeSelf());
}

}  // namespace

namespace {

TEST(EffectLists, TheSampleListsHoldEveryEffectTheFighterPlays) {
  fightertest::Arena a;
  EffectDatabase* database = a.arena->effectManager->_database.Get();
  for (int index : {0, 1, 3, 4, 5, 6, 7, 8}) {
    const EffectProperty* e = database->GetPlayerEffect(index);
    ASSERT_NE(e, nullptr) << index;
    // The animation name has to lead to a controller that can be loaded; an entry with a wrong
    // name would pass the null check above.
    EXPECT_NE(a.world.resources().Load<engine::AnimatorController>(e->animation), nullptr) << index;
  }
  EXPECT_NE(database->GetPlayerEffectById(CharacterAura::kDustEffect), nullptr);
  ASSERT_FALSE(database->networkEffect.empty());
  // The id of a network effect has to match its position in the list, as in the lists the queue
  // tests build.
  for (size_t i = 0; i < database->networkEffect.size(); ++i)
    EXPECT_EQ(database->networkEffect[i].id, int(i));
  EXPECT_NE(database->GetRandomHit(), nullptr);
  EXPECT_NE(database->GetRandomExplosion(), nullptr);
}

}  // namespace
