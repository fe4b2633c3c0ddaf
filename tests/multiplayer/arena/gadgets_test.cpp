// Pickups: what each gadget does to the fighter that takes it or to the wallet, taken once
// however often it is touched, and two players in a room who touch the same pickup: the room
// hears of one taker and the pickup goes once.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "characters/PlayerInfo.h"
#include "economy/money/Dinheiro.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/net/NetworkStream.h"
#include "engine/render/RichText.h"
#include "fighter/Player.h"
#include "fighter/PlayerComponent.h"
#include "fighter/combat/PlayerEnergize.h"
#include "fighter/combat/PlayerLife.h"
#include "fighter/setup/PlayerComponents.h"
#include "fighter/transformations/PlayerTransformation.h"
#include "multiplayer/arena/GadgetConfig.h"
#include "multiplayer/connection/HostSetting.h"
#include "multiplayer/hud/ArenaChat.h"
#include "tests/fighter/FighterFixture.h"
#include "tests/multiplayer/RoadClient.h"
#include "tools/gameserver/Gadgets.h"
#include "tools/gameserver/GameServer.h"
#include "tools/gameserver/Rooms.h"

namespace {

using fightertest::Arena;

// One local fighter in an arena with known money rewards. The tests make pickups through Pickup()
// and call GetGadget on them directly, or set one down where the fighter stands and let the frames
// find the touch.
class GadgetEffects : public ::testing::Test {
 protected:
  void SetUp() override {
    // Others is copied before it is changed, so the reward amounts reach this arena alone and the
    // object it held before stays as it was.
    auto others = std::make_shared<Others>(*a.statics->others);
    others->gadgetMoneyReward = {10, 20, 30};
    a.statics->others = others;
    // Set before the fighter is spawned. This 2 is the level at which the transformation test
    // expects no further form.
    a.statics->playerAttributes->PlayerProperties.selectedCharacterTransformations = 2;
    player = a.Local(Arena::Spawn("Kael"))->GetComponent<Player>();
    a.Frames(2);
  }
  // Makes a pickup from its template, then hands it its id through OnNetworkInstantiate, as
  // network data. The touch test passes the fighter's own position; the other calls keep the
  // default place and take the pickup by hand.
  GadgetConfig* Pickup(int id, engine::Vector3 at = {20, 5, 0}) {
    engine::GameObject* o = nullptr;
    {
      engine::World::BuildScope scope(a.world);
      o = a.world.templates().Instantiate(GadgetConfig::kTemplate, at, {});
    }
    auto* gadget = o->GetComponent<GadgetConfig>();
    const engine::NetValues data = {int32_t(id)};
    engine::NetReader reader(data, "test pickup");
    gadget->OnNetworkInstantiate(reader, {});
    return gadget;
  }
  int Money(DinheiroType type) {
    return a.statics->dinheiroManager->GetDinheiro(type)->dinheiroValue;
  }
  PlayerComponents& Components() { return *player->_components; }
  PlayerLife& Life() { return *Components()._component->_life; }

