#pragma once
// The conversation tabs of the chat screen and the chat screen itself. Tabs are pooled: a
// closed conversation hides its tab for the next one; at most kMaxTabs are shown, and a new
// conversation beyond them first closes the oldest one other than the selected conversation.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "social/friends/DatabaseUser.h"
#include "ui/MenuAnimation.h"

namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine

class GlobalChat;
class GlobalChatUI;

class ChatButton : public engine::Component {
 public:
  engine::Ref<GlobalChat> _globalChat;
  engine::Ref<engine::Image> background;
  engine::Ref<engine::Text> description;
  std::optional<DatabaseUser> userInfo;
  int opened = 0;  // order of opening, to find the oldest

  void Configure(const DatabaseUser& user, GlobalChat* chat);
  void Disable();
  void ClickEvent();
  void OnClickEvent();
};

class ChatManager : public MenuCharacterUpgrade {
 public:
  static constexpr size_t kMaxTabs = 6;
  static constexpr const char* kTabTemplate = "Social/ChatTab";

  engine::Ref<GlobalChat> _globalChat;
  std::string chatButton = kTabTemplate;
  engine::Ref<engine::RectTransform> chatParent;
  engine::Ref<GlobalChatUI> _ui;
  std::vector<engine::Ref<ChatButton>> chatButtonList;

  void CreateChat(const DatabaseUser& user);
  void OnOpenChat();
  void CloseChat(const DatabaseUser& user);
  size_t OpenTabs() const;
  bool HasTab(const std::string& userId) const;

 private:
  int opened_ = 0;
};

class GlobalChatMenu : public MenuCharacterUpgrade {
 public:
  engine::Ref<ChatManager> _manager;
  engine::Ref<GlobalChatUI> _ui;
  MenuStatus status = MenuStatus::Closed;

  void Open();
  void Open(const std::optional<DatabaseUser>& user);
  void Close();
  MenuStatus Status() const { return status; }
};
