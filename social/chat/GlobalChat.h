#pragma once
// The menu chats: a global channel, the clan channel and private conversations, one tab per
// other user, over the lobby channel. Lines are shown only as the server relays them, each
// channel keeping its last kMaxLines. Names and messages from other players are escaped
// before they reach the rich-text lines. At most ChatManager::kMaxTabs conversations are
// open; a new one beyond them closes the oldest one not being typed in.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "social/friends/DatabaseUser.h"
#include "ui/Interfaces.h"

namespace engine {
class Button;
class Image;
class InputField;
class Text;
}  // namespace engine

class ChatManager;
class GlobalChatMenu;

enum class ChatType { Global = 0, Custom = 1, Clan = 2 };

struct ChatProperty {
  static constexpr size_t kMaxLines = 7;
  std::string chatId;
  std::string userName;
  std::vector<std::string> messageList;
  ChatType chatType = ChatType::Global;
  ChatProperty() = default;
  ChatProperty(std::string id, std::string name, ChatType type)
      : chatId(std::move(id)), userName(std::move(name)), chatType(type) {}
  // Drops the oldest line when kMaxLines are held, then appends.
  void AddMessage(const std::string& line);
};

class GlobalChatUI : public engine::Component {
 public:
  engine::Ref<engine::Button> clanButton;
  std::vector<engine::Ref<engine::Text>> messageText;
  engine::Ref<engine::Image> chatButtonImg;
  engine::Ref<engine::Text> chatButtonText;  // the main menu's chat caption
  SpritePtr chatIcon, exclamationIcon;
  std::string chatCaption = "Chat";

  void UpdateUI(const std::vector<std::string>& lines);
  // onReset: the plain chat icon; otherwise the unread marker.
  void UpdateIcon(bool onReset);
};

class GlobalChat : public engine::Component {
 public:
  engine::Ref<ChatManager> _manager;
  engine::Ref<GlobalChatMenu> _menu;
  engine::Ref<GlobalChatUI> _ui;
  std::vector<ChatProperty> chatList{{"global", "Global", ChatType::Global},
                                     {"clan", "Clan", ChatType::Clan}};
  int selectedChat = 0;  // index into chatList
  engine::Ref<engine::InputField> input;
  ChatType chatType = ChatType::Global;

  void SelectGlobalChat();
  void SelectClanChat();
  void SelectChat(const DatabaseUser& user);
  void SetMessage();
  void SetGlobalMessage(const std::string& message, const std::string& playerName);
  void SetClanMessage(const std::string& message, const std::string& playerName);
  void SetPrivateMessage(const std::string& fromId, const std::string& message,
                         const std::string& playerName);
  // Removes the conversation's entry; when it was the selected one, selects the global
  // channel, otherwise the selection (and where a line goes) stays as it was.
  void DisableChat(const DatabaseUser& user);
  const ChatProperty* Selected() const;
  // The line as shown: the sender's name and the message, both escaped.
  static std::string Line(const std::string& playerName, const std::string& message);

 private:
  int Find(const std::string& chatId) const;
  int FindType(ChatType type) const;
  int FindClan() const;
  void Show();
};
