#include "multiplayer/ArenaChat.h"

#include "data/Feedback.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"

void ArenaChat::OnError(int code) {
  if (!messages)
    messages = gameObject()->world().resources().Load<FeedbackListObject>("Config/Messages");
  if (!messages) return;
  if (const FeedbackProperty* entry = messages->GetData(0))
    AddLine(entry->GetFeedback(code, languageIndex));
}

void ArenaChat::AddLine(std::string line) {
  lines.push_back(std::move(line));
  if (engine::Text* text = chatText.Get()) {
    std::string all;
    for (const std::string& l : lines) all += (all.empty() ? "" : "\n") + l;
    text->SetText(std::move(all));
  }
}