  Arena a;
  Player* player = nullptr;
};

// Takes seven pickups in a row with nothing reset in between, so each row holds running totals and
// not the gain of its own id. Ids 4, 5 and 6 pay the three rewards from SetUp in order: 10 yellow,
// 20 red, 30 blue. Ids 9 and -1 must leave the totals as they were.
TEST_F(GadgetEffects, EachIdActsOnTheFighterOrTheWallet) {
  // Life and energy are lowered first, as a gain on a full gauge would not show. With id 2 energy
  // then goes from 0 to 5.
  Life().DoDamage(0.5f, 0);
  player->_energize->IncreaseEnergy(-100);
  // The rows are gains on top of these opening balances, so the test does not depend on what the
  // wallet starts with.
  const int yellow = Money(DinheiroType::Amarelo), red = Money(DinheiroType::Vermelho),
            blue = Money(DinheiroType::Azul);
  struct Case {
    int id;
    float life, energy;
    int yellow, red, blue;
  } cases[] = {{0, 0.8f, 0, 0, 0, 0},    {2, 0.8f, 5, 0, 0, 0},    {4, 0.8f, 5, 10, 0, 0},
               {5, 0.8f, 5, 10, 20, 0},  {6, 0.8f, 5, 10, 20, 30}, {9, 0.8f, 5, 10, 20, 30},
               {-1, 0.8f, 5, 10, 20, 30}};
  for (const Case& c : cases) {
    GadgetConfig* gadget = Pickup(c.id);
    gadget->GetGadget(Components());
    a.Frames(1);
    EXPECT_NEAR(Life().GetLife(), c.life, 1e-4) << c.id;
    EXPECT_NEAR(player->Energy(), c.energy, 1e-4) << c.id;
    EXPECT_EQ(Money(DinheiroType::Amarelo), yellow + c.yellow) << c.id;
    EXPECT_EQ(Money(DinheiroType::Vermelho), red + c.red) << c.id;
    EXPECT_EQ(Money(DinheiroType::Azul), blue + c.blue) << c.id;
  }
  // Saved at once, under the wallet's own key.
  Dinheiro* wallet = a.statics->dinheiroManager->GetDinheiro(DinheiroType::Azul);
  EXPECT_EQ(a.world.prefs().GetInt(wallet->saveName), blue + 30);
}

TEST_F(GadgetEffects, ATouchTakesThePickupOnceAndItGoes) {
  const int yellow = Money(DinheiroType::Amarelo), red = Money(DinheiroType::Vermelho);
  // The Ref reads false once its object is destroyed, so it can still be asked after the frames,
  // when a raw pointer would dangle.
  engine::Ref<engine::GameObject> touched(Pickup(4, player->transform()->position())->gameObject());
  a.Frames(2);
  EXPECT_FALSE(touched);
  EXPECT_EQ(Money(DinheiroType::Amarelo), yellow + 10);

  // A second touch before the pickup has gone takes nothing.
  GadgetConfig* twice = Pickup(5);
  // Both calls come in the same frame, while the object still exists. Afterwards red must have
  // grown by 20, not 40.
  twice->GetGadget(Components());
  twice->GetGadget(Components());
  EXPECT_EQ(twice->gameObject()->layer(), GadgetConfig::kTakenLayer);
  a.Frames(1);
  EXPECT_EQ(Money(DinheiroType::Vermelho), red + 20);
}

// Id 1 needs the ST gauge at 10 and a level below 2. The second row misses only the gauge (9) and
// the third only the level (2), so each condition is tested by itself.
TEST_F(GadgetEffects, TheTransformationGadgetNeedsAFullGaugeAndAFormLeft) {
  PlayerTransformation& form = *player->_transformation;
  struct Case {
    const char* what;
    float st;
    int level;
    bool transforms;
  } cases[] = {{"full gauge", 10, 0, true},
               {"gauge below 10", 9, 0, false},
               {"at the highest form", 10, 2, false}};
  for (const Case& c : cases) {
    // Cleared for every row, because the first row leaves it true and the later ones would read
    // that old value.
    player->onTransformation = false;
    // Drained first, so that c.st is the whole gauge whatever the row before left in it.
    player->_energize->IncreaseST(-100);
    player->_energize->IncreaseST(c.st);
    form.currentTransformation = c.level;
    Pickup(1)->GetGadget(Components());
    // Read before the next frame runs: GetGadget itself has to set the flag.
    EXPECT_EQ(player->onTransformation, c.transforms) << c.what;
    a.Frames(1);
  }
}

}  // namespace

