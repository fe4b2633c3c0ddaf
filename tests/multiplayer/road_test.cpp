// Two players meet: both connect from the main menu, join one room of the stand-in, spawn,
// see each other, one defeats the other, the kill feed and the team score say so on both, the
// respawn dialog brings the defeated fighter back, and leaving returns to the menu.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <utility>

#include "economy/LojaComponents.h"
#include "economy/money/Dinheiro.h"
#include "economy/money/Vip.h"
#include "economy/techniques/TechniqueSelection.h"
#include "economy/techniques/TechniqueStoreMenu.h"
#include "economy/upgrades/UpgradeAttributeButton.h"
#include "economy/upgrades/UpgradeAttributeButtonManager.h"
#include "economy/upgrades/UpgradeItemUI.h"
#include "economy/upgrades/UpgradeStoreController.h"
#include "economy/upgrades/Upgrades.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/Transform.h"
#include "engine/render/RichText.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "fighter/PlayerAttributes.h"
#include "fighter/combat/ComboUIManager.h"
#include "fighter/combat/DamageUtils.h"
#include "fighter/look/CameraManager.h"
#include "fighter/setup/PlayerComponents.h"
#include "fighter/techniques/PlayerTechnique.h"
#include "fighter/transformations/PlayerTransformation.h"
#include "multiplayer/arena/ArenaConfig.h"
#include "multiplayer/arena/DefeatController.h"
#include "multiplayer/arena/DefeatEnemyController.h"
#include "multiplayer/connection/HostSetting.h"
#include "multiplayer/hud/ArenaChat.h"
#include "multiplayer/hud/HUD.h"
#include "multiplayer/hud/PauseArena.h"
#include "multiplayer/lobby/RoomManager.h"
#include "social/Experience.h"
#include "social/MissionManager.h"
#include "social/RankingCharacter.h"
#include "tests/multiplayer/RoadClient.h"
#include "tools/gameserver/GameServer.h"
#include "tools/gameserver/Rooms.h"
#include "ui/MessageMenu.h"
#include "ui/SelectionMenu.h"

namespace roadtest {
namespace {

class RoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server.Start());
    setenv(kGameServerSetting, ("127.0.0.1:" + std::to_string(server.port())).c_str(), 1);
    a = std::make_unique<RoadClient>("Kael");
    b = std::make_unique<RoadClient>("Mira");
  }
  void TearDown() override {
    b.reset();
    a.reset();
    unsetenv(kGameServerSetting);
  }
  bool Pump(const std::function<bool()>& done) {
    return PumpUntil(server, {a.get(), b.get()}, done);
  }
  void Seconds(float s) {
    for (float t = 0; t < s; t += nettest::kFrame) {
      server.Poll(0);
      a->Step(nettest::kFrame);
      b->Step(nettest::kFrame);
    }
  }
  MessageMenu* Dialog(RoadClient& c) {
    DefeatController* d = c.Arena() ? c.Arena()->defeatController.Get() : nullptr;
    return d ? d->_message.Get() : nullptr;
  }
  bool DialogUsable(RoadClient& c) {
    MessageMenu* m = Dialog(c);
    return m && m->animationParams.canvasObject()->activeInHierarchy() &&
           m->_ui->confirmButton->interactable() &&
           m->_ui->confirmButton->gameObject()->activeSelf();
  }
  std::string Feed(RoadClient& c, size_t line) {
    ArenaChat* chat = c.Arena()->arenaChat.Get();
    return line < chat->messageList.size() ? engine::PlainText(chat->messageList[line]) : "";
  }
  // A life as the copies are told it: rounded to two decimals.
  static bool SameLife(float copy, float own) { return std::fabs(copy - own) <= 0.005f; }
  // From the menu through the room list into the team room, up to the respawn button.
  void Enter(RoadClient& c) { EnterRoom(server, {a.get(), b.get()}, c, "Mira's Ruins"); }
  // Kael enters and spawns, then Mira; each client sees the other's fighter.
  void EnterBoth() {
    Enter(*a);
    ASSERT_TRUE(Pump([&] { return a->Local() != nullptr; }));
    Enter(*b);
    ASSERT_TRUE(
        Pump([&] { return b->Local() && b->Copies().size() == 1 && a->Copies().size() == 1; }));
  }

  gameserver::GameServer server{[] {
    gameserver::GameServerOptions o;
    o.coinRate = 2;
    o.fightClockStep = nettest::kFrame;
    return o;
  }()};
  gameserver::Rooms rooms{server};
  std::unique_ptr<RoadClient> a, b;
  nettest::LogCapture refusals;
};

