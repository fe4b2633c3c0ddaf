/*
 * Writes the name and tag to their labels through one helper, which turns rich text off before
 * setting the text and skips a label that is not wired.
 */
#include "social/profile/PlayerProfileUI.h"

namespace {
void Show(engine::Text* label, const std::string& text) {
  if (!label) return;
  label->richText = false;
  label->SetText(text);
}
}  // namespace

void PlayerProfileUI::ConfigureProfile(const std::string& userName, const std::string& userTag) {
  UpdateNickname(userName);
  UpdateTag(userTag);
}

void PlayerProfileUI::UpdateNickname(const std::string& nickname) {
  Show(nameText.Get(), nickname);
}

void PlayerProfileUI::UpdateTag(const std::string& tag) {
  Show(tagText.Get(), tag);
}
