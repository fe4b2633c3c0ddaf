// Two clients meet on the game server stand-in: each has its own fighter and a copy of the
// other's; what one fighter does is replayed on its copy on the other client.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "data/Techniques.h"
#include "engine/input/Input.h"
#include "fighter/MainDatabase.h"
#include "fighter/PlayerTransformController.h"
#include "fighter/combat/ComboUIManager.h"
#include "fighter/combat/PlayerCombat.h"
#include "fighter/combat/PlayerEnergize.h"
#include "fighter/combat/PlayerLife.h"
#include "fighter/look/CharacterAura.h"
#include "fighter/look/PlayerCamera.h"
#include "fighter/movement/PlayerInput.h"
#include "fighter/setup/PlayerComponents.h"
#include "fighter/sync/ProxyActionManager.h"
#include "fighter/sync/RPCS.h"
#include "fighter/techniques/PlayerTechnique.h"
#include "fighter/transformations/PlayerTransformation.h"
#include "multiplayer/arena/ArenaComponents.h"
#include "tests/fighter/DuelFixture.h"
#include "tests/fighter/TwoClients.h"
#include "tools/gameserver/FighterCalls.h"
#include "tools/gameserver/Rooms.h"

namespace {

using engine::NetType;
using engine::NetValue;
using engine::NetValues;
using fightertest::Client;

// Runs a game server and two full clients in one process and checks that what a fighter does on
// its own client shows on its copy on the other. SetUp gives both clients the same specials,
// connects them, has the server spawn a fighter for each and waits until both sides see two
// fighters. A test then acts on the owner's side and pumps server and clients together until the
// other side shows the result, since nothing crosses over without pumping. Hits are decided on the
// victim's client, which broadcasts the life and reports the death.
class TwoClients : public ::testing::Test {
 protected:
  void SetUp() override {
    // Every form carries one fast shot in its first slot and, in its second, a special whose
    // object it carries on its body for 10 s, touching nothing.
    auto shot = fightertest::Shot(SpecialDamageType::Bullet, 20, 12);
    // Two seconds bound a shot that misses, so it does not fly on through the rest of a test.
    shot->destroySettings = {true, 2, false};
    auto carried = fightertest::Shot(SpecialDamageType::Bullet, 1);
    carried->settings.setChild = true;
    carried->collider.triggerOff = true;
    carried->destroySettings = {true, 10, false};
    // Both clients need the same lists before the fighters spawn: a slot number has to mean the
    // same special for the owner and for its copy.
    for (Client* c : {a.get(), b.get()})
      for (CharacterAlternatives& alternative :
           c->arena().configuration->gameCharacterList[0].characterTree[0].characterAlternatives)
        for (Character& form : alternative.character)
          for (CharacterArt& art : form.characterArt)
            art.specialList = {fightertest::Slot(shot, 3, 0.1f),
                               fightertest::Slot(carried, 3, 0.1f)};
    // The server must be up first, as the clients connect to the port it reports.
    ASSERT_TRUE(server.Start());
    for (Client* c : {a.get(), b.get()}) {
      ASSERT_TRUE(c->Connect(server.port()));
      // An open connection is not enough: the player id is still 0 until the server has given one,
      // and Spawn uses it as the owner.
      ASSERT_TRUE(Pump([c] { return c->net().isConnected() && c->net().playerId() != 0; }));
    }
    // Half a unit above the ground and six units apart, so both fall first and neither starts
    // within reach of the other.
    Spawn(*a, {-3, 0.5f, 0});
    Spawn(*b, {3, 0.5f, 0});
    ASSERT_TRUE(Pump([this] { return Ready(*a) && Ready(*b); }))
        << "each client sees its own fighter and a copy of the other";
    fightertest::PumpFor(server, *a, *b, 1);  // both land
  }
  // Requires exactly one copy, and both fighters initialised, because the tests use their
  // components without further checks.
  static bool Ready(Client& c) {
    Player* local = c.Local();
    auto copies = c.Copies();
    return local && local->Initialized && copies.size() == 1 && copies[0]->Initialized;
  }
  void Spawn(Client& owner, engine::Vector3 at) {
    FighterSpawnData d = fightertest::Arena::Spawn(owner.name());
    // The owner's id goes into the fighter's own data as well as into the server's spawn order
    // below; the two must agree for the owner's calls to be accepted.
    d.ownerId = owner.net().playerId();
    gameserver::Spawn s;
    s.owner = owner.net().playerId();
    // The owner's client builds the playable fighter from one template, and the other client
    // builds the copy from the second.
    s.ownerTemplate = kPlayerTemplate;
    s.remoteTemplate = kProxyTemplate;
    s.position = at;
    s.initialData = d.ToValues();
    // The id is kept so that a test can have the server destroy this fighter later.
    fighterView[owner.name()] = server.Instantiate(s);
    ASSERT_NE(fighterView[owner.name()], 0);
  }
  // Gives false when the condition does not come true in time, so callers assert the result
  // instead of going on with a half-finished exchange.
  bool Pump(const std::function<bool()>& done) {
    return fightertest::PumpUntil(server, *a, *b, done);
  }
  void For(float seconds) { fightertest::PumpFor(server, *a, *b, seconds); }
  // Compares positions from two separate worlds, which works because both use the same map
  // coordinates. Both fighters must exist.
  float Gap() {
    return engine::Vector3::Distance(a->Local()->transform()->position(),
                                     b->CopyOf("Kael")->transform()->position());
  }
  // A key stays down until the matching release, so holding a direction takes one call.
  void Key(Client& c, engine::KeyCode key, bool down) {
    auto& input = c.world().Service<engine::Input>();
    down ? input.InjectKeyDown(key) : input.InjectKeyUp(key);
  }

