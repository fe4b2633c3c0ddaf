// Two whole clients play single matches against the stand-in: they find each other by search
// from the main menu, see the match card, play the round with its banners to the result, and
// the winner spins the fortune wheel into the reward window and the menu; a private match
// found by its password runs a second round and ends when one player leaves.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "data/FortuneWheel.h"
#include "economy/adverts/Propaganda.h"
#include "economy/money/Dinheiro.h"
#include "economy/money/Vip.h"
#include "economy/rewards/RewardWindow.h"
#include "economy/wheels/FortuneWheelMotor.h"
#include "engine/core/Random.h"
#include "engine/platform/Adverts.h"
#include "engine/render/RichText.h"
#include "engine/ui/Text.h"
#include "fighter/setup/PlayerComponents.h"
#include "multiplayer/arena/ArenaConfig.h"
#include "multiplayer/connection/HostSetting.h"
#include "multiplayer/hud/ArenaChat.h"
#include "multiplayer/hud/ArenaMainUI.h"
#include "multiplayer/single/FortuneWheelIngameManager.h"
#include "multiplayer/single/IngameScreenManager.h"
#include "multiplayer/single/MessageIngameManager.h"
#include "multiplayer/single/SingleGameCreateMenu.h"
#include "multiplayer/single/SingleGameSearchMenu.h"
#include "multiplayer/single/SingleGameTypeMenu.h"
#include "multiplayer/single/SingleGameTypeUI.h"
#include "social/Experience.h"
#include "tests/multiplayer/RoadClient.h"
#include "tools/gameserver/GameServer.h"
#include "tools/gameserver/Rooms.h"
#include "tools/gameserver/SingleMatches.h"
#include "ui/InputMenu.h"
#include "ui/MessageMenu.h"
#include "ui/MultipleSelection.h"
#include "ui/SelectionMenu.h"

namespace roadtest {
namespace {

class SingleMatchTest : public ::testing::Test {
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
  template <class T>
  static T* Find(RoadClient& c) {
    return c.Do([&] { return c.world().FindObjectOfType<T>(true); });
  }
  static bool Shown(RoadClient& c, const MenuCharacterUpgrade* screen) {
    return c.Do([&] {
      auto* root = screen ? screen->animationParams.canvasObject() : nullptr;
      return root && root->activeInHierarchy();
    });
  }
  // The menu's message dialog, or the arena's.
  static MessageMenu* Message(RoadClient& c) {
    return c.Do([&]() -> MessageMenu* {
      if (ArenaComponents* arena = c.Arena())
        return arena->_messageIngameManager ? arena->_messageIngameManager->_messageMenu.Get()
                                            : nullptr;
      return Find<SingleGameTypeMenu>(c)->_messageMenu.Get();
    });
  }
  static SingleGameSearchMenu& Search(RoadClient& c) { return *Find<SingleGameSearchMenu>(c); }
  static SelectionMenu* Selection(RoadClient& c) { return Search(c)._selection.Get(); }
  static MultipleSelectionManager* Form(RoadClient& c) {
    return Search(c)._multipleSelectionManager.Get();
  }
  static std::string MessageText(RoadClient& c) {
    return c.Do([&] { return engine::PlainText(Message(c)->_ui->messageText->text()); });
  }
  static bool Usable(RoadClient& c, engine::Button* b) {
    return c.Do([&] { return b && b->isActiveAndEnabled() && b->interactable(); });
  }
  static void Click(RoadClient& c, engine::Button* b) {
    c.Do([&] { b->Press(); });
  }
  void Connect(RoadClient& c) {
    ASSERT_TRUE(c.Press("Connect"));
    ASSERT_TRUE(Pump([&] { return c.Client().isConnected && Usable(c, Button(c, "FindDuel")); }));
  }
  static engine::Button* Button(RoadClient& c, const char* name) {
    return c.Do([&] {
      engine::GameObject* o = c.world().Find(name);
      return o ? o->GetComponent<engine::Button>() : nullptr;
    });
  }
  // Main menu → find a duel → the entry (0 public, 1 private) of the find-match list.
  void ChooseSearch(RoadClient& c, int entry) {
    ASSERT_TRUE(c.Press("FindDuel"));
    SelectionMenu* selection = Selection(c);
    ASSERT_TRUE(Pump([&] { return Shown(c, selection); }));
    for (int i = 0; i < entry; ++i) Click(c, selection->_ui->rightButton.Get());
    Click(c, selection->_ui->confirmButton.Get());
  }
  void SearchPublic(RoadClient& c) {
    ChooseSearch(c, 0);
    MultipleSelectionManager* form = Form(c);
    ASSERT_TRUE(Pump([&] { return Shown(c, form) && Usable(c, form->_ui->confirmButton.Get()); }));
    EXPECT_EQ(c.Do([&] { return form->_ui->tittleText->text(); }), "Search Options");
    Click(c, form->_ui->confirmButton.Get());
  }
  void TypeInto(RoadClient& c, const std::string& text) {
    InputMenu* input = Search(c)._input.Get();
    ASSERT_TRUE(Pump([&] { return Shown(c, input); }));
    c.Do([&] {
      input->_ui->inputField->SetText(text);
      input->_ui->confirmButton->Press();
    });
  }
  SingleGameTypeMenu* Card(RoadClient& c) { return Find<SingleGameTypeMenu>(c); }
  IngameScreenManager* Banners(RoadClient& c) {
    return c.Arena() ? c.Arena()->_ingameScreenManager.Get() : nullptr;
  }
  // Up to the fight: both fighters spawned and the fight screen shown after the banners.
  void ToTheFight(int spawns = 1) {
    ASSERT_TRUE(Pump([&] {
      for (RoadClient* c : {a.get(), b.get()})
        if (c->Scene() != "Multiplayer" || !c->Local() || c->Copies().size() != 1 ||
            !RoomSingle::instance || c->Arena()->arenaConfig->spawnCount != spawns)
          return false;
      return true;
    }));
  }
  void Defeat(RoadClient& loser, RoadClient& winner) {
    const int killer = winner.Id();
    loser.Do([&] { loser.Local()->GetComponent<PlayerComponents>()->Death(killer); });
  }

