// The arena of an open room against the stand-in: its set-up from the room, the respawn button,
// the screen groups, the kill feed and team points from the server's calls, and the respawn
// dialog with its advert wait, its pause and its time limits.

#include <cstdlib>

#include "characters/PlayerInfo.h"
#include "core/SocialManager.h"
#include "core/StaticComponents.h"
#include "core/localisation/IdiomaConfig.h"
#include "economy/items/ItemIngameManager.h"
#include "economy/items/ItemManager.h"
#include "economy/money/Dinheiro.h"
#include "engine/core/PreferenceStore.h"
#include "engine/http/HttpService.h"
#include "engine/input/Input.h"
#include "engine/net/NetworkView.h"
#include "engine/platform/Adverts.h"
#include "engine/render/RichText.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiService.h"
#include "fighter/Player.h"
#include "fighter/PlayerComponent.h"
#include "fighter/combat/PlayerLife.h"
#include "fighter/effects/EffectManager.h"
#include "fighter/effects/PlayerEffect.h"
#include "fighter/movement/InputController.h"
#include "fighter/setup/PlayerComponents.h"
#include "multiplayer/arena/ArenaComponents.h"
#include "multiplayer/arena/ArenaConfig.h"
#include "multiplayer/arena/DefeatController.h"
#include "multiplayer/arena/DefeatEnemyController.h"
#include "multiplayer/arena/Room.h"
#include "multiplayer/arena/RoomConfiguration.h"
#include "multiplayer/hud/ArenaChat.h"
#include "multiplayer/hud/ArenaMainUI.h"
#include "multiplayer/hud/FlightHint.h"
#include "multiplayer/hud/HUD.h"
#include "multiplayer/hud/IngameUI.h"
#include "multiplayer/hud/PauseArena.h"
#include "multiplayer/single/RoomSingle.h"
#include "social/Experience.h"
#include "social/RankingCharacter.h"
#include "social/ranking/RankingScore.h"
#include "tests/multiplayer/MenuFixture.h"
#include "ui/ChoiceMenus.h"
#include "ui/InputMenu.h"
#include "ui/UiBuild.h"

