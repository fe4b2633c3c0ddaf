/*
 * Sends the typed line to the lobby and shows the lines handed to UpdateChat. Sending does not
 * touch the message list; a line appears only through UpdateChat.
 */
#include "social/chat/Chat.h"

#include "core/StaticComponents.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "multiplayer/connection/MenuServer.h"
#include "social/screens/SocialSupport.h"

void Chat::Open() {
  OpenScreen(0, nullptr);
}

void Chat::Close() {
  CloseScreen(nullptr);
}

void Chat::EnviarMensagemGlobal() {
  const std::string text = chatGlobal ? chatGlobal->text() : std::string();
  // Before the first send lastMessage is empty, so an empty input stops here too.
  if (text == lastMessage) return;
  lastMessage = text;
  StaticComponents* s = StaticComponents::instance.Get();
  const int colour =
      s && s->playerAttributes ? s->playerAttributes->PlayerProperties.selectedColorID : 0;
  if (MenuServer* lobby = social::Lobby()) lobby->ChatMessage(text, colour);
}

void Chat::UpdateChat(const std::string& line) {
  if (messageListGlobal.size() >= kMaxLines) messageListGlobal.erase(messageListGlobal.begin());
  messageListGlobal.push_back(line);
  // Labels past the last line are blanked: three lines on seven labels clear the last four.
  for (size_t i = 0; i < messageUIListGlobal.size(); ++i)
    if (messageUIListGlobal[i])
      messageUIListGlobal[i]->SetText(i < messageListGlobal.size() ? messageListGlobal[i] : "");
}