// The whole player path in both kinds of room: Kael walks up to Mira, strikes, charges and
// fires a special through the keyboard until she falls; both clients see the damage, the kill
// is credited once, the respawn dialog brings her back and Kael leaves through the pause.
class RoadPath : public RoadTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(RoadPath, WalkStrikeChargeSpecialDieRespawnAndLeave) {
  const std::string room = GetParam();
  const bool teams = room == "Mira's Ruins";
  // Kael enters and spawns; Mira joins later and is handed Kael's fighter with the group.
  EnterRoom(server, {a.get(), b.get()}, *a, room);
  ASSERT_TRUE(Pump([&] { return a->Local() != nullptr; }));
  EXPECT_EQ(a->Arena()->arenaConfig->buttonPlayText->text(), ArenaConfig::kLoading);
  EnterRoom(server, {a.get(), b.get()}, *b, room);
  ASSERT_TRUE(
      Pump([&] { return b->Local() && b->Copies().size() == 1 && a->Copies().size() == 1; }));
  EXPECT_TRUE(a->Client().isPlaying && b->Client().isPlaying);
  ASSERT_EQ(a->Arena()->arenaConfig->TeamMode, teams);
  // The head-up display: the transformation pad shows what it offers, and the energy blast (the
  // first special pad) is usable in a basic form.
  a->Do([&] {
    HUD& hud = *a->Arena()->hud.Get();
    ASSERT_TRUE(hud.transformationButtonImage);
    EXPECT_TRUE(hud.transformationButtonImage->sprite() != nullptr);
    ASSERT_TRUE(hud.botaoKiBlast);
    EXPECT_TRUE(hud.botaoKiBlast->interactable());
    EXPECT_EQ(hud.botaoKiBlast->gameObject()->name, "Special");
  });

  // Kael has a mission that counts every defeat.
  MissionProperty mission;
  mission.id = 9;
  mission.steps.resize(1);
  mission.steps[0].objective = {{100, MissionDefeatType::All}};
  a->Do([&] { StaticComponents::instance->Mission->RegisterMission(0, mission, ""); });
  const auto kael = [&] { return StaticComponents::instance.Get(); };
  const int yellow = a->Do(
      [&] { return kael()->dinheiroManager->GetDinheiro(DinheiroType::Amarelo)->dinheiroValue; });
  const int red = a->Do(
      [&] { return kael()->dinheiroManager->GetDinheiro(DinheiroType::Vermelho)->dinheiroValue; });
  const int experience = a->Do([&] { return kael()->experienceComponents->Experience(); });

  // Kael walks towards Mira, charges his energy and fires a special at her: her life falls on
  // her client and on Kael's.
  const float miraX = b->X();
  ASSERT_TRUE(WalkTo(server, {a.get(), b.get()}, *a, miraX - 1.5f));
  a->Key(engine::KeyCode::O, true);
  ASSERT_TRUE(Pump([&] { return a->Local()->Energy() >= 9; }));
  a->Key(engine::KeyCode::O, false);
  ASSERT_TRUE(Pump([&] { return !a->Local()->isEnergizing; }));
  Tap(server, {a.get(), b.get()}, *a, engine::KeyCode::Q);
  ASSERT_TRUE(Pump([&] { return b->LifeOf("Mira") < 1; })) << "the special hit";
  const float afterSpecial = b->LifeOf("Mira");
  ASSERT_TRUE(Pump([&] { return SameLife(a->LifeOf("Mira"), afterSpecial); })) << "seen by Kael";

