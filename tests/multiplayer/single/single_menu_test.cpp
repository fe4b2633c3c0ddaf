// The single match's screens against a scripted game server: the waiting message's delays and
// cancel, the time limit after a found match or a cancel, the settings window's rows, a
// result on the match card, and the arena's ready step and round banners.

#include <string>
#include <vector>

#include "engine/render/RichText.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "multiplayer/arena/ArenaComponents.h"
#include "multiplayer/hud/ArenaMainUI.h"
#include "multiplayer/single/IngameScreenManager.h"
#include "multiplayer/single/RoomSingle.h"
#include "multiplayer/single/SingleGameCreateMenu.h"
#include "multiplayer/single/SingleGameSearchMenu.h"
#include "multiplayer/single/SingleGameTypeMenu.h"
#include "multiplayer/single/SingleGameTypeUI.h"
#include "tests/multiplayer/MenuFixture.h"
#include "ui/MultipleSelection.h"
#include "ui/SelectionMenu.h"

namespace {

using gameserver::kMenuServerView;
using gameserver::kRoomSingleView;
using T = engine::NetType;

// This list has one player only, so a match started with it fills the first of the card's two
// slots and leaves the second empty.
constexpr const char* kPlayers = R"([{"userName":"Kael","characterId":"00"}])";

// Each server call of interest gets a handler that only writes its name into calls. A test presses
// buttons in the client, pumps until a name turns up there, and plays the server's side itself
// through Send.
class SingleMenuTest : public MenuFixture {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    // The handlers drop the arguments and send no reply, so calls can show which request arrived
    // and how often, but not with what values. The name is captured by copy because the handler
    // outlives this call of record.
    auto record = [this](std::string name) {
      return [this, name](int, const engine::NetValues&) { calls.push_back(name); };
    };
    server_->OnCall(kMenuServerView, "SearchMatch", {T::String, T::Bool, T::Int},
                    record("SearchMatch"));
    server_->OnCall(kMenuServerView, "CreateSingleMode",
                    {T::String, T::Int, T::Bool, T::Int, T::String}, record("CreateSingleMode"));
    server_->OnCall(kMenuServerView, "StopSearchMatch", {}, record("StopSearchMatch"));
    server_->OnCall(kMenuServerView, "LeaveSingleMode", {}, record("LeaveSingleMode"));
    server_->OnCall(kRoomSingleView, "ReadyForGame", {}, record("ReadyForGame"));
    server_->OnCall(kRoomSingleView, "OnSceneLoaded", {}, record("OnSceneLoaded"));
    // Connecting comes last, so the handlers are in place before the client can send its first
    // call.
    ConnectToServer();
  }
  SingleGameTypeMenu& Menu() { return *world.FindObjectOfType<SingleGameTypeMenu>(true); }
  SingleGameSearchMenu& Search() { return *world.FindObjectOfType<SingleGameSearchMenu>(true); }
  SingleGameCreateMenu& Create() { return *world.FindObjectOfType<SingleGameCreateMenu>(true); }
  MultipleSelectionManager& Form() { return *Search()._multipleSelectionManager.Get(); }
  MessageMenu& Waiting() { return *Menu()._messageMenu.Get(); }
  // Both conditions are needed: the interactable flag alone would also accept a button on a hidden
  // screen.
  bool Usable(engine::Button* b) { return b->isActiveAndEnabled() && b->interactable(); }
  void Send(int view, const char* name, engine::NetValues args = {}) {
    server_->CallOnClient(ServerId(), view, name, std::move(args));
  }
  // One arrival at any time since SetUp is enough, since calls is never cleared. To see a repeated
  // call, count the entries instead, as the first test does with "StopSearchMatch".
  bool Called(const std::string& name) { return std::count(calls.begin(), calls.end(), name) > 0; }
  // The public search through the menu, up to the open waiting message.
  void SearchPublic() {
    // Every press is followed by a wait for the screen it leads to, and both the selection and the
    // form are confirmed with the values they open with. A failed ASSERT ends only this helper,
    // not the test that called it.
    ASSERT_TRUE(Press("FindDuel"));
    SelectionMenu& selection = *Search()._selection.Get();
    ASSERT_TRUE(Pump([&] { return Shown(selection); }));
    selection._ui->confirmButton->Press();
    ASSERT_TRUE(Pump([&] { return Shown(Form()) && Usable(Form()._ui->confirmButton.Get()); }));
    Form()._ui->confirmButton->Press();
    // The wait is open here, but the request itself may still be held back: the first test finds
    // no "SearchMatch" even 0.8 seconds later.
    ASSERT_TRUE(Pump([&] { return Shown(Waiting()) && Menu().IsWaiting(); }));
  }
  std::vector<std::string> calls;
};