  gameserver::GameServer server;
  gameserver::Rooms rooms{server};
  gameserver::SingleMatches single{server};
  std::unique_ptr<RoadClient> a, b;
};

TEST_F(SingleMatchTest, TwoSearchesMeetPlayTheRoundAndTheWinnerSpinsTheWheel) {
  Connect(*a);
  Connect(*b);
  SearchPublic(*a);
  // Waiting: no way out until the request is out and its cancel delay has passed.
  MessageMenu* waiting = Message(*a);
  ASSERT_TRUE(Pump([&] { return Shown(*a, waiting); }));
  EXPECT_EQ(MessageText(*a), "Looking for an opponent...");
  EXPECT_FALSE(Usable(*a, waiting->_ui->backButton.Get()));
  ASSERT_TRUE(Pump([&] { return single.IsWaiting(a->Id()); }));
  ASSERT_TRUE(Pump([&] { return Usable(*a, waiting->_ui->backButton.Get()); }));
  SearchPublic(*b);

  // Both see the card with both players and the single round, then the arena.
  ASSERT_TRUE(Pump([&] { return Shown(*a, Card(*a)) && Shown(*b, Card(*b)); }));
  EXPECT_NE(single.MatchOf(a->Id()), 0);
  EXPECT_EQ(single.MatchOf(a->Id()), single.MatchOf(b->Id()));
  SingleGameTypeUI* card = b->Do([&] { return Card(*b)->_ui.Get(); });
  b->Do([&] {
    EXPECT_EQ(card->roundType->text(), "One round");
    EXPECT_EQ(card->mapName->text(), "Plains");
    EXPECT_EQ(card->characterInfo[0].userName->text(), "Kael");
    EXPECT_EQ(card->characterInfo[1].userName->text(), "Mira");
  });
  ToTheFight();
  for (RoadClient* c : {a.get(), b.get()}) {
    EXPECT_EQ(c->Client().roomType, RoomType::Single);
    EXPECT_TRUE(c->Do([&] { return RoomSingle::instance->GameStarted(); })) << c->name();
  }

  // A chat line goes to both under the sender's name from the server's own record.
  a->Do([&] { a->Arena()->arenaChat->Message("good luck"); });
  ASSERT_TRUE(Pump([&] {
    return b->Do([&] {
      const auto& lines = b->Arena()->arenaChat->messageChatList;
      return !lines.empty() && engine::PlainText(lines.back().message) == "Kael: good luck";
    });
  }));

  // Mira falls: Kael wins, Mira loses.
  const int yellow = a->Do([&] {
    return StaticComponents::instance->dinheiroManager->GetDinheiro(DinheiroType::Amarelo)
        ->dinheiroValue;
  });
  const int experience =
      a->Do([&] { return StaticComponents::instance->experienceComponents->Experience(); });
  Defeat(*b, *a);
  IngameScreenManager* kael = Banners(*a);
  ASSERT_TRUE(Pump([&] { return a->Do([&] { return kael->IsShowing(1); }); }));
  MessageMenu* lost = Message(*b);
  ASSERT_TRUE(Pump([&] { return Shown(*b, lost) && Usable(*b, lost->_ui->confirmButton.Get()); }));
  EXPECT_EQ(MessageText(*b), "You lost the duel.");
  EXPECT_EQ(b->Do([&] { return lost->_ui->confirmText->text(); }), "leave");

  // The free spin: the drawn prize is paid and shown, and the window's close leads home.
  engine::Random::Seed(3);
  FortuneWheelIngameManager* wheel = a->Do([&] { return kael->_fortuneWheel.Get(); });
  int drawn = -1;
  ASSERT_TRUE(a->Press("Spin"));
  EXPECT_FALSE(Usable(*a, Button(*a, "Spin")));
  RewardWindow* reward = a->Do([&] { return wheel->_reward.Get(); });
  ASSERT_TRUE(Pump([&] { return a->Do([&] { return reward->IsOpen(); }); }));
  a->Do([&] {
    const float angle = wheel->_motor->CurrentAngle();
    const auto& items = wheel->wheel->WheelItem();
    drawn = int(angle + 0.5f) / int(360 / items.size());
    EXPECT_EQ(reward->_ui->description_text->text(), items[size_t(drawn)].reward->Description());
    auto& s = *StaticComponents::instance.Get();
    const int gained = s.dinheiroManager->GetDinheiro(DinheiroType::Amarelo)->dinheiroValue -
                       yellow + s.experienceComponents->Experience() - experience;
    EXPECT_GT(gained, 0);
  });
  ASSERT_TRUE(Pump([&] { return a->Scene() == "Game"; }));
  EXPECT_FALSE(a->Client().gameStarted);
  // The victory's banner advert went with the match.
  EXPECT_FALSE(a->Do([&] {
    return a->world().Service<engine::Adverts>().bannerShown(engine::BannerPosition::Top);
  }));
  Click(*b, lost->_ui->confirmButton.Get());
  ASSERT_TRUE(Pump([&] { return b->Scene() == "Game"; }));

  // Both can look for the next match at once.
  SearchPublic(*a);
  ASSERT_TRUE(Pump([&] { return single.IsWaiting(a->Id()); }));
  EXPECT_EQ(single.MatchOf(a->Id()), 0);
}

TEST_F(SingleMatchTest, APrivateMatchNeedsItsPasswordPlaysRoundsAndEndsWhenOneLeaves) {
  Connect(*a);
  Connect(*b);
  // Kael creates a private match of three rounds.
  ASSERT_TRUE(a->Press("CreateDuel"));
  SelectionMenu* selection = Selection(*a);
  ASSERT_TRUE(Pump([&] { return Shown(*a, selection); }));
  for (int i = 0; i < 2; ++i) Click(*a, selection->_ui->rightButton.Get());  // "Private duel"
  Click(*a, selection->_ui->confirmButton.Get());
  TypeInto(*a, "ember7");
  ASSERT_TRUE(Pump([&] {
    return Shown(*a, selection) && selection->lastSelectId == SingleGameCreateMenu::kSelectionId;
  }));
  Click(*a, selection->_ui->confirmButton.Get());
  MultipleSelectionManager* form = Form(*a);
  ASSERT_TRUE(Pump([&] { return Shown(*a, form) && Usable(*a, form->_ui->confirmButton.Get()); }));
  SelectValue* roundsRow = a->Do([&] { return form->valueConfigList[0].Get(); });
  EXPECT_EQ(a->Do([&] { return roundsRow->valueText->text(); }), "1");
  Click(*a, roundsRow->rightButton.Get());
  EXPECT_EQ(a->Do([&] { return roundsRow->valueText->text(); }), "3");
  Click(*a, form->_ui->confirmButton.Get());
  ASSERT_TRUE(Pump([&] { return single.IsWaiting(a->Id()); }));

  // A wrong password finds nothing; the message's back closes it.
  ChooseSearch(*b, 1);
  TypeInto(*b, "ember8");
  MessageMenu* message = Message(*b);
  ASSERT_TRUE(Pump([&] {
    return Shown(*b, message) && MessageText(*b) == "No private match has that password.";
  }));
  ASSERT_TRUE(Pump([&] { return Usable(*b, message->_ui->backButton.Get()); }));
  Click(*b, message->_ui->backButton.Get());
  ASSERT_TRUE(Pump([&] { return !Shown(*b, message); }));
  ChooseSearch(*b, 1);
  TypeInto(*b, "ember7");
  ASSERT_TRUE(Pump([&] { return Shown(*b, Card(*b)); }));
  EXPECT_EQ(b->Do([&] { return Card(*b)->_ui->roundType->text(); }), "Best of three");

  // Round one to Kael; round two starts from the main screen with new fighters.
  ToTheFight();
  Defeat(*b, *a);
  ASSERT_TRUE(Pump([&] { return single.Wins(a->Id()) == 1; }));
  ToTheFight(2);
  EXPECT_EQ(a->Do([&] { return RoomSingle::instance->CurrentRound(); }), Round::RoundTwo);

  // Mira leaves through the pause: Kael wins the match.
  ASSERT_TRUE(b->Press("Pause"));
  MessageMenu* pause = Message(*b);
  ASSERT_TRUE(Pump([&] { return Usable(*b, pause->_ui->confirmButton.Get()); }));
  Click(*b, pause->_ui->confirmButton.Get());
  ASSERT_TRUE(Pump([&] { return b->Scene() == "Game"; }));
  IngameScreenManager* kael = Banners(*a);
  ASSERT_TRUE(Pump([&] { return a->Do([&] { return kael->IsShowing(1); }); }));
  EXPECT_EQ(single.MatchOf(b->Id()), 0);
}

}  // namespace
}  // namespace roadtest