  // Declared before the rooms and the clients on purpose: members are destroyed in reverse, so the
  // clients and the rooms that refer to the server go first.
  gameserver::GameServer server{[] {
    gameserver::GameServerOptions o;
    o.maxPlayers = 4;
    o.fightClockStep = fightertest::kFrame;  // one poll a frame
    return o;
  }()};
  gameserver::Rooms rooms{server};
  std::unique_ptr<Client> a = std::make_unique<Client>("Kael");
  std::unique_ptr<Client> b = std::make_unique<Client>("Mira");
  std::map<std::string, int> fighterView;  // by owner
};

TEST_F(TwoClients, WalkingAndJumpingAreReplayedOnTheCopyWithinABoundedError) {
  EXPECT_LT(Gap(), 0.05f);
  const float startX = a->Local()->transform()->position().x;
  float worst = 0;
  Key(*a, engine::KeyCode::D, true);
  // Measured after every frame, so a short peak in the lag is not missed.
  for (int i = 0; i < 60; ++i) {
    For(1.f / 60);
    worst = std::max(worst, Gap());
  }
  // Kept apart before the jump, as walking has the tighter limit. Close to its target the copy
  // moves at 4.6 times the distance, so at 4 units per second it settles about 4 / 4.6 = 0.87
  // behind, and the network's delay adds to that.
  const float walking = worst;
  // The direction is still held, so this is a running jump; one frame of the key is enough to
  // start it.
  Key(*a, engine::KeyCode::Space, true);
  For(1.f / 60);
  Key(*a, engine::KeyCode::Space, false);
  for (int i = 0; i < 60; ++i) {
    For(1.f / 60);
    worst = std::max(worst, Gap());
  }
  Key(*a, engine::KeyCode::D, false);
  // Without real movement the limits on the gap would hold for a fighter that stood still.
  EXPECT_GT(a->Local()->transform()->position().x, startX + 3);
  // The copy glides at 4.6 units per second and slows within a unit of its target, so at
  // walking speed (4) it trails by about a unit; a jump outruns it for a moment.
  EXPECT_LT(walking, 1.2f);
  EXPECT_LT(worst, 1.6f);
  // Near the target the gap shrinks by a factor of about e^(-4.6 * 1.5), or 0.001, in this time,
  // far more than the 0.05 asks for.
  For(1.5f);
  EXPECT_LT(Gap(), 0.05f) << "and catches up once it stops";
  ProxyActionManager* copy = b->CopyOf("Kael")->GetComponent<ProxyActionManager>();
  EXPECT_EQ(copy->currentAnimation, "I");  // walked, jumped, landed and stood
  EXPECT_FLOAT_EQ(b->CopyOf("Kael")->TransformController()->Direction(), 1);
}

TEST_F(TwoClients, AuraAndMeleeStrikesReachTheCopy) {
  Player* kael = a->Local();
  kael->Aura()->EnableAura(true);
  // Sent after the aura, so once the strike shows on the copy the aura has arrived as well and
  // needs no wait of its own.
  kael->RPCs()->EnableMelee(true, "CO1");
  ProxyActionManager* copy = b->CopyOf("Kael")->GetComponent<ProxyActionManager>();
  ASSERT_TRUE(Pump([copy] { return copy->OnCombat(); }));
  EXPECT_TRUE(copy->AuraEnabled);
  // The aura's animation stays current during the strike, because a strike is kept apart from the
  // animation's name.
  EXPECT_EQ(copy->currentAnimation, "E");
  EXPECT_TRUE(b->CopyOf("Kael")->damageObj->activeSelf());
  EXPECT_EQ(copy->MeleeHash(), "CO1");
  kael->RPCs()->DisableMelee();
  ASSERT_TRUE(Pump([copy] { return !copy->OnCombat(); }));
  EXPECT_FALSE(b->CopyOf("Kael")->damageObj->activeSelf());
}

TEST_F(TwoClients, EveryCallReachesAHandlerAndTeleportAnswersEveryCopy) {
  engine::NetworkView* view = a->Local()->GetComponent<engine::NetworkView>();
  // Starts before the first call, as the checks at the end look for complaints logged anywhere
  // along the way.
  nettest::LogCapture log;
  // Paired by index with the names below: the entry {0.5f}, for example, is the life sent with
  // UpdateLife. Adding a call means adding to both lists at the same place.
  const NetValues args[] = {{std::string("R")},
                            {true},
                            {true},
                            {false},
                            {true, std::string("CO1")},
                            {true},
                            {int32_t(1)},
                            {int32_t(0)},
                            {int32_t(5)},
                            {int32_t(5), false},
                            {false},
                            {engine::Vector2{0, 1}},
                            {int32_t(0)},
                            {int32_t(0)},
                            {int32_t(0), 1.5f},
                            {int32_t(1), int32_t(0)},
                            {int32_t(1), int32_t(0), int32_t(1), 1.f},
                            {0.5f},
                            {-1.f},
                            {engine::Vector2{1, 1}},
                            {int32_t(1), false, false},
                            {1.f}};
  const char* sent[] = {"SyncAnimation",
                        "Death",
                        "TeleportEffect",
                        "EnableAura",
                        "EnableMelee",
                        "DisableMelee",
                        "SynTechnique",
                        "CancelTechnique",
                        "DoTechnique",
                        "DoBufferedTechnique",
                        "DashEffect",
                        "DoCombatEffect",
                        "DoPlayerEffect",
                        "EffectServer",
                        "UpdateAttribute",
                        "UpdateTransformation",
                        "UTWCA",
                        "UpdateLife",
                        "UpdateTransformScale",
                        "TeleportToPosition",
                        "SendArtAbility",
                        "UpdateScaleX"};
  // Catches a list that grew alone; a swapped pair of equal length gets through here and shows up
  // in the log as wrong argument types, if the types differ.
  static_assert(std::size(sent) == std::size(args));
  for (size_t i = 0; i < std::size(sent); ++i) {
    // The name must be known to the server's table of calls before it is sent, or a missing relay
    // would look like a client's fault.
    ASSERT_NE(gameserver::FindFighterCall(sent[i]), nullptr) << sent[i];
    EXPECT_TRUE(view->RPC(sent[i], args[i])) << sent[i];
  }
  Player* kael = a->Local();
  kael->RPCs()->Teleport();
  Proxy* copy = b->CopyOf("Kael");
  // 0.5 is exact in binary, so the plain comparison is sound. Four more calls and the teleport
  // follow UpdateLife, hence the extra half second after this wait.
  ASSERT_TRUE(Pump([copy] { return copy->Life()->GetLife() == 0.5f; }));
  For(0.5f);
  EXPECT_FALSE(log.Contains("no handler for the call")) << "every relayed name has a handler";
  EXPECT_FALSE(log.Contains("' takes ")) << "and the argument types the client sends";
  EXPECT_FALSE(log.Contains("a fighter does not send"));
  EXPECT_FALSE(kael->RPCs()->useTeleport) << "the sender's own copy got the answer";
  // The stand-in sends a teleport beside the other fighter.
  EXPECT_NEAR(kael->transform()->position().x, b->Local()->transform()->position().x + 1.5f, 0.3f);
  EXPECT_FALSE(log.Contains("fighter call 'OnSyncAnimation'"));
  // The transformation calls were carried out on the copy, not merely accepted.
  EXPECT_EQ(copy->GetComponent<PlayerComponents>()->currentCharacter->uniqueId, "kael_flare");
}

TEST_F(TwoClients, ACallTheServerDoesNotAttributeToTheOwnerIsRefused) {
  Proxy* copy = b->CopyOf("Kael");
  const int view = copy->GetComponent<engine::NetworkView>()->viewId();
  nettest::LogCapture log;
  // Names Mira as the sender of a call on Kael's fighter, which her client has to refuse. The
  // second call differs in sender and animation and must pass.
  server.CallOnClient(b->net().playerId(), view, "OnSyncAnimation", {std::string("D")},
                      b->net().playerId());
  server.CallOnClient(b->net().playerId(), view, "OnSyncAnimation", {std::string("T")},
                      a->net().playerId());
  ProxyActionManager* actions = copy->GetComponent<ProxyActionManager>();
  // Waiting for the later call means the earlier one has been dealt with. The animation would end
  // as T either way, so the log is what proves the refusal.
  ASSERT_TRUE(Pump([actions] { return actions->currentAnimation == "T"; }));
  EXPECT_TRUE(log.Contains("not from the fighter's owner"));
}

// Mira's life as Kael's client shows it on her copy.
float CopyLife(Client& viewer, const char* owner) {
  return viewer.CopyOf(owner)->Life()->GetLife();
}

TEST_F(TwoClients, ASpecialHitsOnTheVictimsClientWhichBroadcastsTheLifeAndReportsTheDeathLater) {
  Player* kael = a->Local();
  Player* mira = b->Local();
  // Waits for the previous special to end before pressing again, and refills the energy so that
  // the second shot does not fail for want of it.
  auto fire = [&] {
    ASSERT_TRUE(Pump([kael] { return !kael->onSpecial; }));
    kael->_energize->IncreaseEnergy(10);
    kael->_input->Special(1);
    ASSERT_TRUE(kael->onSpecial);
  };
  fire();
  ASSERT_TRUE(Pump([mira] { return mira->Life()->life < 1; })) << "hit on Mira's own client";
  // The life is sent in hundredths, so 0.746 on Mira's client would show as 0.75 on Kael's, and
  // the raw value would not match.
  const float shown = std::round(mira->Life()->life * 100) / 100;
  ASSERT_TRUE(Pump([&] { return CopyLife(*a, "Mira") == shown; })) << "broadcast, rounded";
  // A hit that leaves her alive must not be reported.
  EXPECT_TRUE(rooms.DeathReports().empty());

  fire();
  ASSERT_TRUE(Pump([mira] { return mira->isDead; }));
  // Both times are read from Mira's world, so their difference does not depend on how the clients'
  // clocks compare.
  const double died = b->world().time().time;
  Proxy* copy = a->CopyOf("Mira");
  // The copy is told of the death well before the report, which follows about a second after it.
  ASSERT_TRUE(Pump([copy] { return copy->gameObject()->layer() == FighterLayer::kDead; }))
      << "the copies were told";
  EXPECT_FLOAT_EQ(CopyLife(*a, "Mira"), 0);
  ASSERT_TRUE(Pump([this] { return !rooms.DeathReports().empty(); }));
  const double reported = b->world().time().time;
  EXPECT_NEAR(reported - died, 1, 0.1);
  EXPECT_EQ(rooms.DeathReports()[0].player, b->net().playerId());
  EXPECT_EQ(rooms.DeathReports()[0].killer, a->net().playerId());
  // Another second gives a repeated report the chance to arrive and be counted.
  For(1);
  EXPECT_EQ(rooms.DeathReports().size(), 1u) << "one death, one report";
}

TEST_F(TwoClients, AMeleeComboHitsOnTheVictimsClientThroughTheCopysHitBox) {
  Player* kael = a->Local();
  Player* mira = b->Local();
  const engine::Vector3 at = mira->transform()->position();
  // Puts Kael within striking distance on his own client only; Mira's client still shows his copy
  // further away.
  kael->transform()->SetPosition({at.x - 0.35f, at.y, 0});
  // The strike is judged by the copy's hit box on Mira's client, so punches before the copy has
  // glided into place would miss.
  ASSERT_TRUE(Pump([&] {  // Kael's copy on Mira's client comes close
    return std::abs(b->CopyOf("Kael")->transform()->position().x - (at.x - 0.35f)) < 0.02f;
  }));
  // At most 30 presses over 3 s, stopping once she has lost a fifth of her life, so a combo that
  // never lands fails the test instead of hanging it.
  for (int i = 0; i < 30 && mira->Life()->life > 0.8f; ++i) {
    kael->_input->Combat();
    For(0.1f);
  }
  EXPECT_LT(mira->Life()->life, 0.8f) << "several steps landed";
  // Read on the attacker's client: the combo shown to Kael has to count more than one hit.
  EXPECT_GT(a->arena().arena->_comboUI->count, 1);
  ASSERT_TRUE(Pump([&] { return CopyLife(*a, "Mira") < 0.8f; }));
  ASSERT_TRUE(Pump([kael] { return !kael->onCombat; }));
  ProxyActionManager* kaelOnB = b->CopyOf("Kael")->GetComponent<ProxyActionManager>();
  ASSERT_TRUE(Pump([kaelOnB] { return !kaelOnB->OnCombat(); })) << "the hit box is withdrawn";
}

TEST_F(TwoClients, ALifeDrainThatEmptiesTheLifeIsASelfKill) {
  Player* mira = b->Local();
  // Drains a step per frame until she dies; with no other fighter involved, the report has to name
  // her as her own killer.
  while (!mira->isDead) {
    mira->Life()->SmoothDecreaseLife(-5);
    For(fightertest::kFrame);
  }
  ASSERT_TRUE(Pump([this] { return !rooms.DeathReports().empty(); }));
  EXPECT_EQ(rooms.DeathReports()[0].killer, b->net().playerId());
}

TEST_F(TwoClients, ATechniqueAndATransformationAreReplayedOnTheCopies) {
  auto boost = std::make_shared<AttributeTechnique>();
  boost->id = 11;
  boost->type = TechniqueType::Attribute;
  boost->mp = 1;
  boost->canCancelTechnique = true;
  boost->attributeData = {{AttributeType::power, 1.1f}};
  // Each client has its own database, and both get the technique so that the fighter and its copy
  // work from the same data.
  for (Client* c : {a.get(), b.get()})
    c->arena().arena->MainDatabase->techniqueData.push_back(boost);
  Player* kael = a->Local();
  kael->Techniques()->Configure({boost});
  kael->_energize->IncreaseEnergy(10);
  PlayerComponents* copy = b->CopyOf("Kael")->GetComponent<PlayerComponents>();
  const float before = copy->attributesTotal.totalDamage;
  // The first press starts the technique and raises the copy's damage by the factor 1.1; the
  // second cancels it, which canCancelTechnique allows.
  kael->_input->UseTechnique();
  ASSERT_TRUE(Pump([&] { return copy->attributesTotal.totalDamage > before; }));
  kael->_input->UseTechnique();
  // An exact comparison: the damage has to return to the very value it had, not to one a rounding
  // error away.
  ASSERT_TRUE(Pump([&] { return copy->attributesTotal.totalDamage == before; })) << "cancelled";

  kael->_transformation->Transformation(false);
  ASSERT_TRUE(Pump([&] { return copy->currentCharacter->uniqueId == "kael_flare"; }));
  // The copy may change form before Kael's own transformation has run its course, so his form is
  // checked after it ends.
  ASSERT_TRUE(Pump([kael] { return !kael->onTransformation; }));
  EXPECT_EQ(kael->_components->currentCharacter->uniqueId, "kael_flare");
}

// The special objects a client's pool holds: every one still there, and how many are in use
// or still under some object.
struct PoolState {
  int gone = 0, inUse = 0, carried = 0, total = 0;
};
PoolState Pool(Client& c) {
  PoolState state;
  for (const auto& list : c.arena().arena->specialPooling->instantiatedList)
    for (const auto& entry : list.data) {
      // Counted before the null check, so the total includes destroyed entries. A single object
      // being carried gives total 1, inUse 1, carried 1 and gone 0.
      ++state.total;
      SpecialComponents* object = entry.Get();
      // A null entry is an object that was destroyed while the pool still listed it; there is
      // nothing further to read from it.
      if (!object) {
        ++state.gone;
        continue;
      }
      state.inUse += object->enable;
      state.carried += object->transform()->parent() != nullptr;
    }
  return state;
}

TEST_F(TwoClients, ACarriedSpecialGoesBackToThePoolWholeWhenItsFighterLeaves) {
  Player* kael = a->Local();
  kael->_energize->IncreaseEnergy(10);
  // Slot 2 touches nothing and lasts 10 s, so neither a contact nor its timer frees it before the
  // fighter leaves.
  kael->_input->Special(2);
  ASSERT_TRUE(Pump([this] { return Pool(*a).carried == 1 && Pool(*b).carried == 1; }))
      << "carried by Kael on his client and by his copy on Mira's";
  // Removes his own fighter on his client and the copy on Mira's, each with an object hanging on
  // its body that must be let go before the body is destroyed.
  server.DestroyObject(fighterView["Kael"]);  // he leaves
  ASSERT_TRUE(Pump([this] { return !a->Local() && !b->CopyOf("Kael"); }));
  For(0.2f);
  for (Client* c : {a.get(), b.get()}) {
    const PoolState state = Pool(*c);
    // Without an object in the pool, the three zeros below would prove nothing.
    EXPECT_GE(state.total, 1) << c->name();
    EXPECT_EQ(state.gone, 0) << c->name() << ": no pooled object went down with the fighter";
    EXPECT_EQ(state.inUse, 0) << c->name();
    EXPECT_EQ(state.carried, 0) << c->name();
  }
}

}  // namespace