namespace roadtest {
namespace {

class GadgetRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server.Start());
    // The setting needs the port of the running server, so it follows Start(), and it is in place
    // before the clients are made.
    setenv(kGameServerSetting, ("127.0.0.1:" + std::to_string(server.port())).c_str(), 1);
    kael = std::make_unique<RoadClient>("Kael");
    mira = std::make_unique<RoadClient>("Mira");
  }
  void TearDown() override {
    mira.reset();
    kael.reset();
    unsetenv(kGameServerSetting);
  }
  bool Pump(const std::function<bool()>& done) {
    return PumpUntil(server, {kael.get(), mira.get()}, done);
  }
  // Counts the chat messages that contain the text. Markup is stripped first, so tags inside a
  // line cannot break the match.
  int Lines(RoadClient& c, const std::string& text) {
    int n = 0;
    for (const std::string& line : c.Arena()->arenaChat->messageList)
      n += engine::PlainText(line).find(text) != std::string::npos;
    return n;
  }
  std::vector<GadgetConfig*> Pickups(RoadClient& c) {
    return c.Do([&] { return c.world().FindObjectsOfType<GadgetConfig>(); });
  }
  // StaticComponents::instance is static, so it is read inside Do to get this client's wallet and
  // not the other's.
  int Yellow(RoadClient& c) {
    return c.Do([] {
      return StaticComponents::instance->dinheiroManager->GetDinheiro(DinheiroType::Amarelo)
          ->dinheiroValue;
    });
  }

  // Declared before rooms and gadgets because both are built on it; members are destroyed in
  // reverse, so it also outlives them.
  gameserver::GameServer server;
  gameserver::Rooms rooms{server};
  gameserver::Gadgets gadgets{server, rooms, {0}};
  std::unique_ptr<RoadClient> kael, mira;
};

TEST_F(GadgetRoad, APickupTouchedByTwoPlayersIsAnnouncedOnceAndDestroyedOnce) {
  for (RoadClient* c : {kael.get(), mira.get()})
    EnterRoom(server, {kael.get(), mira.get()}, *c, "Kael's Plains");
  ASSERT_TRUE(Pump([&] { return kael->Local() && mira->Local() && kael->Copies().size() == 1; }));

  ASSERT_NE(gadgets.Place(1, 4), 0);
  ASSERT_TRUE(Pump([&] { return Pickups(*kael).size() == 1 && Pickups(*mira).size() == 1; }));
  EXPECT_EQ(Lines(*kael, "Gadget Spawned"), 1);
  EXPECT_EQ(Lines(*mira, "Gadget Spawned"), 1);
  const int kaelYellow = Yellow(*kael), miraYellow = Yellow(*mira);

  // Both fighters step onto it before the server hears either.
  for (RoadClient* c : {kael.get(), mira.get()}) {
    c->Do([&] {
      const engine::Vector3 at =
          c->world().FindObjectOfType<GadgetConfig>()->transform()->position();
      c->Local()->transform()->SetPosition(at);
    });
    // Only this client is stepped and the server is not polled, so the first touch is still
    // unheard when the second fighter makes its own. Each client must drop the pickup from its
    // world without waiting for an answer.
    for (int i = 0; i < 5; ++i) c->Step(nettest::kFrame);
    EXPECT_TRUE(Pickups(*c).empty()) << c->name();
  }
  ASSERT_TRUE(
      Pump([&] { return Lines(*kael, "Owned Gadget") == 1 && Lines(*mira, "Owned Gadget") == 1; }));
  for (int i = 0; i < 30; ++i) {  // nothing more comes
    server.Poll(0);
    kael->Step(nettest::kFrame);
    mira->Step(nettest::kFrame);
  }
  // Two touches, but the server counts one taker.
  EXPECT_EQ(gadgets.Taken(), 1);
  EXPECT_TRUE(gadgets.PickupsIn(1).empty());
  EXPECT_EQ(Lines(*kael, "Owned Gadget"), 1);
  EXPECT_EQ(Lines(*mira, "Owned Gadget"), 1);
  // The money is the clients' own: each toucher paid itself (the server does not gate it).
  EXPECT_EQ(Yellow(*kael), kaelYellow + 50);
  EXPECT_EQ(Yellow(*mira), miraYellow + 50);
}

}  // namespace
}  // namespace roadtest