TEST_F(SingleMenuTest, TheRequestAndItsCancelWaitTheirDelaysAndAnUnansweredCancelEnds) {
  SearchPublic();
  EXPECT_EQ(engine::PlainText(MessageText()), "Looking for an opponent...");
  // This checks a lower bound only: 0.8 seconds pass without a request, and the Pump that follows
  // accepts any later moment within its own limit.
  Seconds(0.8f);
  EXPECT_FALSE(Called("SearchMatch"));
  ASSERT_TRUE(Pump([&] { return Called("SearchMatch"); }));
  // The back button has a delay of its own, counted here from the request's arrival: still
  // inactive after 0.8 seconds, usable some time later.
  Seconds(0.8f);
  EXPECT_FALSE(Usable(Waiting()._ui->backButton.Get()));
  ASSERT_TRUE(Pump([&] { return Usable(Waiting()._ui->backButton.Get()); }));
  Waiting()._ui->backButton->Press();
  ASSERT_TRUE(Pump([&] { return Called("StopSearchMatch"); }));
  // The press itself turns the button off, so the player cannot cancel a second time while the
  // answer is pending.
  EXPECT_FALSE(Usable(Waiting()._ui->backButton.Get()));
  // No confirmation: the wait ends, the cancel goes again, and a match that starts later is left.
  Seconds(SingleGameTypeMenu::kAnswerTimeout + 1);
  EXPECT_FALSE(MessageOpen());
  // One of the two comes from the press and the other from the menu when its time limit runs out.
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "StopSearchMatch"), 2);
  Send(kRoomSingleView, "StartGame", {std::string(kPlayers), int32_t(0), int32_t(0)});
  // The late start is answered with a leave, and neither the match card nor the game opens.
  ASSERT_TRUE(Pump([&] { return Called("LeaveSingleMode"); }));
  EXPECT_FALSE(Shown(Menu()));
  EXPECT_FALSE(Client().gameStarted);
}

TEST_F(SingleMenuTest, AFoundMatchBeforeTheCancelKeepsBackInactiveUntilItsTimeLimit) {
  SearchPublic();
  ASSERT_TRUE(Pump([&] { return Called("SearchMatch"); }));
  // No "StartGame" follows this call, so the time limit alone can end the wait.
  Send(kMenuServerView, "OnFindMatch");
  Seconds(2);
  EXPECT_TRUE(MessageOpen());
  // The match is found right after the request, while the button is still in its delay, and from
  // then on the button stays inactive.
  EXPECT_FALSE(Usable(Waiting()._ui->backButton.Get()));
  // With the 2 seconds already spent, this goes past the limit. Nobody has pressed back, so the
  // "StopSearchMatch" below is the menu's own.
  Seconds(SingleGameTypeMenu::kAnswerTimeout);
  EXPECT_FALSE(MessageOpen());
  EXPECT_TRUE(Called("StopSearchMatch"));
}

TEST_F(SingleMenuTest, ASettingsWindowShowsItsValuesAndKeepsItsRowsWhenReopened) {
  // These are set before the window opens, so its rows have to take their values from here: index
  // 1 must read "3" and the toggle must be off.
  Create().roundIndex = 1;
  Create().directTransformation = false;
  ASSERT_TRUE(Press("CreateDuel"));
  SelectionMenu& selection = *Create()._selection.Get();
  ASSERT_TRUE(Pump([&] { return Shown(selection); }));
  selection._ui->rightButton->Press();  // "Public duel"
  selection._ui->confirmButton->Press();
  // The same selection menu serves both the duel type and the map list, so being shown does not
  // tell the two steps apart. The selection id does.
  ASSERT_TRUE(Pump([&] {
    return Shown(selection) && selection.lastSelectId == SingleGameCreateMenu::kSelectionId;
  }));
  // The only single-mode map both ways round.
  const std::string map = selection._ui->subTittle->text();
  selection._ui->rightButton->Press();
  EXPECT_EQ(selection._ui->subTittle->text(), map);
  selection._ui->confirmButton->Press();
  MultipleSelectionManager& form = *Create()._multipleSelectionManager.Get();
  ASSERT_TRUE(Pump([&] { return Shown(form); }));
  EXPECT_EQ(form._ui->tittleText->text(), "room options");
  // The pointer is kept to compare after reopening: the same object there means that the row was
  // reused and not built again.
  SelectValue* rounds = form.valueConfigList[0].Get();
  EXPECT_EQ(rounds->valueText->text(), "3");
  EXPECT_FALSE(form.toggleConfigList[0]->toggle->isOn());
  rounds->rightButton->Press();  // wraps to the first entry
  EXPECT_EQ(rounds->valueText->text(), "1");
  // A press on the row writes to the menu's field at once, before the form is confirmed, so going
  // back does not lose the choice.
  EXPECT_EQ(Create().roundIndex, 0);
  // Back to the maps and on again: the same rows with their values.
  form._ui->backButton->Press();
  ASSERT_TRUE(Pump([&] { return Shown(selection) && !Shown(form); }));
  selection._ui->confirmButton->Press();
  ASSERT_TRUE(Pump([&] { return Shown(form); }));
  EXPECT_EQ(form.valueConfigList[0].Get(), rounds);
  EXPECT_EQ(rounds->valueText->text(), "1");
  // Confirming sends the creation with the chosen entry's index.
  form._ui->confirmButton->Press();
  ASSERT_TRUE(Pump([&] { return Called("CreateSingleMode"); }));
  // The value is read from the menu because the recorder keeps no arguments. It is the entry's
  // index: the row showing "1" gives 0.
  EXPECT_EQ(Menu().rounds, 0);
  EXPECT_TRUE(Menu().password.empty());
}

