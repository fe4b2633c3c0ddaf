#pragma once
// The room browser: the rooms of the connected game server page by page, one button per room,
// and joining the chosen one after a confirmation, a password prompt for a protected room, or
// a message saying why not. The same screen lists rooms to watch as a spectator.
//
// While a list request is out the filter, search and arrow buttons are locked; the answer
// always comes (the network client answers an offline or unanswered request with an empty
// list). The password is checked here: the server's join call carries none.

#include <string>
#include <vector>

#include "data/Feedback.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "multiplayer/lobby/RoomProps.h"
#include "ui/MenuAnimation.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine
class MessageMenu;
class NetworkComponent;
class RoomManager;
class RoomMenuInput;
class SpectatorMenu;
struct Map;

// One room button of the page.
class ButtonConnectRoom : public engine::Component {
 public:
  engine::Ref<RoomManager> _roomManager;
  RoomProps roomProperty;
  engine::Ref<engine::Image> image_background;
  engine::Ref<engine::Text> roomName, roomGameMode, roomDirect, playerCount;
  engine::Ref<engine::Button> button;

  // Shows the room; without its map the background is the default room picture.
  void Configure(const Map* map, const RoomProps& room);
  void Disable();
  void OnClick();

  static constexpr const char* kDefaultBackground = "Maps/DefaultRoom";
};

class RoomMenuUI : public engine::Component {
 public:
  std::vector<engine::Ref<ButtonConnectRoom>> roomButton;
  std::vector<engine::Ref<engine::Button>> searchButton, menuButton, arrowButton;
  const std::vector<engine::Ref<ButtonConnectRoom>>& RoomButton() const { return roomButton; }
  void Configure(const std::vector<RoomProps>& page);
};

class RoomMenu : public MenuCharacterUpgrade {
 public:
  engine::Ref<RoomManager> _roomManager;
  // Opens the screen and asks for the open-room list.
  void Open(Action onOpenEvent);
  void Close(Action onCloseEvent);
  // The screen's close button.
  void MenuClose();
};

class RoomManager : public engine::Component {
 public:
  engine::Ref<NetworkComponent> _networkComponent;
  engine::Ref<RoomMenu> _menu;
  engine::Ref<RoomMenuUI> _ui;
  engine::Ref<MessageMenu> _messageMenu;
  engine::Ref<RoomMenuInput> _roomInput;
  engine::Ref<SpectatorMenu> _spectatorMenu;
  FeedbackListObject feedbackObject;
  int roomPageIndex = 0;
  RoomProps roomProperty;

  void GetRoom(const std::string& filter);
  void GetRoomSpectator(const std::string& filter);
  void OnRequestRoomList(const std::string& filter);
  void OnGetRoomList();
  void UpdateRoomInterface();
  void ChangeRoomPage(bool increase);
  void OnSelectRoom(const RoomProps& room, bool asSpectator);
  void ConnectRoom();
  void OnConnectFail(const FeedbackData& pair);

  // The catalogue text of a pair.
  FeedbackParam Message(const FeedbackData& pair) const;
  // Closes the message, then reopens the room screen (which asks for a new list).
  Action BackToRooms();
  const std::vector<RoomProps>& Rooms() const;

 private:
  void LockButtons(bool locked);
};