  // Up close, a melee strike.
  ASSERT_TRUE(Pump([&] { return !a->Local()->onSpecial; }));
  ASSERT_TRUE(WalkTo(server, {a.get(), b.get()}, *a, miraX - 0.35f));
  Tap(server, {a.get(), b.get()}, *a, engine::KeyCode::P);
  // Kael's screen counts the hit and shakes.
  ASSERT_TRUE(Pump([&] { return a->Arena()->_cameraManager->Shaking(); })) << "the shake";
  ASSERT_TRUE(a->Arena()->_comboUI->text);
  EXPECT_EQ(engine::PlainText(a->Arena()->_comboUI->text->text()), "1 hits!");
  ASSERT_TRUE(Pump([&] { return b->LifeOf("Mira") < afterSpecial; })) << "the melee hit";
  ASSERT_TRUE(Pump([&] { return SameLife(a->LifeOf("Mira"), b->LifeOf("Mira")); }));

  // Kael strikes on until she falls; her client reports the death and the server credits it.
  ASSERT_TRUE(Pump([&] {
    if (b->Local()->isDead) return true;
    if (!a->Local()->onCombat) Tap(server, {a.get(), b.get()}, *a, engine::KeyCode::P);
    return false;
  }));
  ASSERT_TRUE(Pump([&] { return !Feed(*a, 0).empty() && !Feed(*b, 0).empty(); }));
  EXPECT_EQ(Feed(*a, 0), "Kael defeated Mira");
  EXPECT_EQ(Feed(*b, 0), Feed(*a, 0));
  EXPECT_EQ(a->Arena()->defeatEnemyController->GetTotalDefeatCount(), 1);
  EXPECT_EQ(b->Arena()->defeatEnemyController->GetTotalDefeatCount(), 0);
  // The first kill step (10 yellow) and the ruins' 5 red, one kill's experience, the ranking's
  // kill and the mission's point.
  a->Do([&] {
    StaticComponents& s = *kael();
    EXPECT_EQ(s.dinheiroManager->GetDinheiro(DinheiroType::Amarelo)->dinheiroValue, yellow + 10);
    EXPECT_EQ(s.dinheiroManager->GetDinheiro(DinheiroType::Vermelho)->dinheiroValue,
              red + (teams ? 5 : 0));
    EXPECT_EQ(s.experienceComponents->Experience(), experience + 10);
    EXPECT_EQ(s.ranking->GetKillRank(), 1);
    EXPECT_EQ(s.Mission->GetData(mission)->DefeatSlots[0].defeatCount, 1);
  });
  EXPECT_EQ(a->Arena()->defeatEnemyController->defeatCount, 1);
  for (RoadClient* c : {a.get(), b.get()})  // Mira was on team 2: team 1 scores
    if (teams) {
      EXPECT_EQ(c->Arena()->arenaConfig->placarTeam1Text->text(), "1") << c->name();
    }

  // Mira's respawn dialog: its buttons come after the wait, then a new fighter.
  ASSERT_TRUE(Pump([&] {
    return Dialog(*b) && Dialog(*b)->animationParams.canvasObject()->activeInHierarchy();
  }));
  EXPECT_FALSE(DialogUsable(*b));
  EXPECT_TRUE(b->Arena()->defeatController->IsDefeatShow());
  ASSERT_TRUE(Pump([&] { return DialogUsable(*b); }));
  b->Do([&] { Dialog(*b)->_ui->confirmButton->Press(); });
  EXPECT_FALSE(Dialog(*b)->_ui->confirmButton->interactable());
  ASSERT_TRUE(Pump([&] {
    return b->Local() && a->Copies().size() == 1 && b->Arena()->arenaConfig->spawnCount == 2;
  }));
  // One death, one kill: the feed holds one line.
  EXPECT_EQ(Feed(*a, 1), "");
  EXPECT_EQ(a->Arena()->defeatEnemyController->GetTotalDefeatCount(), 1);

