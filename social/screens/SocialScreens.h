#pragma once
// The main menu's social screens, built and wired once per menu scene: the friends entry menu
// and its requests, the chat screens, the clan screen set, the player report window and the
// content-creator list. They use the scene's shared dialogs, and the lobby channel's social
// answers are routed to them while they live.

namespace engine {
class Button;
class Text;
class Transform;
class World;
}  // namespace engine

class ClanMainMenu;
class ErrorMenu;
class FlexibleWindow;
class FriendListSelection;
class GlobalChatMenu;
class InputMenu;
class MessageMenu;
class MultipleSelectionManager;
class RoomManager;
class SelectionMenu;
class UGCController;
class YoutuberSelection;

namespace socialscreens {

struct Dialogs {
  SelectionMenu* selection = nullptr;
  MessageMenu* message = nullptr;
  InputMenu* input = nullptr;
  ErrorMenu* error = nullptr;
  FlexibleWindow* flexible = nullptr;
  MultipleSelectionManager* options = nullptr;
  RoomManager* rooms = nullptr;
};

struct Screens {
  FriendListSelection* friends = nullptr;
  GlobalChatMenu* chat = nullptr;
  ClanMainMenu* clan = nullptr;
  UGCController* report = nullptr;
  YoutuberSelection* creators = nullptr;
};

// The main menu's chat button shows the unread marker through its caption.
Screens Add(engine::World& world, engine::Transform* parent, const Dialogs& dialogs,
            engine::Text* chatCaption);

}  // namespace socialscreens
