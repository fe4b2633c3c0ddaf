/*
 * Carries typed lines out to the match's room and shows received lines in two short scrolling
 * lists. A typed line goes from the keyboard's callback through the filter in Message to the room,
 * and is not added to the chat list here. UpdateLog and UpdateChat each trim their list, append
 * the line and then rewrite the text slots from the list, fitting the band behind each slot to its
 * new text. Update handles the opening key and mirrors the text being typed.
 */
#include "multiplayer/hud/ArenaChat.h"

#include <algorithm>

#include "core/SocialManager.h"
#include "core/StaticComponents.h"
#include "data/Feedback.h"
#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Resources.h"
#include "engine/core/Utf8.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/RichText.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "multiplayer/arena/Room.h"
#include "multiplayer/connection/NetworkClient.h"
#include "multiplayer/single/RoomSingle.h"
#include "ui/InputMenu.h"
#include "ui/UiSupport.h"

namespace {

constexpr const char* kBlocked[] = {"<", ">", "/", "=", "gay", "fdp", "fuck", "viado"};

// The colour of a chat line by its sender's privilege; lines of no known rank are plain white.
engine::Color PrivilegeColor(int privilegies) {
  switch (privilegies) {
    case 35:
      return {0, 1, 0, 1};
    case 45:
      return {1, 0.92f, 0.016f, 1};
    case 55:
      return {1, 0, 0, 1};
    default:
      return engine::Color::White();
  }
}

}  // namespace

bool ArenaChat::Acceptable(const std::string& message) {
  // The limit counts characters, not bytes, so 34 accented letters still pass although they take
  // more than 34 bytes in UTF-8.
  const size_t length = engine::utf8::Length(message);
  if (length == 0 || length > kMaxMessage) return false;
  // A piece is refused wherever it stands in the text, so "1/2" is not sent because of its slash.
  for (const char* piece : kBlocked)
    if (message.find(piece) != std::string::npos) return false;
  return true;
}

std::string ArenaChat::ChatText(const Others& others, const std::string& senderName,
                                const std::string& senderTag, int privilegies, int color,
                                const std::string& message) {
  // The message is escaped so that markup inside it shows as typed instead of styling the line.
  return SocialManager::GetPlayerName(others, senderName, senderTag, privilegies, color, "", 0) +
         ": " + engine::EscapeRichText(message);
}

void ArenaChat::OpenChat() {
  CustomKeyboard* keyboard = _keyboard.Get();
  // A second call while the chat is open does nothing, so the line being typed is not disturbed.
  if (!keyboard || keyboard->IsChatOpened()) return;
  engine::Ref<ArenaChat> self(this);
  keyboard->OpenKeyboard([self](const std::string& text) {
    if (self) self->Message(text);
  });
}

bool ArenaChat::IsChatOpened() const {
  const CustomKeyboard* keyboard = _keyboard.Get();
  return keyboard && keyboard->IsChatOpened();
}

void ArenaChat::Message(const std::string& message) {
  if (!Acceptable(message)) return;
  StaticComponents* s = StaticComponents::instance.Get();
  NetworkClient* client = s ? s->networkClient.Get() : nullptr;
  // A single room takes the line through RoomSingle; another room type, or no client at all, goes
  // to Room. When the chosen room does not exist, the line is dropped.
  if (client && client->roomType == RoomType::Single) {
    if (RoomSingle* single = RoomSingle::instance.Get()) single->ChatMessage(message);
  } else if (Room* room = Room::instance.Get()) {
    room->ChatMessage(message);
  }
}

void ArenaChat::UpdateLog(std::string line) {
  // Trimming comes before appending, so the list never exceeds its limit: with three lines held,
  // the oldest goes and the new one lands at index 2.
  if (messageList.size() >= kFeedLines) messageList.erase(messageList.begin());
  messageList.push_back(std::move(line));
  for (size_t i = 0; i < messageUIList.size(); ++i)
    if (engine::Text* text = messageUIList[i].Get()) {
      // Slots beyond the stored lines are emptied. The band is fitted after this, because its size
      // and visibility are read from the text just set.
      text->SetText(i < messageList.size() ? messageList[i] : std::string());
      if (i < messageBackingList.size()) FitBacking(messageBackingList[i].Get(), text);
    }
}

void ArenaChat::FitBacking(engine::Image* backing, const engine::Text* line) {
  if (!backing) return;
  const bool shown = line && !line->text().empty();
  backing->gameObject()->SetActive(shown);
  if (!shown) return;
  engine::RectTransform* r = backing->rectTransform();
  // The width is capped at the line's own box. In a 300 wide box, a text measuring 200 gives a
  // band of 216 with both margins, and one measuring 400 gives 316.
  const float width = std::min(line->Measure(0).x, line->rectTransform()->sizeDelta().x);
  r->SetSizeDelta({width + 2 * kBackingMargin, r->sizeDelta().y});
}

void ArenaChat::UpdateChat(std::string line, int privilegies) {
  if (messageChatList.size() >= kChatLines) messageChatList.erase(messageChatList.begin());
  messageChatList.push_back(ChatLine{std::move(line), privilegies});
  for (size_t i = 0; i < messageChatUIList.size(); ++i) {
    engine::Text* text = messageChatUIList[i].Get();
    if (!text) continue;
    if (i >= messageChatList.size()) {
      text->SetText("");
    } else {
      text->SetText(messageChatList[i].message);
      // The privilege is stored with its line, so the colour moves along when the line shifts to
      // another slot.
      text->color = PrivilegeColor(messageChatList[i].privilegies);
    }
    if (i < messageChatBackingList.size()) FitBacking(messageChatBackingList[i].Get(), text);
  }
}

void ArenaChat::OnError(int code) {
  // The catalogue is loaded at the first error and then kept; if loading fails, nothing is shown
  // and the next error tries again.
  if (!feedbackData)
    feedbackData = gameObject()->world().resources().Load<FeedbackListObject>("Config/Messages");
  if (!feedbackData) return;
  if (const FeedbackProperty* entry = feedbackData->GetData(0))
    UpdateChat(CatalogueText(entry->GetParam(code)), 0);
}

void ArenaChat::Update() {
  engine::Input& input = gameObject()->world().Service<engine::Input>();
  // Return opens the chat only while it is closed; once open, the key is left to the keyboard.
  if (!IsChatOpened() && input.GetKeyDown(engine::KeyCode::Return)) OpenChat();
  if (engine::Text* line = inputText.Get()) {
    const CustomKeyboard* keyboard = _keyboard.Get();
    const bool open = keyboard && keyboard->IsChatOpened() && keyboard->keyboard;
    // The line is rebuilt each frame with a trailing underscore as a cursor: typing "hi" shows
    // "Say: hi_" when the prompt is untranslated. A closed chat empties it.
    line->SetText(open ? Hooks().Translate("Say: ") + keyboard->keyboard->text() + "_" : "");
  }
}