  // Kael leaves through the pause question: back in the menu with the kill on the battle
  // pass; Mira keeps playing alone.
  ASSERT_TRUE(a->Press("Pause"));
  ASSERT_TRUE(Pump([&] { return DialogUsable(*a); }));
  EXPECT_EQ(a->Do([&] { return Dialog(*a)->_ui->confirmText->text(); }), "leave");
  EXPECT_TRUE(a->Arena()->pauseArena->Pause());
  a->Do([&] { Dialog(*a)->_ui->confirmButton->Press(); });
  ASSERT_TRUE(Pump([&] { return a->Scene() == "Game" && b->Copies().empty(); }));
  EXPECT_EQ(a->Do([&] { return a->world().prefs().GetInt("battlePassScore3"); }), 1);
  EXPECT_FALSE(a->Client().isPlaying);
  EXPECT_TRUE(b->Local() != nullptr);
  EXPECT_EQ(rooms.PlayersIn(rooms.RoomOf(b->Id())), 1);
  EXPECT_FALSE(refusals.Contains("past its bounds")) << "a real client stays within the bounds";
}

INSTANTIATE_TEST_SUITE_P(BothRoomKinds, RoadPath,
                         ::testing::Values("Kael's Plains", "Mira's Ruins"));

// Three players in the team room: Kael and Torv on team 1, Mira on team 2. A teammate's melee
// and special change nothing, an opponent's still hurt, and a death that names a teammate as
// the killer credits no kill and scores no point.
class TeamRoad : public RoadTest {
 protected:
  void SetUp() override {
    RoadTest::SetUp();
    c = std::make_unique<RoadClient>("Torv");
  }
  void TearDown() override {
    c.reset();
    RoadTest::TearDown();
  }
  bool Pump3(const std::function<bool()>& done) {
    return PumpUntil(server, {a.get(), b.get(), c.get()}, done);
  }
  void Charge(RoadClient& who) {
    who.Key(engine::KeyCode::O, true);
    ASSERT_TRUE(Pump3([&] { return who.Local()->Energy() >= 9; }));
    who.Key(engine::KeyCode::O, false);
    ASSERT_TRUE(Pump3([&] { return !who.Local()->isEnergizing; }));
  }
  // Every client sees Torv's life unchanged.
  void TorvUnhurt(const char* what) {
    PumpFrames(server, {a.get(), b.get(), c.get()}, 60);
    for (RoadClient* on : {a.get(), b.get(), c.get()})
      EXPECT_EQ(on->LifeOf("Torv"), 1.f) << what << " on " << on->name();
  }
  std::unique_ptr<RoadClient> c;
};

TEST_F(TeamRoad, TeammatesCannotHurtEachOtherAndATeammateKillCountsNothing) {
  for (RoadClient* who : {a.get(), b.get(), c.get()}) {
    EnterRoom(server, {a.get(), b.get(), c.get()}, *who, "Mira's Ruins");
    ASSERT_TRUE(Pump3([&] { return who->Local() != nullptr; }));
  }
  ASSERT_TRUE(Pump3([&] {
    return a->Copies().size() == 2 && b->Copies().size() == 2 && c->Copies().size() == 2;
  }));
  ASSERT_EQ(a->Local()->userTeam, "T1");
  ASSERT_EQ(b->Local()->userTeam, "T2");
  ASSERT_EQ(c->Local()->userTeam, "T1");
  const auto all = {a.get(), b.get(), c.get()};

  // Kael fires a special at Torv from a step away, then strikes him up close.
  const float torvX = c->X();
  ASSERT_TRUE(WalkTo(server, all, *a, torvX - 1.5f));
  Charge(*a);
  Tap(server, all, *a, engine::KeyCode::Q);
  ASSERT_TRUE(Pump3([&] { return !a->Local()->onSpecial; }));
  TorvUnhurt("a teammate's special");
  ASSERT_TRUE(WalkTo(server, all, *a, torvX - 0.35f));
  for (int strike = 0; strike < 3; ++strike) {
    Tap(server, all, *a, engine::KeyCode::P);
    ASSERT_TRUE(Pump3([&] { return !a->Local()->onCombat; }));
  }
  TorvUnhurt("a teammate's melee");

  // Mira, from the other side, hurts him with both.
  ASSERT_TRUE(WalkTo(server, all, *b, torvX + 1.5f));
  Charge(*b);
  Tap(server, all, *b, engine::KeyCode::Q);
  ASSERT_TRUE(Pump3([&] { return c->LifeOf("Torv") < 1; })) << "an opponent's special";
  const float afterSpecial = c->LifeOf("Torv");
  ASSERT_TRUE(Pump3([&] { return !b->Local()->onSpecial; }));
  ASSERT_TRUE(WalkTo(server, all, *b, torvX + 0.35f));
  Tap(server, all, *b, engine::KeyCode::P);
  ASSERT_TRUE(Pump3([&] { return c->LifeOf("Torv") < afterSpecial; })) << "an opponent's melee";
  ASSERT_TRUE(Pump3([&] { return SameLife(a->LifeOf("Torv"), c->LifeOf("Torv")); }));

  // Torv's client names Kael, who struck at him, as his killer: no kill and no point.
  c->Do([&] { c->Local()->GetComponent<PlayerComponents>()->Death(a->Id()); });
  ASSERT_TRUE(Pump3([&] { return !Feed(*a, 0).empty() && !Feed(*b, 0).empty(); }));
  EXPECT_EQ(Feed(*a, 0).find("Kael defeated"), std::string::npos) << Feed(*a, 0);
  for (RoadClient* on : all) {
    EXPECT_EQ(on->Arena()->defeatEnemyController->GetTotalDefeatCount(), 0) << on->name();
    EXPECT_EQ(on->Arena()->arenaConfig->placarTeam2Text->text(), "0") << on->name();
  }
  EXPECT_EQ(rooms.Scores(rooms.RoomOf(c->Id())), std::pair(0, 0));
}

