// Open-room creation from the main menu against the stand-in: the game-type chooser, the map
// picker, the options form with its name and player-limit rules, the waiting message and the
// new room's arena; a refused or unanswered creation says so and leads back to the form.

#include <map>
#include <string>

#include "engine/ui/Selectable.h"
#include "multiplayer/arena/ArenaComponents.h"
#include "multiplayer/connection/NetworkClient.h"
#include "multiplayer/lobby/CreateRoomGameTypeSelection.h"
#include "multiplayer/lobby/CreateRoomManager.h"
#include "multiplayer/lobby/GlobalMapSelection.h"
#include "multiplayer/lobby/MatchSelectionViews.h"
#include "tests/multiplayer/MenuFixture.h"
#include "ui/MultipleSelection.h"
#include "ui/SelectionMenu.h"

namespace {

class CreateRoomTest : public MenuFixture {
 protected:
  SelectionMenu& Selection() { return *world.FindObjectOfType<SelectionMenu>(true); }
  MultipleSelectionManager& Form() { return *Manager()._multipleSelection.Get(); }
  CreateRoomManager& Manager() { return *world.FindObjectOfType<CreateRoomManager>(true); }
  std::string Shown() { return Selection()._ui->subTittle->text(); }
  bool SelectionOpen() { return MenuFixture::Shown(Selection()); }
  bool FormOpen() { return MenuFixture::Shown(Form()); }
  void Confirm() { Selection()._ui->confirmButton->Press(); }
  // Opens the game-type chooser and steps right until it shows the named type.
  void ChooseType(const std::string& type) {
    ASSERT_TRUE(Press("Create"));
    ASSERT_TRUE(Pump([&] { return SelectionOpen(); }));
    for (int i = 0; i < 5 && Shown() != type; ++i) Selection()._ui->rightButton->Press();
    ASSERT_EQ(Shown(), type);
    EXPECT_EQ(Selection()._ui->confirmButtonText->text(), "Choose");
    Confirm();
  }
  void ToForm(const std::string& map) {
    ChooseType("Free for all");
    ASSERT_TRUE(Pump([&] {
      return SelectionOpen() && Selection().lastSelectId == GlobalMapSelection::kSelectionId;
    }));
    for (int i = 0; i < 5 && Shown() != map; ++i) Selection()._ui->rightButton->Press();
    ASSERT_EQ(Shown(), map);
    Confirm();
    ASSERT_TRUE(Pump([&] { return FormOpen(); }));
  }
  void Name(const std::string& text) {
    SelectInput& row = *Form().inputList[0].Get();
    row.input->SetTextWithoutNotify(text);
    row.OnFinishInput();
  }
  SelectValue& Limit() { return *Form().valueConfigList[0].Get(); }
  bool ConfirmUsable() { return Form()._ui->confirmButton->interactable(); }
};

TEST_F(CreateRoomTest, TheFormBoundsItsValuesAndTheNewRoomOpensItsArena) {
  ConnectToServer();
  Client().asSpectator = true;  // left over from a watched room
  ToForm("Plains");
  EXPECT_FALSE(Client().asSpectator);  // the game-type chooser is a player's
  // The limit starts at the map's 8, cannot rise above it and stops at 2.
  EXPECT_EQ(Limit().valueText->text(), "8");
  Limit().rightButton->Press();
  EXPECT_EQ(Limit().valueText->text(), "8");
  for (int i = 0; i < 8; ++i) Limit().leftButton->Press();
  EXPECT_EQ(Limit().valueText->text(), "2");
  Limit().rightButton->Press();
  EXPECT_EQ(Limit().valueText->text(), "3");
  // The toggles show what the record sends.
  ASSERT_EQ(Form().toggleConfigList.size(), 2u);
  EXPECT_EQ(Form().toggleConfigList[0]->toggle->isOn(), Manager().roomProperty.roomTeam);
  EXPECT_EQ(Form().toggleConfigList[1]->toggle->isOn(), Manager().roomProperty.roomDirect);
  EXPECT_FALSE(ConfirmUsable());
  struct Case {
    const char* name;
    bool usable;
  };
  for (Case k : {Case{"ab", false}, Case{"Thirteen char", false}, Case{"abc", true},
                 Case{"Twelve chars", true}}) {
    Name(k.name);
    EXPECT_EQ(ConfirmUsable(), k.usable) << k.name;
  }
  Form().toggleConfigList[0]->toggle->SetIsOn(true);
  Form()._ui->confirmButton->Press();
  ASSERT_TRUE(Pump([&] { return MessageOpen(); }));
  EXPECT_EQ(MessageText(), "Creating the room...");
  ASSERT_TRUE(Pump([&] { return world.scenes().activeSceneName() == "Multiplayer"; }));
  const RoomProps& room = Client().roomInfo;
  EXPECT_EQ(room.roomName, "Twelve chars");
  EXPECT_EQ(room.roomMaxPlayers, 3);
  EXPECT_EQ(room.roomMap, 0);
  EXPECT_EQ(room.roomGameType, "FFA");
  EXPECT_TRUE(room.roomTeam);
  ASSERT_TRUE(Pump([&] { return Client().isPlaying; }));
  EXPECT_EQ(rooms_->PlayersIn(room.groupID), 1);
}

TEST_F(CreateRoomTest, BackStepsAndALockedBeastTypeLeadBackToTheChoosers) {
  ConnectToServer();
  ChooseType("Beast hunt");
  ASSERT_TRUE(Pump([&] { return MessageOpen(); }));
  EXPECT_FALSE(SelectionOpen());
  Message()._ui->backButton->Press();
  ASSERT_TRUE(Pump([&] { return SelectionOpen() && !MessageOpen(); }));
  EXPECT_EQ(Shown(), "Beast hunt");
  Selection()._ui->closeButton->Press();
  ASSERT_TRUE(Pump([&] { return !SelectionOpen(); }));

  // Back from the form shows the map last shown; back from the maps shows the game types.
  ToForm("Ruins");
  EXPECT_EQ(Limit().valueText->text(), "6");
  Form()._ui->backButton->Press();
  ASSERT_TRUE(Pump([&] { return SelectionOpen() && !FormOpen(); }));
  EXPECT_EQ(Shown(), "Ruins");
  Selection()._ui->closeButton->Press();
  ASSERT_TRUE(Pump([&] {
    return SelectionOpen() && Selection().lastSelectId == CreateRoomGameTypeSelection::kSelectionId;
  }));
}

TEST_F(CreateRoomTest, ARefusedOrUnansweredCreationSaysSoAndGoesBackToTheForm) {
  ConnectToServer();
  for (bool answered : {true, false}) {
    SCOPED_TRACE(answered);
    using T = engine::NetType;
    server_->OnCall(gameserver::kMenuServerView, "CreateRoom",
                    {T::String, T::String, T::Int, T::Int, T::Bool, T::String, T::Bool},
                    [this, answered](int player, const engine::NetValues&) {
                      if (answered)
                        server_->CallOnClient(player, gameserver::kMenuServerView,
                                              "OnCreateRoomError", {});
                    });
    if (answered) {
      ToForm("Plains");
      Name("Kael room");
    } else {
      ASSERT_TRUE(Pump([&] { return FormOpen(); }));
    }
    Form()._ui->confirmButton->Press();
    ASSERT_TRUE(Pump([&] { return MessageOpen(); }));
    if (!answered) Seconds(CreateRoomManager::kCreateTimeout + 0.5f);
    ASSERT_TRUE(Pump([&] { return MessageText() == "The room could not be created."; }));
    ASSERT_TRUE(Pump([&] { return Message()._ui->backButton->interactable(); }));
    Message()._ui->backButton->Press();
    // The form comes back as it was left.
    ASSERT_TRUE(Pump([&] { return FormOpen() && !MessageOpen(); }));
    EXPECT_TRUE(ConfirmUsable());
    EXPECT_EQ(world.scenes().activeSceneName(), "Game");
  }
}

// The selection dialog keeps a chooser's buttons when the next chooser has the same id, so
// every chooser of the menu's dialog has its own.
TEST_F(CreateRoomTest, EveryChooserOfTheMenusDialogHasItsOwnId) {
  std::map<int, int> choosers;
  for (engine::Component* c : world.FindObjectsOfType<engine::Component>(true))
    if (auto* chooser = dynamic_cast<ISelection*>(c)) ++choosers[chooser->Id()];
  EXPECT_GE(choosers.size(), 10u);
  for (auto [id, count] : choosers) EXPECT_EQ(count, 1) << "chooser id " << id;
}

// A game type shows its chooser entry; a map shows its id only, its picker writes the rest.
TEST_F(CreateRoomTest, SelectionViewsOfAGameTypeAndAMap) {
  const GameType& type = Locator().configuracaoPelquin->GameMode[0];
  GameTypeSelectionView view(type);
  EXPECT_EQ(view.Tittle().GetDescription(0), "Free for all");
  EXPECT_TRUE(view.Icon());
  EXPECT_EQ(view.GetMoneyInfo(), nullptr);
  Map map;
  map.id = 12;
  map.tittle = "Plains";
  MapSelectionView mapView(map);
  EXPECT_EQ(mapView.Id(), "12");
  EXPECT_EQ(mapView.Tittle().GetDescription(0), "");
  EXPECT_EQ(mapView.Icon(), nullptr);
}

}  // namespace