TEST_F(SingleMenuTest, AResultOnTheMatchCardShowsThatTheMatchCannotStart) {
  SearchPublic();
  ASSERT_TRUE(Pump([&] { return Called("SearchMatch"); }));
  Send(kMenuServerView, "OnFindMatch");
  // One player for two slots, on a map the data lacks: the rest of the card stays empty.
  Send(kRoomSingleView, "StartGame", {std::string(kPlayers), int32_t(1), int32_t(9)});
  ASSERT_TRUE(Pump([&] { return Shown(Menu()); }));
  SingleGameTypeUI& card = *Menu()._ui.Get();
  // The second argument of "StartGame" picks the round option by index, so 1 reads "Best of
  // three", matching the "3" that index 1 shows in the settings window.
  EXPECT_EQ(card.roundType->text(), "Best of three");
  EXPECT_EQ(card.mapName->text(), "");
  EXPECT_EQ(card.characterInfo[0].userName->text(), "Kael");
  EXPECT_EQ(card.characterInfo[1].userName->text(), "");
  Send(kRoomSingleView, "LoseGame");
  ASSERT_TRUE(Pump([&] { return MessageOpen() && !Shown(Menu()); }));
  EXPECT_EQ(engine::PlainText(MessageText()),
            "The match could not start: your opponent left or the connection was lost.");
  // The match ended while its card was up, so the client is still in the menu's scene.
  EXPECT_EQ(world.scenes().activeSceneName(), "Game");
  EXPECT_FALSE(Client().cantStartMatch);
  ASSERT_TRUE(Pump([&] { return Message()._ui->backButton->interactable(); }));
  Message()._ui->backButton->Press();
  ASSERT_TRUE(Pump([&] { return !MessageOpen(); }));
}

TEST_F(SingleMenuTest, AnEarlyReadyRunsOnceAndEachRoundShowsItsBanner) {
  SearchPublic();
  ASSERT_TRUE(Pump([&] { return Called("SearchMatch"); }));
  Send(kRoomSingleView, "StartGame", {std::string(kPlayers), int32_t(1), int32_t(0)});
  // The arena's objects are fetched only after this wait, once their scene is the active one.
  ASSERT_TRUE(Pump([&] { return world.scenes().activeSceneName() == "Multiplayer"; }));
  // "SetReady" while the main screen still opens: the banner follows the opening.
  Send(kRoomSingleView, "SetReady");
  ArenaComponents& arena = *ArenaComponents::Get();
  IngameScreenManager& banners = *arena._ingameScreenManager.Get();
  ASSERT_TRUE(Pump([&] { return Called("ReadyForGame") && banners.IsShowing(0); }));
  EXPECT_EQ(banners.roundImage->sprite(), banners.GetData(Round::RoundOne).roundIcon);
  EXPECT_TRUE(RoomSingle::instance->setReady);
  ASSERT_TRUE(Pump([&] { return RoomSingle::instance->GameStarted(); }));
  // The next round reopens the main screen; the first round's ready does not run again.
  Send(kRoomSingleView, "SetRound", {int32_t(2)});
  ASSERT_TRUE(Pump([&] { return Called("OnSceneLoaded"); }));
  // A full second without a new "SetReady" shows that the new round alone brings up no banner.
  Seconds(1);
  EXPECT_FALSE(banners.IsShowing(0));
  Send(kRoomSingleView, "SetReady");
  ASSERT_TRUE(Pump([&] { return banners.IsShowing(0); }));
  EXPECT_EQ(banners.roundImage->sprite(), banners.GetData(Round::RoundTwo).roundIcon);
  // If both rounds had the same icon, the check above would also pass with the first round's
  // banner.
  EXPECT_NE(banners.GetData(Round::RoundTwo).roundIcon, banners.GetData(Round::RoundOne).roundIcon);
}

}  // namespace