// Both stay in the arena until their clients close: each copy stands where its owner's fighter
// is, and each client ends with its own outfit pool.
TEST_F(RoadTest, EachCopyStandsWhereItsOwnersFighterIs) {
  ASSERT_NO_FATAL_FAILURE(EnterBoth());
  Seconds(1);
  auto at = [](RoadClient& c, bool copy) {
    return c.Do([&] {
      engine::Component* f = copy ? static_cast<engine::Component*>(c.Copies()[0]) : c.Local();
      return f->transform()->position();
    });
  };
  for (auto [owner, other] : {std::pair{a.get(), b.get()}, std::pair{b.get(), a.get()}}) {
    SCOPED_TRACE(owner->name());
    EXPECT_NEAR(at(*other, true).x, at(*owner, false).x, 0.05f);
    EXPECT_NEAR(at(*other, true).y, at(*owner, false).y, 0.05f);
  }
}

// Mira joins after Kael's fighter has taken his second form and lost some life: the copy she is
// handed shows both at once, and a hit on her copy of him is worked out with that form.
TEST_F(RoadTest, ALateJoinerSeesTheFightersPresentFormAndLife) {
  Enter(*a);
  ASSERT_TRUE(Pump([&] { return a->Local() != nullptr; }));
  Seconds(0.5f);
  a->Do([&] {
    a->Local()->_transformation->Transformation(false);
    a->Local()->Life()->DoDamage(0.3f, 0);
  });
  ASSERT_TRUE(Pump([&] {
    return !a->Local()->onTransformation &&
           a->Local()->_components->currentCharacter->uniqueId == "kael_flare";
  }));
  const float life = a->LifeOf("Kael");
  ASSERT_LT(life, 1);

  Enter(*b);
  ASSERT_TRUE(Pump([&] { return b->Local() && b->CopyOf("Kael"); }));
  ASSERT_TRUE(Pump([&] {
    return b->Do([&] {
      return b->CopyOf("Kael")->GetComponent<PlayerComponents>()->currentCharacter->uniqueId ==
             "kael_flare";
    });
  })) << "the present form";
  EXPECT_TRUE(SameLife(b->LifeOf("Kael"), life)) << b->LifeOf("Kael") << " against " << life;
}