namespace {

using gameserver::kRoomSingleView;
using gameserver::kRoomView;
using gameserver::RoomKind;

class ArenaTest : public MenuFixture {
 protected:
  std::vector<gameserver::RoomPreset> Presets() override {
    return {{"Kael's Plains", "", 0, 8, "FFA", false, false, RoomKind::Open},
            {"Mira's Ruins", "", 1, 6, "TM", true, true, RoomKind::Open},
            {"Lost Map", "", 9, 6, "FFA", false, false, RoomKind::Open},
            {"Fangs", "", 1, 6, "GV", false, false, RoomKind::Open}};
  }
  // Into a room's group, up to the respawn button.
  void Enter(int group) {
    ConnectToServer();
    Client().ConnectRoom(group, nullptr);
    ASSERT_TRUE(Pump([&] { return Client().isPlaying && Config().PlayButton->interactable(); }));
  }
  void Spawn() {
    ASSERT_TRUE(Press("Respawn"));
    ASSERT_TRUE(Pump([&] { return Local() != nullptr && Config().spawnCount > 0; }));
  }
  void Call(const std::string& name, engine::NetValues args, int view = kRoomView) {
    ASSERT_TRUE(server_->CallOnClient(ServerId(), view, name, std::move(args)));
  }
  ArenaComponents& Arena() { return *ArenaComponents::instance.Get(); }
  ArenaConfig& Config() { return *Arena().arenaConfig.Get(); }
  DefeatController& Defeat() { return *Arena().defeatController.Get(); }
  MessageMenu& Dialog() { return *Defeat()._message.Get(); }
  bool ButtonsUsable() {
    auto* b = Dialog()._ui->confirmButton.Get();
    return b->isActiveAndEnabled() && b->interactable();
  }
  bool DialogOpen() { return Shown(Dialog()); }
  Player* Local() { return world.FindObjectOfType<Player>(); }
  bool GroupShown(int i) {
    return Config().telasIngame[size_t(i)].data[0].canvas->gameObject()->activeSelf();
  }
  std::vector<std::string> Feed() {
    std::vector<std::string> out;
    for (auto& line : Arena().arenaChat->messageList) out.push_back(engine::PlainText(line));
    return out;
  }
  engine::Adverts& Adverts() { return world.Service<engine::Adverts>(); }
};

TEST_F(ArenaTest, ARoomBecomesAnArenaAndItsButtonASpawn) {
  Enter(2);
  ArenaConfig& c = Config();
  EXPECT_TRUE(c.TeamMode);
  EXPECT_TRUE(c.teamHUD->activeSelf());
  EXPECT_FALSE(c.beastMode);
  ASSERT_TRUE(c.map);
  EXPECT_EQ(c.map->id, 1);
  EXPECT_TRUE(c.DirectTransformation());
  Seconds(ArenaConfig::kDirectTransformationTime + 0.1f);
  EXPECT_FALSE(c.DirectTransformation());
  EXPECT_EQ(c.buttonPlayText->text(), "Tap to respaw..");
  EXPECT_TRUE(GroupShown(0));

  ASSERT_TRUE(Press("Respawn"));
  EXPECT_EQ(c.buttonPlayText->text(), "Loading..");
  EXPECT_FALSE(c.PlayButton->interactable());
  // The first spawn turns the pre-spawn screen into the fight screen.
  ASSERT_TRUE(Pump([&] { return Local() && c.spawnCount == 1; }));
  EXPECT_TRUE(c.isScreenStarted);
  EXPECT_TRUE(GroupShown(1));
  EXPECT_FALSE(GroupShown(0));
  // A later spawn only shows the fight screen again.
  c.ShowGameHud(false);
  c.PlayerSpawned();
  EXPECT_TRUE(GroupShown(1));
  EXPECT_FALSE(GroupShown(0));
}

// The fight screen's buttons (the pads, the item slot, chat and pause) each keep a place of
// their own at the usual window sizes: no two overlap, so a touch reaches the one it is on.
TEST_F(ArenaTest, TheFightScreensButtonsNeverOverlap) {
  Enter(1);
  Spawn();
  for (engine::Vector2 screen : {engine::Vector2{1280, 720}, engine::Vector2{800, 600}}) {
    SCOPED_TRACE(screen.x);
    world.Service<engine::UiService>().SetScreenSize(screen);
    Seconds(0.2f);
    std::vector<std::pair<std::string, engine::Rect>> shown;
    for (engine::Button* b : world.FindObjectsOfType<engine::Button>())
      if (b->isActiveAndEnabled())
        shown.emplace_back(b->gameObject()->name,
                           b->GetComponent<engine::RectTransform>()->screenRect());
    ASSERT_GE(shown.size(), 17u);
    for (size_t i = 0; i < shown.size(); ++i)
      for (size_t j = i + 1; j < shown.size(); ++j) {
        const engine::Rect &a = shown[i].second, &b = shown[j].second;
        EXPECT_FALSE(a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() &&
                     b.yMin() < a.yMax())
            << shown[i].first << " and " << shown[j].first << " overlap";
      }
  }
}

TEST_F(ArenaTest, ASpawnThatDoesNotComeGivesTheButtonBack) {
  Enter(1);
  Spawn();
  // The server refuses a second spawn while the fighter lives.
  Config().RespawPlayer();
  EXPECT_EQ(Config().buttonPlayText->text(), ArenaConfig::kLoading);
  Seconds(ArenaConfig::kRespawTimeout + 0.5f);
  EXPECT_EQ(Config().buttonPlayText->text(), ArenaConfig::kTapToRespaw);
  EXPECT_TRUE(Config().PlayButton->interactable());
}

TEST_F(ArenaTest, TheRoomsKeyDecidesTheBeastMode) {
  Enter(4);
  EXPECT_TRUE(Config().beastMode);
  EXPECT_FALSE(Config().TeamMode);
  EXPECT_FALSE(Config().teamHUD->activeSelf());
}

TEST_F(ArenaTest, AnUnknownMapIsSaidAndLeftFromItsMessage) {
  ConnectToServer();
  Client().ConnectRoom(3, nullptr);
  ASSERT_TRUE(Pump([&] {
    return world.scenes().activeSceneName() == "Multiplayer" && ArenaComponents::instance &&
           Shown(*Config()._message) && Config()._message->_ui->confirmButton->interactable();
  }));
  EXPECT_EQ(Config()._message->_ui->messageText->text(), "This room's map is not available.");
  EXPECT_FALSE(Client().isPlaying);  // no group join was asked
  Config()._message->_ui->confirmButton->Press();
  ASSERT_TRUE(Pump([&] { return world.scenes().activeSceneName() == "Game"; }));
}

TEST_F(ArenaTest, TeamPointsGoToTheOtherSide) {
  Enter(2);
  ArenaConfig& c = Config();
  c.UpdateTeamScore(4, 1);
  struct Case {
    const char* team;
    const char* team1;
    const char* team2;
  };
  for (Case k : {Case{"T1", "4", "2"}, Case{"T2", "5", "2"}, Case{"NT", "5", "2"}}) {
    c.SetTeamPoint(k.team);
    EXPECT_EQ(c.placarTeam1Text->text(), k.team1) << k.team;
    EXPECT_EQ(c.placarTeam2Text->text(), k.team2) << k.team;
  }
}

TEST_F(ArenaTest, TheServersLinesFillTheFeed) {
  Enter(2);
  const int me = ServerId();
  Call("UpdateLog", {std::string("Torv"), std::string(""), std::string("#0"), int32_t(0)});
  Call("UpdateLog", {std::string("Torv"), std::string(""), std::string("#1"), int32_t(0)});
  Call("UpdateLogPVP",
       {std::string("Mira"), std::string(""), int32_t(me + 100), int32_t(0), std::string("Kael"),
        std::string(""), int32_t(0), std::string("T1"), std::string("T2")});
  ASSERT_TRUE(Pump([&] { return Feed().size() == 3; }));
  const std::string first = Arena().idiomaConfig->GetTranslateFeedback(0);
  const std::string second = Arena().idiomaConfig->GetTranslateFeedback(1);
  ASSERT_NE(first, second);
  EXPECT_EQ(Feed(),
            (std::vector<std::string>{"Torv " + first, "Torv " + second, "Mira defeated Kael"}));
  EXPECT_EQ(Arena().defeatEnemyController->GetTotalDefeatCount(), 0);
  EXPECT_EQ(Config().placarTeam2Text->text(), "1");
  // Each line reads over the sky on a band as wide as its text; the chat's empty lines have
  // none.
  ArenaChat& chat = *Arena().arenaChat.Get();
  ASSERT_EQ(chat.messageBackingList.size(), chat.messageUIList.size());
  for (size_t i = 0; i < chat.messageUIList.size(); ++i) {
    engine::Image* band = chat.messageBackingList[i].Get();
    ASSERT_TRUE(band->gameObject()->activeInHierarchy()) << i;
    EXPECT_GT(band->rectTransform()->sizeDelta().x, chat.messageUIList[i]->Measure(0).x) << i;
  }
  for (auto& band : chat.messageChatBackingList) EXPECT_FALSE(band->gameObject()->activeSelf());

  // The own kill pays before its line; the fourth line pushes out the first; "NT" scores none.
  Call("UpdateLogPVP",
       {std::string("Kael"), std::string(""), int32_t(me), int32_t(0), std::string("Mira"),
        std::string(""), int32_t(0), std::string("NT"), std::string("NT")});
  Call("UpdateLogSelf", {std::string("<b>Mira"), std::string(""), int32_t(0)});
  Call("UpdateSpectator", {int32_t(3)});
  ASSERT_TRUE(Pump([&] { return Feed().back().find("himself") != std::string::npos; }));
  EXPECT_EQ(Arena().defeatEnemyController->GetTotalDefeatCount(), 1);
  EXPECT_EQ(Feed(), (std::vector<std::string>{"Mira defeated Kael", "Kael defeated Mira",
                                              "<b>Mira defeated  himself"}));
  EXPECT_EQ(Config().placarTeam2Text->text(), "1");
  EXPECT_EQ(Arena().hud->spectatorCountTxt->text(), "3");
}

// A player who has never flown is told how on the fight screen, until the first flight.
TEST_F(ArenaTest, TheFlightTipShowsUntilTheFirstFlight) {
  Enter(1);
  FlightHint* hint = world.FindObjectOfType<FlightHint>();
  ASSERT_TRUE(hint && hint->text);
  engine::GameObject* tip = hint->text->gameObject();
  EXPECT_FALSE(tip->activeInHierarchy());  // no fighter yet
  Spawn();
  Frames(2);
  EXPECT_TRUE(tip->activeInHierarchy());
  Local()->isFlying = true;
  Frames(2);
  EXPECT_FALSE(tip->activeSelf());
  EXPECT_TRUE(world.prefs().GetBool(FlightHint::kLearnedKey, false));
  Local()->isFlying = false;
  Frames(2);
  EXPECT_FALSE(tip->activeSelf());
}

TEST_F(ArenaTest, TheRespawnDialogWaitsForTheAdvertThenBringsANewFighter) {
  Enter(1);
  Spawn();
  Room::instance->Death(ServerId());
  ASSERT_TRUE(Pump([&] { return DialogOpen(); }));
  EXPECT_TRUE(Defeat().IsDefeatShow());
  EXPECT_EQ(Dialog()._ui->messageText->text(), "Do you want to spawn again?");
  EXPECT_EQ(Dialog()._ui->confirmText->text(), "Respaw");
  // The buttons wait a second, then the interstitial (the sample key shows one), then 0.25 s.
  Seconds(DefeatController::kButtonDelay + 0.1f);
  EXPECT_TRUE(Adverts().playing());
  EXPECT_FALSE(ButtonsUsable());
  ASSERT_TRUE(Pump([&] { return !Adverts().playing(); }));
  ASSERT_TRUE(Pump([&] { return ButtonsUsable(); }));

  Dialog()._ui->confirmButton->Press();
  EXPECT_FALSE(Dialog()._ui->confirmButton->interactable());  // a second press does nothing
  EXPECT_FALSE(Defeat().IsDefeatShow());
  // A late advert event of that opening changes nothing.
  Adverts().Raise(engine::AdvertKind::Interstitial, engine::AdvertEvent::Closed);
  ASSERT_TRUE(Pump([&] { return Config().spawnCount == 2 && Local(); }));
  EXPECT_FALSE(DialogOpen());
}

TEST_F(ArenaTest, TheRespawnDialogWaitsForThePauseAndForNoAdvertWhileTheChatIsOpen) {
  Enter(1);
  Spawn();
  PauseArena& pause = *Arena().pauseArena.Get();
  ASSERT_TRUE(Press("Pause"));
  ASSERT_TRUE(Pump([&] { return DialogOpen() && ButtonsUsable(); }));
  EXPECT_EQ(Dialog()._ui->messageText->text(), "Do you want leave game?");
  EXPECT_EQ(Dialog()._ui->confirmText->text(), "leave");
  EXPECT_TRUE(pause.Pause());
  Room::instance->Death(ServerId());
  ASSERT_TRUE(Pump([&] { return Defeat().IsDefeatShow(); }));
  Seconds(1);
  EXPECT_EQ(Dialog()._ui->messageText->text(), "Do you want leave game?");
  // Back closes the question and opens the respawn dialog in its place; the chat's keyboard
  // is open, so no interstitial comes before its buttons.
  Arena().arenaChat->_keyboard->OpenKeyboard([](const std::string&) {});
  Dialog()._ui->backButton->Press();
  ASSERT_TRUE(Pump([&] {
    return DialogOpen() && Dialog()._ui->messageText->text() == "Do you want to spawn again?";
  }));
  EXPECT_FALSE(pause.Pause());
  // No pause while the respawn dialog is up.
  pause.DoPause();
  EXPECT_FALSE(pause.Pause());
  Seconds(DefeatController::kButtonDelay + 0.1f);
  EXPECT_FALSE(Adverts().playing());
  EXPECT_TRUE(ButtonsUsable());
  EXPECT_EQ(Dialog()._ui->messageText->text(), "Do you want to spawn again?");
}

// Escape is the arena's back key: before the spawn it asks whether to leave the open room (as
// its leave button does), in the fight it pauses, and over the question it closes the question.
TEST_F(ArenaTest, EscapeAsksToLeaveBeforeTheSpawnAndPausesTheFight) {
  auto& input = world.Service<engine::Input>();
  auto escape = [&] {
    input.InjectKeyDown(engine::KeyCode::Escape);
    Frames(1);
    input.InjectKeyUp(engine::KeyCode::Escape);
    Frames(2);
  };
  auto asked = [&] {
    return DialogOpen() && ButtonsUsable() &&
           Dialog()._ui->messageText->text() == "Do you want leave game?";
  };
  Enter(1);
  Spawn();
  escape();
  ASSERT_TRUE(Pump(asked));
  EXPECT_TRUE(Arena().pauseArena->Pause());
  escape();
  ASSERT_TRUE(Pump([&] { return !DialogOpen() && !Arena().pauseArena->Pause(); }));
  ASSERT_TRUE(Press("Pause"));
  ASSERT_TRUE(Pump(asked));
  Dialog()._ui->confirmButton->Press();
  ASSERT_TRUE(Pump([&] { return world.scenes().activeSceneName() == "Game"; }));

  // Before the spawn: Escape asks, Escape closes the question, the leave button leaves.
  Client().ConnectRoom(1, nullptr);
  ASSERT_TRUE(Pump([&] { return Client().isPlaying && Config().PlayButton->interactable(); }));
  escape();
  ASSERT_TRUE(Pump(asked));
  escape();
  ASSERT_TRUE(Pump([&] { return !DialogOpen() && !Arena().pauseArena->Pause(); }));
  EXPECT_TRUE(Client().isPlaying);
  ASSERT_TRUE(Press("LeaveMatch"));
  ASSERT_TRUE(Pump(asked));
  Dialog()._ui->confirmButton->Press();
  ASSERT_TRUE(Pump([&] { return world.scenes().activeSceneName() == "Game"; }));
  EXPECT_FALSE(Client().isPlaying);
}

TEST_F(ArenaTest, LeavingThroughThePausePostsTheScoreOfASignedInPlayerOnly) {
  ConnectToServer();
  struct Case {
    bool signedIn;
    bool throughPause;
    bool posted;
  };
  for (Case k : {Case{true, true, true}, Case{false, true, false}, Case{true, false, false}}) {
    SCOPED_TRACE(testing::Message() << k.signedIn << k.throughPause);
    Locator().socialManager->userId = k.signedIn ? "p1" : "";
    Client().ConnectRoom(1, nullptr);
    ASSERT_TRUE(Pump([&] { return Client().isPlaying && Config().PlayButton->interactable(); }));
    Spawn();
    Arena().rankingScore->score = 5;
    auto& http = world.Service<engine::HttpService>();
    const size_t before = http.InFlight();
    if (k.throughPause) {
      // Defeated while the question is open: leaving shows no respawn dialog.
      ASSERT_TRUE(Press("Pause"));
      Room::instance->Death(ServerId());
      ASSERT_TRUE(Pump([&] { return Defeat().IsDefeatShow() && ButtonsUsable(); }));
    } else {
      Room::instance->Death(ServerId());
      ASSERT_TRUE(Pump([&] { return ButtonsUsable(); }));
    }
    (k.throughPause ? Dialog()._ui->confirmButton : Dialog()._ui->backButton)->Press();
    EXPECT_EQ(http.InFlight() > before, k.posted);
    ASSERT_TRUE(Pump([&] { return world.scenes().activeSceneName() == "Game"; }));
    EXPECT_FALSE(Client().isPlaying);
  }
}

TEST_F(ArenaTest, ARespawnWithoutAFighterAsksAgainAndLeavingEndsTheMatch) {
  Enter(1);
  Spawn();
  Arena().arenaChat->_keyboard->OpenKeyboard([](const std::string&) {});
  Room::instance->Death(ServerId());
  ASSERT_TRUE(Pump([&] { return ButtonsUsable(); }));
  // From here the server answers neither a spawn request nor a leave.
  using T = engine::NetType;
  server_->OnCall(kRoomView, "RespawPlayer", {T::String, T::String, T::Int, T::Int, T::String},
                  [](int, const engine::NetValues&) {});
  server_->OnCall(gameserver::kNetworkClientView, "AbandonarPartida", {},
                  [](int, const engine::NetValues&) {});
  Dialog()._ui->confirmButton->Press();
  ASSERT_TRUE(Pump([&] { return !DialogOpen(); }));
  Seconds(DefeatController::kRespawTimeout + 0.5f);
  ASSERT_TRUE(Pump([&] { return DialogOpen() && ButtonsUsable(); }));
  // Leaving waits for a confirmation that does not come either, then goes back anyway.
  Dialog()._ui->backButton->Press();
  Seconds(NetworkClient::kLeaveTimeout + 0.5f);
  ASSERT_TRUE(Pump([&] { return world.scenes().activeSceneName() == "Game"; }));
  EXPECT_FALSE(Client().isPlaying);
}

TEST_F(ArenaTest, OpenCallbacksRunAfterEveryOpenAndTheOneShotOnce) {
  Enter(1);
  ArenaMainUI& ui = *Arena()._mainUI.Get();
  uibuild::Scaffold s = uibuild::MakeScaffold("Screens", {10, 10});
  ui.animationParams = s.params;
  ui.animationController = s.controller;
  int every = 0, once = 0;
  ui.ConfigureOpenEvent([&] { ++every; });
  ui.ConfigureOpenEvent([&] { ++every; });
  ui.ConfigureOpenEventOnce([&] { ++once; });
  for (int i = 0; i < 2; ++i) {
    ui.Open(0, nullptr);
    ASSERT_TRUE(Pump([&] { return ui.ScreenOpened(); }));
    ui.Close(nullptr);
    ASSERT_TRUE(Pump([&] { return !ui.ScreenOpened(); }));
  }
  EXPECT_EQ(every, 4);
  EXPECT_EQ(once, 1);
}

TEST_F(ArenaTest, MatchCallsCarryTheirValues) {
  std::vector<std::string> calls;
  auto record = [&](const char* name) {
    return [&, name](int, const engine::NetValues& args) {
      std::string line = name;
      for (const auto& v : args)
        line += "|" + std::visit(
                          [](const auto& x) -> std::string {
                            if constexpr (std::is_same_v<std::decay_t<decltype(x)>, std::string>)
                              return x;
                            else if constexpr (std::is_arithmetic_v<std::decay_t<decltype(x)>>)
                              return std::to_string(x);
                            else
                              return "?";
                          },
                          v);
      calls.push_back(line);
    };
  };
  using T = engine::NetType;
  server_->OnCall(kRoomView, "UpdateChat", {T::String}, record("room"));
  server_->OnCall(kRoomSingleView, "UpdateChat", {T::String}, record("single"));
  server_->OnCall(kRoomSingleView, "RespawPlayer", {T::String, T::String, T::Int, T::Int},
                  record("spawn"));
  Enter(1);
  const std::string forty(40, 'a');
  Room::instance->ChatMessage(forty);
  Room::instance->ChatMessage(forty + "a");
  RoomSingle::instance->ChatMessage(forty + "a");
  Locator().playerAttributes->PlayerProperties.selectedColorID = 2;
  RoomSingle::instance->Respaw();
  ASSERT_TRUE(Pump([&] { return calls.size() == 2; }));
  EXPECT_EQ(calls[0], "room|" + forty);
  EXPECT_EQ(calls[1].substr(0, 6), "spawn|");
  EXPECT_EQ(calls[1].substr(calls[1].size() - 4), "|2|0");

  // The participants of a single match and its round type.
  RoomSingle& single = *RoomSingle::instance.Get();
  single.StartGame(R"([{"userName":"Kael","characterId":"00"},{"userName":"Mira"}])", 0, 0);
  EXPECT_EQ(single.roundType, RoundType::SingleRound);
  ASSERT_EQ(single.userData.size(), 2u);
  EXPECT_EQ(single.userData[1].characterId, "");
  EXPECT_EQ(Client().roomType, RoomType::Single);
  single.StartGame("not a list", 3, 0);
  EXPECT_EQ(single.roundType, RoundType::MultiplesRounds);
  EXPECT_TRUE(single.userData.empty());
  Client().roomType = RoomType::Open;
}

TEST_F(ArenaTest, TheSavedButtonAlphaReachesTheButtons) {
  Enter(1);
  RoomConfiguration& buttons = *Arena().RoomConfiguration.Get();
  EXPECT_FLOAT_EQ(buttons.ButtonAlpha(), 0.8f);  // nothing saved: unchanged
  world.prefs().SetFloat("buttonAlpha", 0.5f);
  buttons.Start();
  EXPECT_FLOAT_EQ(buttons.ButtonAlpha(), 0.5f);
  ASSERT_FALSE(buttons.button_image.empty());
  EXPECT_FLOAT_EQ(buttons.button_image[0]->color.a, 0.5f);
  // The special buttons: the saved value while usable, 0.2 less while a special runs.
  IngameUI& specials = *Arena()._ingameUI.Get();
  ASSERT_EQ(specials.specialButton.size(), 3u);
  auto alpha = [&](int i) {
    return specials.specialButton[size_t(i)]->GetComponent<engine::Image>()->color.a;
  };
  specials.OnFinishSkill();
  EXPECT_FLOAT_EQ(alpha(0), 0.5f);
  specials.OnUseSkill();
  EXPECT_FLOAT_EQ(alpha(2), 0.3f);
  EXPECT_FALSE(specials.specialButton[2]->interactable());
  specials.OnSkillFinish(3);
  specials.OnSkillFinish(4);  // no such button
  EXPECT_FLOAT_EQ(alpha(2), 0.5f);
  EXPECT_FLOAT_EQ(alpha(1), 0.3f);
}

TEST_F(ArenaTest, TheHudShowsTheFightersGaugesAndTheTechniqueCountdown) {
  Enter(1);
  Spawn();
  HUD& hud = *Arena().hud.Get();
  auto fill = [](const engine::Ref<SliderComponent>& bar) { return bar->mask->fillAmount(); };
  struct Case {
    float value, shown;
  };
  for (Case k : {Case{10, 1}, Case{5, 0.5f}, Case{0, 0}, Case{25, 1}}) {
    hud.AtualizarKI(k.value);
    hud.AtualizarST(k.value);
    EXPECT_FLOAT_EQ(fill(hud.characterKI), k.shown) << k.value;
    EXPECT_FLOAT_EQ(fill(hud.characterST), k.shown) << k.value;
  }
  hud.AtualizarHP(0.25f);
  hud.Resetar();
  EXPECT_FLOAT_EQ(fill(hud.characterHP), 1);
  EXPECT_FLOAT_EQ(fill(hud.characterKI), 0);

  // A 3 s countdown drains, then rests full and stopped; one of no length never runs.
  hud.ConfigureTimer(3);
  Seconds(1.5f);
  EXPECT_NEAR(fill(hud.characterTimer), 0.5f, 0.05f);
  Seconds(1.6f);
  EXPECT_FLOAT_EQ(fill(hud.characterTimer), 1);
  EXPECT_FALSE(hud.TimerRunning());
  for (float none : {0.f, -1.f}) {
    hud.ConfigureTimer(none);
    EXPECT_FALSE(hud.TimerRunning());
    EXPECT_FLOAT_EQ(fill(hud.characterTimer), 1);
  }

  // The transformation button: nothing to offer is unusable and dim, whatever its icon.
  hud.stStatus = {STStatus{nullptr, ButtonAction::Default},
                  STStatus{nullptr, ButtonAction::Action1}};
  hud.ConfigureST(ButtonAction::Action1);
  EXPECT_TRUE(hud.transformationButton->interactable());
  EXPECT_FLOAT_EQ(hud.transformationButtonImage->color.a, 0.75f);
  hud.ConfigureST(ButtonAction::Default);
  EXPECT_FALSE(hud.transformationButton->interactable());
  EXPECT_FLOAT_EQ(hud.transformationButtonImage->color.a, 0.3f);
  EXPECT_EQ(hud.StAction(), ButtonAction::Default);
}

// An own kill pays the map's reward beside the kill step and counts on the match score; a level
// gained in the match plays the level-up effect on the living fighter only, and writes its line
// either way; leaving the room saves the kill count.
TEST_F(ArenaTest, AnOwnKillPaysTheMapAndALevelShowsOnTheLivingFighter) {
  Enter(2);  // the ruins: their kill reward is 5 red
  Spawn();
  StaticComponents& s = *StaticComponents::instance.Get();
  Dinheiro& red = *s.dinheiroManager->GetDinheiro(DinheiroType::Vermelho);
  const int before = red.GetMoneyQuantity();
  Call("UpdateLogPVP",
       {std::string("Kael"), std::string(""), int32_t(ServerId()), int32_t(0), std::string("Mira"),
        std::string(""), int32_t(0), std::string("T1"), std::string("T2")});
  ASSERT_TRUE(Pump([&] { return Arena().defeatEnemyController->GetTotalDefeatCount() == 1; }));
  EXPECT_EQ(red.GetMoneyQuantity(), before + 5);
  EXPECT_EQ(Arena().rankingScore->score, 1);
  ASSERT_TRUE(Config().currentCharacter);
  EXPECT_EQ(Arena().rankingScore->currentCharacter, Config().currentCharacter->uniqueId);
  EXPECT_EQ(s.ranking->GetKillRank(), 1);

  Arena().effectManager->_database->networkEffect.resize(8);
  Arena().effectManager->_database->networkEffect[7].time = 5;
  ExperienceManager& experience = *s.experienceComponents->expericeManager.Get();
  PlayerEffect& effect = *Local()->GetComponent<PlayerEffect>();
  ASSERT_FALSE(effect.isPlaying);
  experience.Exp(400);  // level 2 at a level modifier of 0.1
  EXPECT_EQ(Feed().back(), "Level Up! LV.2");
  EXPECT_TRUE(effect.isPlaying);
  effect.isPlaying = false;  // as if that effect had ended
  Local()->isDead = true;
  experience.Exp(500);
  EXPECT_EQ(Feed().back(), "Level Up! LV.3");
  EXPECT_FALSE(effect.isPlaying);
  EXPECT_TRUE(effect.waitingList.empty());

  Client().AbandonarPartida();
  const PlayerProperties& selected = s.playerAttributes->PlayerProperties;
  EXPECT_EQ(world.prefs().GetInt(RankingCharacter::Key("killRank", selected.selectedCharacterID,
                                                       selected.selectedAlternative)),
            1);
}

TEST_F(ArenaTest, ChatLinesGoThroughTheServerAndKeepTheirSendersColour) {
  Enter(1);
  Spawn();
  ArenaChat& chat = *Arena().arenaChat.Get();
  struct Case {
    std::string text;
    bool sent;
  };
  for (const Case& k : {Case{std::string(34, 'a'), true}, Case{std::string(35, 'a'), false},
                        Case{"", false}, Case{"a/b", false}, Case{"x=1", false}, Case{"<b>", false},
                        Case{"fuck", false}, Case{"Fuck", true}})
    EXPECT_EQ(ArenaChat::Acceptable(k.text), k.sent) << k.text;

  // Enter opens the chat, the typed line shows, Enter sends it; it appears with the echo.
  auto& input = world.Service<engine::Input>();
  input.InjectKeyDown(engine::KeyCode::Return);
  Frames(2);
  input.InjectKeyUp(engine::KeyCode::Return);
  ASSERT_TRUE(chat.IsChatOpened());
  input.InjectText("Hello Mira");
  Frames(2);
  EXPECT_EQ(chat.inputText->text(), "Say: Hello Mira_");
  input.InjectKeyDown(engine::KeyCode::Return);
  ASSERT_TRUE(Pump([&] { return !chat.messageChatList.empty(); }));
  EXPECT_FALSE(chat.IsChatOpened());
  EXPECT_EQ(chat.inputText->text(), "");
  EXPECT_NE(engine::PlainText(chat.messageChatList[0].message).find(": Hello Mira"),
            std::string::npos);

  // Colours by privilege; a rank without one is plain white, even in a slot that was red.
  auto line = [&](int privilege, const std::string& text) {
    Call("UpdateChat",
         {std::string("Torv"), std::string(""), int32_t(privilege), text, int32_t(0)});
  };
  line(35, "one");
  line(45, "two");
  line(55, "<b>three");
  line(7, "four");  // pushes "Hello Mira" out
  ASSERT_TRUE(Pump([&] { return chat.messageChatList.back().privilegies == 7; }));
  ASSERT_EQ(chat.messageChatList.size(), 4u);
  // The name carries its rank; the message stays plain text.
  EXPECT_EQ(engine::PlainText(chat.messageChatList[2].message), "[DEV]Torv: <b>three");
  const engine::Color expected[] = {
      {0, 1, 0, 1}, {1, 0.92f, 0.016f, 1}, {1, 0, 0, 1}, engine::Color::White()};
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(chat.messageChatUIList[i]->color, expected[i]) << i;
  line(0, "five");
  ASSERT_TRUE(
      Pump([&] { return chat.messageChatList.back().message.find("five") != std::string::npos; }));
  EXPECT_EQ(chat.messageChatUIList[2]->color, engine::Color::White());  // the slot of 55

  // A single match's line carries no privilege.
  Call("UpdateChat", {std::string("Mira"), std::string(""), std::string("hi"), int32_t(0)},
       kRoomSingleView);
  ASSERT_TRUE(
      Pump([&] { return chat.messageChatList.back().message.find("hi") != std::string::npos; }));
  EXPECT_EQ(chat.messageChatList.back().privilegies, 0);
}

// The sample items: 1 refills half the life bar, 2 is used once per life. The slot lists what
// the stock holds, in its order; using up the first leaves the second, which after one use
// waits for the next life.
TEST_F(ArenaTest, TheItemSlotUsesItemsOnTheOwnFighterAndOnceALifeItemsOnlyOnce) {
  ItemManager& stock = *StaticComponents::instance->itemManager.Get();
  ASSERT_TRUE(stock.RegisterItem(1));
  ASSERT_TRUE(stock.RegisterItem(2));
  ASSERT_TRUE(stock.RegisterItem(2));
  Enter(1);
  Spawn();
  ItemIngameManager& slot = *Arena()._itemManager.Get();
  ASSERT_EQ(slot.userItem.size(), 2u);
  EXPECT_TRUE(slot._ui.switchButton->interactable());
  PlayerLife& life = *Local()->_components->_component->_life.Get();
  // At full life the draught is not spent, and the feed says why.
  life.life = 1;
  slot.UseItem();
  EXPECT_EQ(stock.GetValue(1), 1);
  ASSERT_EQ(slot.userItem.size(), 2u);
  ASSERT_FALSE(Feed().empty());
  EXPECT_EQ(Feed().back(), "Your life is already full.");
  life.life = 0.2f;

  slot.UseItem();  // the draught: half the bar, and the last one
  EXPECT_FLOAT_EQ(life.life, 0.7f);
  EXPECT_EQ(stock.GetValue(1), 0);
  ASSERT_EQ(slot.userItem.size(), 1u);
  EXPECT_FALSE(slot._ui.switchButton->interactable());
  EXPECT_TRUE(slot._ui.useButton->interactable());

  slot.UseItem();  // the charm: once in this life
  EXPECT_EQ(stock.GetValue(2), 1);
  EXPECT_FALSE(slot._ui.useButton->interactable());
  slot.UseItem();
  EXPECT_EQ(stock.GetValue(2), 1);

  // The next life: usable again.
  slot.Reset();
  slot.Configure();
  EXPECT_TRUE(slot._ui.useButton->interactable());
  slot.UseItem();
  EXPECT_EQ(stock.GetValue(2), 0);
  EXPECT_TRUE(slot.userItem.empty());
  EXPECT_FALSE(slot._ui.useButton->interactable());
}

// Two entries of the database sharing an id are one stock: using it up takes both off the
// slot, and neither acts again for free.
TEST_F(ArenaTest, ItemsSharingAnIdAreUsedUpTogether) {
  ItemManager& stock = *StaticComponents::instance->itemManager.Get();
  auto edited = std::make_shared<ConfiguracaoPelquin>(*stock.configuration);
  const ItemProperty* found = stock.FindItem(1);
  ASSERT_TRUE(found);
  const ItemProperty draught = *found;
  edited->itemDatabase.database.push_back(draught);  // the same id again
  stock.configuration = edited;
  ASSERT_TRUE(stock.RegisterItem(1));
  Enter(1);
  Spawn();
  ItemIngameManager& slot = *Arena()._itemManager.Get();
  ASSERT_EQ(slot.userItem.size(), 2u);
  PlayerLife& life = *Local()->_components->_component->_life.Get();
  life.life = 0.1f;
  slot.UseItem();
  EXPECT_FLOAT_EQ(life.life, 0.6f);
  EXPECT_EQ(stock.GetValue(1), 0);
  EXPECT_TRUE(slot.userItem.empty());
  slot.UseItem();
  EXPECT_FLOAT_EQ(life.life, 0.6f);

  // An entry left over from a stock emptied meanwhile does nothing and goes.
  ASSERT_TRUE(stock.RegisterItem(1));
  slot.Configure();
  ASSERT_EQ(slot.userItem.size(), 2u);
  ASSERT_TRUE(stock.UseItem(draught));
  slot.UseItem();
  EXPECT_FLOAT_EQ(life.life, 0.6f);
  EXPECT_TRUE(slot.userItem.empty());
}

}  // namespace
