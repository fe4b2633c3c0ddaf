/*
 * Writes a mission step into the board's text lines, icon and confirm button. UpdateUI lays out
 * the whole step, and UpdateObjectiveProgress then replaces the objective lines with counts, so it
 * has to run second. UpdateUIComplete is the view for a mission with no step left. Translated
 * texts come from the two lists held by the component, and absent widgets are skipped.
 */
#include "social/missions/MissionUI.h"

#include <algorithm>

#include "social/MissionManager.h"
#include "ui/UiSupport.h"

namespace QRT {

namespace {

// These fixed names go into the progress lines, which do not use the translation lists. A value
// outside the four cases gives an empty string.
const char* DefeatTypeName(MissionDefeatType type) {
  switch (type) {
    case MissionDefeatType::All:
      return "All";
    case MissionDefeatType::GoodCharacters:
      return "GoodCharacters";
    case MissionDefeatType::BadCharacters:
      return "BadCharacters";
    case MissionDefeatType::Beasts:
      return "Beasts";
  }
  return "";
}

template <class List, class Type>
std::string FirstText(const List& list, Type type) {
  // The first entry of the type ends the search even if its data is empty; a later entry of the
  // same type is not tried.
  for (const auto& entry : list)
    if (entry.type == type) return entry.data.empty() ? std::string() : entry.data.front();
  return {};
}

// i must be within lines, as the subscript is unchecked; callers bound their loops by the list's
// size. A null entry is skipped.
void SetLine(const std::vector<engine::Ref<engine::Text>>& lines, size_t i, const std::string& t) {
  if (engine::Text* line = lines[i].Get()) line->SetText(t);
}

}  // namespace

void MissionUI::UpdateUI(const MissionStep& step) {
  SetTittle(LoadSprite(step.artData.resourcePath), step.artData.name);
  // Loops over the widgets and not the objectives, so lines left from a longer step are cleared.
  for (size_t i = 0; i < objetiveList.size(); ++i) {
    std::string text;
    if (i < step.objective.size()) {
      const MissionObjective& o = step.objective[i];
      text = "Defeat: " + std::to_string(o.defeatCount) + " " +
             GetDefeatTranslate(o.defeatType, Hooks().LanguageIndex());
    }
    SetLine(objetiveList, i, text);
  }
  for (size_t i = 0; i < rewardList.size(); ++i) {
    std::string text;
    // A null reward leaves its line empty and keeps the later ones in place.
    if (i < step.reward.size() && step.reward[i])
      text = GetRewardTranslate(step.reward[i]->type, Hooks().LanguageIndex()) + ": " +
             step.reward[i]->name;
    SetLine(rewardList, i, text);
  }
}

void MissionUI::UpdateUIComplete(SpritePtr icon, const std::string& tittle) {
  SetTittle(std::move(icon), tittle);
  // Has to follow SetTittle, which writes the same text widget.
  if (rewardName) rewardName->SetText("complete");
  for (size_t i = 0; i < objetiveList.size(); ++i) SetLine(objetiveList, i, "");
  for (size_t i = 0; i < rewardList.size(); ++i) SetLine(rewardList, i, "");
}

void MissionUI::UpdateObjectiveProgress(const MissionLoadData& record, const MissionStep& step) {
  // A record saved for another version of the step may have fewer slots: those lines stay.
  const size_t n =
      std::min({objetiveList.size(), step.objective.size(), record.DefeatSlots.size()});
  // With three lines, two objectives and one saved slot, n is 1. A count of 3 out of 5 beasts
  // reads "3/5 Beasts", and 5 reads "5/5 Beasts Complete".
  for (size_t i = 0; i < n; ++i) {
    const MissionObjective& o = step.objective[i];
    const int count = record.DefeatSlots[i].defeatCount;
    std::string text = std::to_string(count) + "/" + std::to_string(o.defeatCount) + " " +
                       DefeatTypeName(o.defeatType);
    if (count >= o.defeatCount) text += " Complete";
    SetLine(objetiveList, i, text);
  }
}

void MissionUI::SetTittle(SpritePtr icon, const std::string& tittle) {
  if (rewardImage) {
    // Full white at full alpha, so a tint set earlier does not colour the new icon.
    rewardImage->color = engine::Color{1, 1, 1, 1};
    SetSprite(rewardImage.Get(), std::move(icon));
  }
  if (rewardName) rewardName->SetText(tittle);
}

// The language index is ignored: the entry's first text is returned for every language.
std::string MissionUI::GetDefeatTranslate(MissionDefeatType type, int) const {
  return FirstText(missionDefeatTranslate, type);
}

std::string MissionUI::GetRewardTranslate(RewardType type, int) const {
  return FirstText(missionRewardTranslate, type);
}

void MissionUI::ConfigureConfirmButton(bool interactable) {
  if (confirmButton) confirmButton->SetInteractable(interactable);
}

void MissionUI::ConfigureConfirmTittle(const std::string& name) {
  if (confirmButtonText) confirmButtonText->SetText(name);
}

}  // namespace QRT