// Kael has Frenzy equipped: its pad turns his fighter into his fury form, stronger, on his client
// and on Mira's, and a second press (it may be cancelled) brings his basic form back on both.
TEST_F(RoadTest, TheFuryAbilityShowsItsFormOnEveryClientAndEndsInTheBasicForm) {
  a->Do([&] { a->world().prefs().SetInt("SelectedAbility0000", 3); });
  ASSERT_NO_FATAL_FAILURE(EnterBoth());
  Seconds(0.5f);
  auto form = [](RoadClient& c, PlayerComponent* f) {
    return c.Do([&] {
      PlayerComponents* set = f->GetComponent<PlayerComponents>();
      return std::pair(set->currentCharacter->uniqueId, set->attributesTotal.totalDamage);
    });
  };
  const auto [basic, basicDamage] = form(*a, a->Local());
  ASSERT_EQ(basic, "00");

  ASSERT_TRUE(a->Touch("Ability"));
  ASSERT_TRUE(Pump([&] {
    return form(*a, a->Local()).first == "kael_fury" &&
           form(*b, b->CopyOf("Kael")).first == "kael_fury" && !a->Local()->onTransformation;
  })) << "the fury form on both clients";
  EXPECT_GT(form(*a, a->Local()).second, basicDamage);
  EXPECT_GT(form(*b, b->CopyOf("Kael")).second, basicDamage);

  ASSERT_TRUE(a->Touch("Ability"));
  ASSERT_TRUE(Pump([&] {
    return form(*a, a->Local()).first == "00" && form(*b, b->CopyOf("Kael")).first == "00" &&
           !a->Local()->onTransformation;
  })) << "back in the basic form";
  EXPECT_FLOAT_EQ(form(*a, a->Local()).second, basicDamage);
}

// Kael has Blink equipped: its pad asks the server for a teleport, which takes his fighter beside
// Mira's on his client and on hers; the ability is spent for this life.
TEST_F(RoadTest, TheTeleportAbilityTakesTheFighterBesideAnotherOnEveryClient) {
  a->Do([&] { a->world().prefs().SetInt("SelectedAbility0000", 5); });
  ASSERT_NO_FATAL_FAILURE(EnterBoth());
  ASSERT_TRUE(WalkTo(server, {a.get(), b.get()}, *a, b->X() - 4));
  ASSERT_TRUE(a->Touch("Ability"));
  ASSERT_TRUE(Pump([&] { return std::fabs(a->X() - (b->X() + 1.5f)) < 0.3f; }))
      << "beside Mira: " << a->X() << " and " << b->X();
  ASSERT_TRUE(Pump([&] {
    return b->Do([&] { return std::fabs(b->CopyOf("Kael")->transform()->position().x - a->X()); }) <
           0.3f;
  })) << "and so on her client";
  PumpFrames(server, {a.get(), b.get()}, 2);
  EXPECT_FALSE(a->Touch("Ability")) << "once a life";
}

// Kael buys a Power level on the store's upgrade rows for the character he plays. His next
// spawn carries it, even though the tracks held another form's levels when he asked to spawn,
// and on Mira's client his copy's specials hit with the track's bonus.
TEST_F(RoadTest, APowerLevelBoughtInTheStoreReachesTheOtherClientWithTheSpawn) {
  a->Do([&] {
    StaticComponents::instance->dinheiroManager->GetDinheiro(DinheiroType::Amarelo)
        ->Adicionar(100, true);
  });
  ASSERT_TRUE(a->Press("Store"));
  ASSERT_TRUE(Pump([&] { return a->Scene() == "Loja"; }));
  Seconds(0.3f);  // the store shows its first character
  ASSERT_TRUE(a->Press("Upgrades"));
  auto power = [&]() -> UpgradeAttributeButton& {
    UpgradeStoreController& rows = *LojaComponents::Get()->upgradeRows.Get();
    return *rows.upgradeAttributeButtonManager->upgradeAttributeButtonList[0];
  };
  ASSERT_TRUE(Pump([&] {
    return a->Do([&] {
      engine::Button& b = *power().upgradeItemUI->upgradeUI.buttonUpgrade.Get();
      return b.isActiveAndEnabled() && b.interactable();
    });
  }));
  float factor = 0;
  a->Do([&] {
    ASSERT_EQ(power().upgradeType, UpgradeType::Power);
    power().upgradeItemUI->upgradeUI.buttonUpgrade->Press();
    StaticComponents& s = *StaticComponents::instance.Get();
    factor = s.upgradeAttributesManager->GetUpgradeByType(UpgradeType::Power)
                 ->upgradeObject.upgradeFactor;
    EXPECT_EQ(a->world().prefs().GetInt("Pow00"), 1);
    // The tracks now hold a form the store might have shown since.
    s.upgradeItemStart->LoadAttributesOfCharacterStore(1, 0, 0);
    a->world().scenes().LoadScene("Game");
  });
  ASSERT_GT(factor, 0);
  ASSERT_TRUE(Pump([&] { return a->Scene() == "Game"; }));

  Enter(*a);
  ASSERT_TRUE(Pump([&] { return a->Local() != nullptr; }));
  Enter(*b);
  ASSERT_TRUE(Pump([&] { return b->Copies().size() == 1; }));
  b->Do([&] {
    PlayerComponents& kael = *b->Copies()[0]->GetComponent<PlayerComponents>();
    ASSERT_TRUE(kael.currentCharacter);
    const float base = kael.currentCharacter->_characterDamage +
                       kael.currentCharacter->characterArt[size_t(kael.artIndex)].additional.damage;
    EXPECT_EQ(kael.playerUpgrade, (std::vector<int>{1, 0, 0, 0}));
    EXPECT_FLOAT_EQ(kael.attributesTotal.totalDamage, base + factor);
    using KPB::DamageUtils;
    EXPECT_GT(DamageUtils::CalculeDamage(SpecialDamageType::SmallBlast, 1,
                                         kael.attributesTotal.totalDamage, 1, false),
              DamageUtils::CalculeDamage(SpecialDamageType::SmallBlast, 1, base, 1, false));
  });
}

