/*
 * Turns error codes, chat lines and feed lines into text on the arena's screen. The two string
 * lists hold the state and the text objects are rewritten from them on each addition, so a line
 * added while its text is absent is shown by a later addition. Error codes are looked up in the
 * catalogue and then take the same path as chat lines.
 */
#include "multiplayer/ArenaChat.h"

#include "data/Feedback.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "ui/InputMenu.h"
#include "ui/UiSupport.h"

void ArenaChat::OnError(int code) {
  if (!messages)
    messages = gameObject()->world().resources().Load<FeedbackListObject>("Config/Messages");
  if (!messages) return;
  if (const FeedbackProperty* entry = messages->GetData(0))
    AddLine(CatalogueText(entry->GetParam(code)));
}

void ArenaChat::AddLine(std::string line) {
  lines.push_back(std::move(line));
  if (engine::Text* text = chatText.Get()) {
    std::string all;
    for (const std::string& l : lines) all += (all.empty() ? "" : "\n") + l;
    text->SetText(std::move(all));
  }
}

void ArenaChat::UpdateLog(std::string line) {
  if (messageList.size() >= kFeedLines) messageList.erase(messageList.begin());
  messageList.push_back(std::move(line));
  // Runs over the texts rather than the lines, so texts without a line are blanked: with one line
  // and three texts, the second and third get an empty string.
  for (size_t i = 0; i < messageUIList.size(); ++i)
    if (engine::Text* text = messageUIList[i].Get())
      text->SetText(i < messageList.size() ? messageList[i] : std::string());
}

bool ArenaChat::IsChatOpened() const {
  const CustomKeyboard* keyboard = _keyboard.Get();
  return keyboard && keyboard->IsChatOpened();
}
