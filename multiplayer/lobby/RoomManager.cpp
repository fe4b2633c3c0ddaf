/*
 * Drives the room browser from list request to join. RoomMenu::Open asks RoomManager for the list;
 * the answer reaches OnGetRoomList, which cuts one page out of Rooms() and has RoomMenuUI fill its
 * fixed set of buttons. A click goes back to OnSelectRoom, which for a join closes the screen and
 * leads to a message or the password prompt; ConnectRoom then joins the room kept in roomProperty.
 * NetworkClient::asSpectator, shared by these classes, decides whether a click watches or joins.
 * Callbacks capture Refs and test them before use.
 */
#include "multiplayer/lobby/RoomManager.h"

#include "core/StaticComponents.h"
#include "core/VResources.h"
#include "engine/core/Log.h"
#include "engine/render/RichText.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "multiplayer/connection/NetworkClient.h"
#include "multiplayer/connection/NetworkComponent.h"
#include "multiplayer/lobby/RoomMenuInput.h"
#include "multiplayer/lobby/SpectatorMenu.h"
#include "ui/MessageMenu.h"
#include "ui/UiSupport.h"

namespace lg = engine::log;

namespace {

NetworkClient* Client() {
  StaticComponents* s = StaticComponents::instance.Get();
  return s ? s->networkClient.Get() : nullptr;
}

}  // namespace

// ---- one room button ---------------------------------------------------------------------

void ButtonConnectRoom::Configure(const Map* map, const RoomProps& room) {
  roomProperty = room;
  if (image_background) {
    // The default picture serves both a room without a known map and a map without an icon path.
    const std::string& path =
        map && !map->RoomIconPatch.empty() ? map->RoomIconPatch : std::string(kDefaultBackground);
    SetSprite(image_background.Get(), VResources::Load<engine::Sprite>(path));
  }
  // Escaped so that markup characters in a room name show as plain text.
  if (roomName) roomName->SetText(engine::EscapeRichText(room.roomName));
  if (roomGameMode) {
    roomGameMode->SetText(room.roomTeam ? "TeamMatch" : "DeathMatch");
    roomGameMode->color = room.roomTeam ? engine::Color{0, 1, 0, 1} : engine::Color{1, 0, 0, 1};
  }
  if (roomDirect) roomDirect->SetText(room.roomDirect ? "Direct" : "");
  if (playerCount)
    playerCount->SetText(std::to_string(room.roomCurrentPlayers) + "/" +
                         std::to_string(room.roomMaxPlayers));
  if (button) button->SetInteractable(true);
  SetShown(gameObject(), true);
}

void ButtonConnectRoom::Disable() {
  if (button) button->SetInteractable(false);
  SetShown(gameObject(), false);
}

void ButtonConnectRoom::OnClick() {
  NetworkClient* client = Client();
  // The mode is read at the click, not when the list was asked for; without a client it counts as
  // joining.
  if (_roomManager) _roomManager->OnSelectRoom(roomProperty, client && client->asSpectator);
}

void RoomMenuUI::Configure(const std::vector<RoomProps>& page) {
  StaticComponents* s = StaticComponents::instance.Get();
  const MapList* maps = s && s->configuracaoPelquin ? &s->configuracaoPelquin->map : nullptr;
  for (size_t i = 0; i < roomButton.size(); ++i) {
    ButtonConnectRoom* button = roomButton[i].Get();
    if (!button) continue;
    if (i < page.size()) {
      // Without a map list, each room on the page takes the default picture and logs the warning.
      const Map* map = maps ? maps->GetMap(page[i].roomMap) : nullptr;
      if (!map)
        lg::Warning(lg::Cat("room '", page[i].roomName, "' names the unknown map ", page[i].roomMap,
                            "; shown with the default picture"));
      button->Configure(map, page[i]);
    } else {
      // Slots beyond the end of the page are hidden, so a short last page shows no rooms left from
      // the previous one.
      button->Disable();
    }
  }
}

// ---- the screen --------------------------------------------------------------------------

void RoomMenu::Open(Action onOpenEvent) {
  OpenScreen(0, std::move(onOpenEvent));
  // GetRoom also clears asSpectator, so the screen opens in joining mode.
  if (_roomManager) _roomManager->GetRoom("Open");
}

void RoomMenu::Close(Action onCloseEvent) {
  CloseScreen(std::move(onCloseEvent));
}

void RoomMenu::MenuClose() {
  // Unlike Close, which leaves the spectator flag as it is, the close button ends spectator mode.
  if (NetworkClient* client = Client()) client->asSpectator = false;
  CloseScreen(nullptr);
}

// ---- the controller ----------------------------------------------------------------------

const std::vector<RoomProps>& RoomManager::Rooms() const {
  // Static, so the reference returned without a room list stays valid after the call.
  static const std::vector<RoomProps> none;
  NetworkRoom* room = _networkComponent ? _networkComponent->Room() : nullptr;
  return room ? room->RoomData() : none;
}

void RoomManager::GetRoom(const std::string& filter) {
  if (NetworkClient* client = Client()) client->asSpectator = false;
  OnRequestRoomList(filter);
}

void RoomManager::GetRoomSpectator(const std::string& filter) {
  if (NetworkClient* client = Client()) client->asSpectator = true;
  OnRequestRoomList(filter);
}

void RoomManager::LockButtons(bool locked) {
  if (!_ui) return;
  for (auto* list : {&_ui->menuButton, &_ui->searchButton, &_ui->arrowButton})
    for (auto& b : *list)
      if (b) b->SetInteractable(!locked);
}