// Kael owns his second form, so the store shows it; he buys Inner Blaze there. In the match the
// Technique pad comes alive once he has the energy, and pressing it raises his power on his
// client and on his copy on Mira's.
TEST_F(RoadTest, ATechniqueBoughtWithAHigherFormOwnedFiresFromItsPad) {
  a->Do([&] {
    a->world().prefs().SetInt("Transformacao00", 1);
    StaticComponents::instance->dinheiroManager->GetDinheiro(DinheiroType::Azul)
        ->Adicionar(100, true);
  });
  ASSERT_TRUE(a->Press("Store"));
  ASSERT_TRUE(Pump([&] { return a->Scene() == "Loja"; }));
  Seconds(0.3f);
  ASSERT_TRUE(a->Press("Techniques"));
  Seconds(0.3f);
  a->Do([&] {
    TechniqueSelection& store = *LojaComponents::Get()->_techniqueSelection->_selection.Get();
    ASSERT_EQ(ReadFocus(store._store).character->uniqueId, "kael_flare");
    ASSERT_TRUE(store._selection->_ui->confirmButton->interactable());
    store._selection->_ui->confirmButton->Press();
    a->world().scenes().LoadScene("Game");
  });
  ASSERT_TRUE(Pump([&] { return a->Scene() == "Game"; }));

  ASSERT_NO_FATAL_FAILURE(EnterBoth());
  Seconds(0.5f);
  EXPECT_FALSE(a->Touch("Technique")) << "not before the energy is there";
  a->Key(engine::KeyCode::O, true);
  ASSERT_TRUE(Pump([&] { return a->Local()->Energy() >= 4; }));
  a->Key(engine::KeyCode::O, false);
  ASSERT_TRUE(Pump([&] { return !a->Local()->isEnergizing; }));
  const float own = a->Do([&] { return a->Local()->_components->attributesTotal.totalDamage; });
  const float copy = b->Do([&] {
    return b->CopyOf("Kael")->GetComponent<PlayerComponents>()->attributesTotal.totalDamage;
  });
  ASSERT_TRUE(a->Touch("Technique"));
  PumpFrames(server, {a.get(), b.get()}, 2);
  ASSERT_TRUE(a->Local()->Techniques()->OnTechnique());
  EXPECT_EQ(a->Local()->Techniques()->Technique()->id, 1);
  EXPECT_FLOAT_EQ(a->Do([&] { return a->Local()->_components->attributesTotal.totalDamage; }),
                  own * 1.2f);
  ASSERT_TRUE(Pump([&] {
    return b->Do([&] {
      return b->CopyOf("Kael")->GetComponent<PlayerComponents>()->attributesTotal.totalDamage >
             copy;
    });
  })) << "the copy takes the boost";
}

}  // namespace
}  // namespace roadtest
