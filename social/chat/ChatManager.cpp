/*
 * Keeps the conversation tabs in step with the entries of GlobalChat and opens or closes the chat
 * screen. A tab carries its user and passes clicks to GlobalChat::SelectChat, which may call back
 * into ChatManager::CloseChat. CloseChat removes the conversation first and then hides the tab, so
 * CreateChat can reuse it. GlobalChatMenu holds the open or closed status that GlobalChat reads
 * when a private message arrives.
 */
#include "social/chat/ChatManager.h"

#include "core/SocialManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "social/chat/GlobalChat.h"
#include "social/screens/SocialSupport.h"

// ---- a tab -------------------------------------------------------------------------------

void ChatButton::Configure(const DatabaseUser& user, GlobalChat* chat) {
  if (!_globalChat && chat) _globalChat = chat;
  userInfo = user;
  // Names come from other players: shown as written.
  if (description) {
    description->richText = false;
    description->SetText(user.userName);
  }
}

void ChatButton::Disable() {
  // Without a user the hidden tab no longer matches in HasTab or CloseChat and cannot be picked as
  // the oldest.
  userInfo.reset();
  gameObject()->SetActive(false);
}

void ChatButton::ClickEvent() {
  OnClickEvent();
}

void ChatButton::OnClickEvent() {
  // Clicking the tab of the conversation already selected closes it, because SelectChat works as a
  // toggle.
  if (_globalChat && userInfo) _globalChat->SelectChat(*userInfo);
}

// ---- the tabs ----------------------------------------------------------------------------

bool ChatManager::HasTab(const std::string& userId) const {
  for (const auto& t : chatButtonList)
    if (t && t->userInfo && t->userInfo->userId == userId) return true;
  return false;
}

size_t ChatManager::OpenTabs() const {
  size_t n = 0;
  for (const auto& t : chatButtonList)
    if (t && t->gameObject()->activeSelf() && t->userInfo) ++n;
  return n;
}

// Does not look for an existing tab of the same user; callers ask HasTab first, or the user would
// get two.
void ChatManager::CreateChat(const DatabaseUser& user) {
  if (OpenTabs() >= kMaxTabs) {
    // The conversation being typed is never the one that makes room: its line must still go
    // to the player it was meant for.
    const ChatProperty* typing = _globalChat ? _globalChat->Selected() : nullptr;
    // Stays empty while the global or clan channel is selected, so no conversation is then spared.
    const std::string typingId =
        typing && typing->chatType == ChatType::Custom ? typing->chatId : std::string();
    // The lowest opened number is the oldest. With tabs numbered 1 to 6 and tab 1 selected, tab 2
    // is closed and the new conversation gets number 7.
    ChatButton* oldest = nullptr;
    for (auto& t : chatButtonList)
      if (t && t->userInfo && t->userInfo->userId != typingId &&
          (!oldest || t->opened < oldest->opened))
        oldest = t.Get();
    if (oldest) {
      engine::log::Info("chat: the oldest conversation makes room for a new one");
      CloseChat(*oldest->userInfo);
    }
  }
  ChatButton* tab = nullptr;
  // A hidden tab is taken before a new one is made, including one hidden just above.
  for (auto& t : chatButtonList)
    if (t && !t->gameObject()->activeSelf()) {
      tab = t.Get();
      break;
    }
  if (tab) {
    tab->gameObject()->SetActive(true);
  } else {
    engine::GameObject* made = gameObject()->world().templates().Instantiate(
        chatButton, chatParent ? chatParent->transform() : transform());
    tab = made ? made->GetComponent<ChatButton>() : nullptr;
    if (!tab) return engine::log::Error("chat: the tab template cannot be made");
    chatButtonList.push_back(tab);
  }
  // Numbered on reuse as well, so a recycled tab counts as the newest and not by its former age.
  tab->opened = ++opened_;
  tab->Configure(user, _globalChat.Get());
  if (chatParent) tab->transform()->SetParent(chatParent->transform(), false);
}

void ChatManager::OnOpenChat() {
  GlobalChat* chat = _globalChat.Get();
  if (!chat) return;
  if (chat->_ui && chat->_ui->clanButton) {
    SocialManager* id = social::Identity();
    chat->_ui->clanButton->SetInteractable(id && !id->userClan.clanId.empty());
  }
  // Conversations only: the global and clan channels have buttons of their own.
  std::vector<ChatProperty> entries = chat->chatList;
  for (const ChatProperty& e : entries) {
    if (e.chatType != ChatType::Custom) continue;
    if (!HasTab(e.chatId)) CreateChat(DatabaseUser(e.userName, e.chatId));
  }
  chat->SelectGlobalChat();
}

void ChatManager::CloseChat(const DatabaseUser& user) {
  for (auto& t : chatButtonList) {
    if (!t || !t->userInfo || t->userInfo->userId != user.userId) continue;
    // Must run before Disable: user can be a reference to this tab's own userInfo, as when
    // CreateChat makes room, and Disable resets it. Nothing may read user after that.
    if (_globalChat) _globalChat->DisableChat(user);
    t->Disable();
    return;
  }
}

// ---- the screen --------------------------------------------------------------------------

void GlobalChatMenu::Open() {
  Open(std::nullopt);
}

void GlobalChatMenu::Open(const std::optional<DatabaseUser>& user) {
  if (_manager) {
    if (user) {
      // One tab per conversation: a second opening for the same user selects its tab.
      if (!_manager->HasTab(user->userId)) _manager->CreateChat(*user);
      // SelectChat is called only if this conversation is not selected yet; a second call would
      // close it instead of showing it.
      GlobalChat* chat = _manager->_globalChat.Get();
      const ChatProperty* selected = chat ? chat->Selected() : nullptr;
      if (chat &&
          !(selected && selected->chatType == ChatType::Custom && selected->chatId == user->userId))
        chat->SelectChat(*user);
    } else {
      _manager->OnOpenChat();
    }
  }
  // From here on private messages no longer set the unread marker, and the icon is put back to
  // plain.
  status = MenuStatus::Opened;
  if (_ui) _ui->UpdateIcon(true);
  OpenScreen(0, nullptr);
}

void GlobalChatMenu::Close() {
  status = MenuStatus::Closed;
  if (_ui) _ui->UpdateIcon(true);
  CloseScreen(nullptr);
}
