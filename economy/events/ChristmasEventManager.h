#pragma once
// The dark event's window: the event's description and a join button. Joining takes a dark
// character and a game-server connection; then the window closes, a "Connecting" notice opens
// and, 1 s after it is open, the client asks the server for the event room. Entering it is
// the ordinary room flow (the scene changes); a refusal, no answer within the lobby's join
// time or a lost connection turns the notice into a message whose close button leads back to
// the window. A wrong character or no connection shows an "Error" notice that leads back too.
//
// The dark-only rule is the client's own: the room request carries no character.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "ui/Interfaces.h"
#include "ui/MenuAnimation.h"

class FlexibleWindow;
class MenuServer;
class NetworkClient;
class PlayerInfo;

namespace engine {
class Text;
}

class ChristmasEventManager : public engine::Component {
 public:
  static constexpr const char* kConnecting = "Connecting on server, please wait...";
  static constexpr float kRequestDelay = 1;

  engine::Ref<engine::Text> descriptionText;
  engine::Ref<MenuCharacterUpgrade> _animation;
  MenuAnimationParams _windowParam;
  // Services of the scene and the locator; the locator's and the live lobby channel when unset.
  engine::Ref<FlexibleWindow> _window;
  engine::Ref<PlayerInfo> playerInfo;
  engine::Ref<NetworkClient> networkClient;
  engine::Ref<MenuServer> menuServer;

  void RequestWindow();
  void Open(Action onOpen);
  void RequestConnectToEvent();
  void ExternalClose(Action onClosed);
  void Close();

  // A localised text with every "++" turned into a line break.
  static std::string WithLineBreaks(const std::string& text);

 private:
  void ShowError(const std::string& key);
  engine::Routine RequestRoom();
  void OnRoomFailed();
  FlexibleWindow* Window() const;
  PlayerInfo* Player() const;
  NetworkClient* Client() const;
  MenuServer* Server() const;
};