void RoomManager::OnRequestRoomList(const std::string& filter) {
  roomPageIndex = 0;
  // Locked before the request goes out, so that even an answer given within the call ends with the
  // buttons unlocked.
  LockButtons(true);
  NetworkRoom* room = _networkComponent ? _networkComponent->Room() : nullptr;
  if (!room) {
    lg::Error("the room screen has no room list to ask");
    OnGetRoomList();
    return;
  }
  engine::Ref<RoomManager> self(this);
  room->GetRoomList(filter, [self] {
    if (self) self->OnGetRoomList();
  });
}

void RoomManager::OnGetRoomList() {
  UpdateRoomInterface();
  // Unlocks the arrows too, so the paging test has to come after it.
  LockButtons(false);
  if (!_ui) return;
  // The arrows page through the list when it holds more rooms than one page shows.
  const size_t count = Rooms().size();
  const bool paged = count > 3 || count > _ui->roomButton.size();
  for (auto& b : _ui->arrowButton)
    if (b) b->SetInteractable(paged);
}

void RoomManager::UpdateRoomInterface() {
  if (!_ui) return;
  const std::vector<RoomProps>& rooms = Rooms();
  const size_t n = _ui->roomButton.size();
  std::vector<RoomProps> page;
  for (size_t i = 0; i < n; ++i) {
    // Page 1 with 4 buttons starts at 1 * 4 + 0 = 4; of 6 rooms it takes only those at 4 and 5.
    size_t at = size_t(roomPageIndex) * n + i;
    if (at < rooms.size()) page.push_back(rooms[at]);
  }
  _ui->Configure(page);
}

void RoomManager::ChangeRoomPage(bool increase) {
  const int count = int(Rooms().size());
  const int n = _ui ? int(_ui->roomButton.size()) : 0;
  if (count == 0 || n == 0) return;
  if (increase) {
    // With 9 rooms and 4 buttons page 2 is the last: 4 * 3 = 12 is not below 9, so the next page
    // is 0.
    roomPageIndex = n * (roomPageIndex + 1) < count ? roomPageIndex + 1 : 0;
  } else if (roomPageIndex > 0) {
    --roomPageIndex;
  } else {
    // Index of the last page: 9 rooms by 4 give 9 / 4 = 2, while 8 rooms give 2 - 1 = 1, as an
    // exact fit has no partial page.
    roomPageIndex = count / n - (count % n == 0 ? 1 : 0);
  }
  UpdateRoomInterface();
}

FeedbackParam RoomManager::Message(const FeedbackData& pair) const {
  const FeedbackProperty* group = feedbackObject.GetData(pair.id);
  // A pair id without a group gives a default FeedbackParam rather than an error.
  return group ? group->GetParam(pair.code) : FeedbackParam{};
}

Action RoomManager::BackToRooms() {
  engine::Ref<MessageMenu> message = _messageMenu;
  engine::Ref<RoomMenu> menu = _menu;
  return [message, menu] {
    if (!message) return;
    message->Close([menu] {
      if (menu) menu->Open(nullptr);
    });
  };
}

void RoomManager::OnSelectRoom(const RoomProps& room, bool asSpectator) {
  if (asSpectator) {
    if (SpectatorMenu* spectator = _spectatorMenu.Get()) spectator->ConfigureSpectator(room);
    return;
  }
  // Kept for ConnectRoom, which runs later from the message's button and reads the group id from
  // here.
  roomProperty = room;
  if (!_messageMenu || !_menu) return;
  engine::Ref<MessageMenu> message = _messageMenu;
  StaticComponents* s = StaticComponents::instance.Get();
  const bool beastUnlocked = s && s->playerAttributes && s->playerAttributes->beastUnlocked;
  // Tested before the password, so a locked beast room never gets as far as the prompt.
  if (room.IsBeastRoom() && !beastUnlocked) {
    _messageMenu->Configure(Message({3, 4}), MessageConfiguration(nullptr, BackToRooms()));
    _menu->Close([message] {
      if (message) message->Open(nullptr);
    });
    return;
  }
  if (!room.HasPassword()) {
    engine::Ref<RoomManager> self(this);
    _menu->Close([self, message] {
      if (!self || !message) return;
      message->Configure(self->Message({2, 1}), MessageConfiguration(
                                                    [self] {
                                                      if (self) self->ConnectRoom();
                                                    },
                                                    self->BackToRooms()));
      message->ConfigureButtonTittle("Join");
      message->Open(nullptr);
    });
    return;
  }
  engine::Ref<RoomMenuInput> input = _roomInput;
  // Copied, since room is a reference that may not outlive the callback.
  const std::string password = room.roomPassword;
  _menu->Close([input, password] {
    if (input) input->RequestInput(password);
  });
}

void RoomManager::ConnectRoom() {
  if (_messageMenu) _messageMenu->BlockButtons(false);
  NetworkClient* client = Client();
  engine::Ref<RoomManager> self(this);
  auto fail = [self](const FeedbackData& pair) {
    if (self) self->OnConnectFail(pair);
  };
  // Without a client the failure path runs at once, with a default pair.
  if (!client) return fail(FeedbackData{});
  client->ConnectRoom(roomProperty.groupID, fail);
}

void RoomManager::OnConnectFail(const FeedbackData& pair) {
  if (!_messageMenu) return;
  _messageMenu->Configure(Message(pair), MessageConfiguration(nullptr, BackToRooms()));
  _messageMenu->HideButtons(true);
}
