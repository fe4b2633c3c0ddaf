/*
 * Holds the channels and private conversations in chatList, with selectedChat as the index of the
 * one on screen. Incoming messages are stored in their own entry and redrawn only if that entry is
 * selected. SetMessage sends the typed line by chatType and the selected entry. Opening and
 * closing conversations runs together with ChatManager, which owns the tabs and calls DisableChat
 * to remove an entry.
 */
#include "social/chat/GlobalChat.h"

#include "core/SocialManager.h"
#include "engine/core/Log.h"
#include "engine/render/RichText.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "multiplayer/connection/MenuServer.h"
#include "social/chat/ChatManager.h"
#include "social/screens/SocialSupport.h"

namespace lg = engine::log;

void ChatProperty::AddMessage(const std::string& line) {
  // Leaves room for exactly one line: with 7 held one is erased, with 9 held three are, and the
  // push brings the list back to 7.
  if (messageList.size() >= kMaxLines)
    messageList.erase(messageList.begin(),
                      messageList.begin() + std::ptrdiff_t(messageList.size() - kMaxLines + 1));
  messageList.push_back(line);
}

// ---- view --------------------------------------------------------------------------------

void GlobalChatUI::UpdateUI(const std::vector<std::string>& lines) {
  for (size_t i = 0; i < messageText.size(); ++i)
    if (messageText[i]) messageText[i]->SetText(i < lines.size() ? lines[i] : std::string());
}

void GlobalChatUI::UpdateIcon(bool onReset) {
  // The sprite changes only if the image and both icons are set; the caption below shows the
  // marker independently, as "Chat (!)".
  if (chatButtonImg && chatIcon && exclamationIcon)
    chatButtonImg->SetSprite(onReset ? chatIcon : exclamationIcon);
  if (chatButtonText) chatButtonText->SetText(onReset ? chatCaption : chatCaption + " (!)");
}

// ---- channels ----------------------------------------------------------------------------

std::string GlobalChat::Line(const std::string& playerName, const std::string& message) {
  return engine::EscapeRichText(playerName) + ": " + engine::EscapeRichText(message);
}

// Looks at private conversations only, so a user id such as "global" cannot match a built-in
// channel.
int GlobalChat::Find(const std::string& chatId) const {
  for (size_t i = 0; i < chatList.size(); ++i)
    if (chatList[i].chatType == ChatType::Custom && chatList[i].chatId == chatId) return int(i);
  return -1;
}

int GlobalChat::FindType(ChatType type) const {
  for (size_t i = 0; i < chatList.size(); ++i)
    if (chatList[i].chatType == type) return int(i);
  return -1;
}

// Goes by name. The clan entry starts at index 1, ahead of conversations appended later, so it is
// found before a player with the same name.
int GlobalChat::FindClan() const {
  for (size_t i = 0; i < chatList.size(); ++i)
    if (chatList[i].userName == "Clan") return int(i);
  return -1;
}

// The pointer leads into chatList and must not be kept across an added or erased entry. An index
// of -1, from a channel not found, gives null.
const ChatProperty* GlobalChat::Selected() const {
  return selectedChat >= 0 && size_t(selectedChat) < chatList.size()
             ? &chatList[size_t(selectedChat)]
             : nullptr;
}

void GlobalChat::Show() {
  if (!_ui) return;
  const ChatProperty* s = Selected();
  _ui->UpdateUI(s ? s->messageList : std::vector<std::string>{});
}

void GlobalChat::SelectGlobalChat() {
  chatType = ChatType::Global;
  selectedChat = FindType(ChatType::Global);
  Show();
}

void GlobalChat::SelectClanChat() {
  // The clan channel also runs under Global; SetMessage tells it apart by the selected entry's
  // name.
  chatType = ChatType::Global;
  selectedChat = FindClan();
  Show();
}

void GlobalChat::SelectChat(const DatabaseUser& user) {
  chatType = ChatType::Custom;
  int found = Find(user.userId);
  // Selecting the selected conversation closes it. CloseChat comes back through DisableChat, which
  // selects the global channel and so resets chatType.
  if (found >= 0 && found == selectedChat) {
    if (_manager) _manager->CloseChat(user);
    return;
  }
  if (found < 0) {
    chatList.emplace_back(user.userId, user.userName, ChatType::Custom);
    found = int(chatList.size()) - 1;
  }
  selectedChat = found;
  Show();
}

void GlobalChat::DisableChat(const DatabaseUser& user) {
  int found = Find(user.userId);
  if (found < 0) return;
  const bool wasSelected = found == selectedChat;
  // Later entries move down by one: with entry 2 erased and 4 selected, selectedChat has to become
  // 3.
  chatList.erase(chatList.begin() + found);
  if (wasSelected) return SelectGlobalChat();
  // Another conversation or channel stays selected, and stays the one a line goes to.
  if (found < selectedChat) --selectedChat;
  Show();
}

void GlobalChat::SetMessage() {
  const std::string text = input ? input->text() : std::string();
  MenuServer* lobby = social::Lobby();
  const ChatProperty* s = Selected();
  if (!lobby || !s) return lg::Warning("chat: no lobby channel; the line is not sent");
  // Tested before the name, so a line to a player called "Clan" still goes to that player and not
  // to the clan.
  if (chatType == ChatType::Custom)
    lobby->SentPrivateMessage(s->chatId, text);
  else if (s->userName == "Clan") {
    SocialManager* id = social::Identity();
    lobby->SentClanmessage(id ? id->userClan.clanId : std::string(), text);
  } else
    lobby->SentGlobalmessage(text);
}

void GlobalChat::SetGlobalMessage(const std::string& message, const std::string& playerName) {
  int i = FindType(ChatType::Global);
  if (i < 0) return;
  chatList[size_t(i)].AddMessage(Line(playerName, message));
  if (i == selectedChat) Show();
}

void GlobalChat::SetClanMessage(const std::string& message, const std::string& playerName) {
  int i = FindClan();
  if (i < 0) return;
  chatList[size_t(i)].AddMessage(Line(playerName, message));
  if (i == selectedChat) Show();
}

void GlobalChat::SetPrivateMessage(const std::string& fromId, const std::string& message,
                                   const std::string& playerName) {
  if (fromId.empty()) return;
  int i = Find(fromId);
  if (i < 0) {
    // The tab comes first because CreateChat may erase the oldest conversation from chatList; an
    // index taken before that could be off by one. The new conversation is not selected.
    if (_manager && !_manager->HasTab(fromId))
      _manager->CreateChat(DatabaseUser(playerName, fromId));
    chatList.emplace_back(fromId, playerName, ChatType::Custom);
    i = int(chatList.size()) - 1;
  }
  // Only a closed menu gets the marker; GlobalChatMenu clears it on opening.
  if (_menu && _menu->Status() == MenuStatus::Closed && _ui) _ui->UpdateIcon(false);
  chatList[size_t(i)].AddMessage(Line(playerName, message));
  if (i == selectedChat) Show();
}
