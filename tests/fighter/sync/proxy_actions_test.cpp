// A remote copy replays its owner's calls: handlers, the checks on them and the copy's reset.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/net/NetworkStream.h"
#include "engine/net/NetworkView.h"
#include "fighter/PlayerTransformController.h"
#include "fighter/Proxy.h"
#include "fighter/combat/PlayerLife.h"
#include "fighter/look/AnimationController.h"
#include "fighter/look/CharacterAura.h"
#include "fighter/setup/PlayerComponents.h"
#include "fighter/sync/ProxyActionManager.h"
#include "fighter/sync/SmoothTransform.h"
#include "tests/engine/net/Pump.h"
#include "tests/fighter/FighterFixture.h"

namespace {

using engine::NetValues;

class ProxyActions : public ::testing::Test {
 protected:
  fightertest::Arena a;
  engine::GameObject* copy = a.Remote();
  engine::NetworkView* view = copy->GetComponent<engine::NetworkView>();
  ProxyActionManager* actions = copy->GetComponent<ProxyActionManager>();
  Proxy* proxy = copy->GetComponent<Proxy>();
  // The copy's owner id is 0 here (no server gave it one); 5 is someone else.
  void Call(const std::string& name, NetValues args, int sender = 0) {
    view->ReceiveCall(name, args, engine::MessageInfo{0, sender, view});
  }
};

TEST_F(ProxyActions, HandlersReplayTheOwnersActionsOnly) {
  Call("OnSyncAnimation", {std::string("R")});
  EXPECT_EQ(actions->currentAnimation, "R");
  EXPECT_EQ(copy->GetComponent<AnimationController>()->currentAnimation, "R");
  Call("OnSyncAnimation", {std::string("D")}, 5);  // not from the owner
  EXPECT_EQ(actions->currentAnimation, "R");
  Call("OnSyncAnimation", {std::string(200, 'x')});  // no trigger is that long
  EXPECT_EQ(actions->currentAnimation, "R");
}

TEST_F(ProxyActions, ArgumentsAreCheckedBeforeTheyAreUsed) {
  auto* life = copy->GetComponent<PlayerLife>();
  auto* facing = copy->GetComponent<PlayerTransformController>();
  struct Case {
    const char* name;
    NetValues args;
    float life, facing;
  } cases[] = {
      {"UpdateLifeCallback", {0.25f}, 0.25f, 1},
      {"UpdateLifeCallback", {7.f}, 1, 1},
      {"UpdateLifeCallback", {-2.f}, 0, 1},
      {"UpdateLifeCallback", {std::nanf("")}, 0, 1},
      {"UpdateTransformScaleCallback", {-0.3f}, 0, -1},
      {"UpdateTransformScaleCallback", {40.f}, 0, 1},
      {"UpdateTransformScaleCallback", {std::nanf("")}, 0, 1},
  };
  for (const Case& c : cases) {
    Call(c.name, c.args);
    EXPECT_FLOAT_EQ(life->GetLife(), c.life) << c.name;
    EXPECT_FLOAT_EQ(facing->Direction(), c.facing) << c.name;
  }
  auto* components = copy->GetComponent<PlayerComponents>();
  const float damage = components->attributesTotal.totalDamage;
  nettest::LogCapture log;
  for (NetValues args :
       {NetValues{int32_t(9), 2.f}, NetValues{int32_t(0), 0.f}, NetValues{int32_t(0), 1e9f}})
    Call("UpdateAttributeCallback", args);
  EXPECT_FLOAT_EQ(components->attributesTotal.totalDamage, damage);
  Call("UpdateAttributeCallback", {int32_t(0), 1.2f});  // a technique's factor
  EXPECT_FLOAT_EQ(components->attributesTotal.totalDamage, damage * 1.2f);
  // A flood of factors stops at the strongest technique, ability and item of the data at once.
  const float gain = PlayerComponents::MaxCopyGain(AttributeType::power);
  EXPECT_GE(gain, 1.5f);
  EXPECT_LE(gain, 2.f);
  for (int i = 0; i < 30; ++i) Call("UpdateAttributeCallback", {int32_t(0), 100.f});
  EXPECT_FLOAT_EQ(components->attributesTotal.totalDamage, damage * gain);
  Call("OnSyncTechnique", {int32_t(1)});  // this skin has no specials
  EXPECT_TRUE(log.Contains("no special in that slot"));
}

// Positions from the network stay within the map (camera limits ±12 here) and a margin:
// teleports and samples beyond them leave the copy where it is.
TEST_F(ProxyActions, PositionsPastTheArenaNeverMoveTheCopy) {
  using engine::Vector2;
  using engine::Vector3;
  Call("TeleportToPos", {Vector2{2, 1}});
  const Vector3 at = copy->transform()->position();
  ASSERT_FLOAT_EQ(at.x, 2);
  for (auto [name, args] : std::initializer_list<std::pair<const char*, NetValues>>{
           {"TeleportToPos", {Vector2{3.4e38f, 3.4e38f}}},
           {"TeleportToPos", {Vector2{200, 1}}},
           {"TeleportCallback", {Vector3{1e30f, 1e30f, 0}, std::string("x")}},
           {"TeleportCallback", {Vector3{0, -500, 0}, std::string("x")}}}) {
    Call(name, args);
    EXPECT_EQ(copy->transform()->position(), at) << name;
  }
  auto* sync = copy->GetComponent<SmoothTransform>();
  sync->UpdateState({1e4f, 1, 0}, {}, 0);
  EXPECT_EQ(copy->transform()->position(), at) << "a sample past the arena";
  engine::NetworkStream sample(NetValues{Vector3{3, 1, 0}, Vector3{}}, "test sample");
  sync->OnSerializeNetworkView(sample, engine::MessageInfo{0, 5, view});
  EXPECT_EQ(copy->transform()->position(), at) << "a sample of someone else's";
}

TEST_F(ProxyActions, AMeleeStrikeReArmsTheHitBoxUntilItIsWithdrawn) {
  int shown = 0;
  struct Counter : engine::Component {
    int* shown;
    void OnEnable() override { ++*shown; }
  };
  proxy->damageObj->AddComponent<Counter>()->shown = &shown;
  Call("OnEnableMelee", {true, std::string("CO1")});
  Call("OnEnableMelee", {true, std::string("CO2")});
  EXPECT_EQ(shown, 2);  // hidden in between, so the strike enters the trigger anew
  EXPECT_TRUE(proxy->damageObj->activeSelf());
  EXPECT_TRUE(actions->OnCombat());
  EXPECT_EQ(actions->MeleeHash(), "CO2");
  Call("OnSyncAnimation", {std::string("R")});
  EXPECT_TRUE(actions->OnCombat());  // the melee is the strike, not the animation's name
  Call("OnDisableMelee", {true});
  EXPECT_FALSE(actions->OnCombat());
  EXPECT_FALSE(proxy->damageObj->activeSelf());
  Call("OnSyncAnimation", {std::string("DECOY")});
  EXPECT_FALSE(actions->OnCombat());
}

TEST_F(ProxyActions, TheAuraPlaysEnergyAndAResetSwitchesItOffOnce) {
  Call("OnRequestEnableAura", {true});
  EXPECT_EQ(actions->currentAnimation, "E");
  EXPECT_TRUE(actions->AuraEnabled);
  EXPECT_TRUE(copy->GetComponent<CharacterAura>()->AuraEnabled);
  Call("OnSyncAnimation", {std::string("R")});
  Call("OnRequestEnableAura", {false});
  EXPECT_EQ(actions->currentAnimation, "R");
  Call("OnRequestEnableAura", {true});
  Call("OnEnableMelee", {true, std::string("CO1")});

  Call("OnDeath", {true});
  EXPECT_TRUE(actions->IsDead);
  EXPECT_TRUE(actions->IsReseted);
  EXPECT_FALSE(actions->AuraEnabled);
  EXPECT_FALSE(actions->OnCombat());
  Call("OnEnableMelee", {true, std::string("CO2")});
  EXPECT_FALSE(proxy->damageObj->activeSelf()) << "a dead copy's hit box stays withdrawn";
  EXPECT_FALSE(actions->OnCombat());
  a.world.Advance(0.3f);
  EXPECT_EQ(copy->layer(), FighterLayer::kDead);
  actions->EnableAura(true);
  actions->ResetInstance();  // as the copy's destruction does: a reset copy stays as it is
  EXPECT_TRUE(actions->AuraEnabled);
}

}  // namespace
