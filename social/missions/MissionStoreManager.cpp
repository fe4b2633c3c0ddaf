/*
 * Runs the mission page of one character: browsing the missions, then accepting, cancelling or
 * collecting the shown one. OpenMission and ChangeMission pick selectedMission, and Configure then
 * compares it with the active mission of the same type, kept in currentMission. From that
 * comparison come onMission, missionComplete and missionStep, which decide the button's label and
 * what ButtonAction does. The widgets are written through _ui, while progress is read from and
 * changed in the mission and score managers.
 */
#include "social/missions/MissionStoreManager.h"

#include "core/StaticComponents.h"
#include "economy/store/Store.h"
#include "engine/core/Log.h"
#include "social/MissionManager.h"
#include "social/MissionScoreManager.h"
#include "social/missions/MissionMenu.h"
#include "social/missions/MissionMenuManager.h"
#include "social/missions/MissionUI.h"
#include "ui/IconChooser.h"
#include "ui/UiSupport.h"

namespace lg = engine::log;

namespace {
// A mission is identified by id and type together; the same id under another type is a different
// mission.
bool Same(const MissionProperty& a, const MissionProperty& b) {
  return a.id == b.id && a.type == b.type;
}
}  // namespace

// Looked up on each call and not stored. The result is null when the locator or its entry is
// absent, so callers test it.
QRT::MissionManager* MissionStoreManager::Missions() const {
  StaticComponents* locator = StaticComponents::instance.Get();
  return locator ? locator->Mission.Get() : nullptr;
}

MissionScoreManager* MissionStoreManager::Score() const {
  StaticComponents* locator = StaticComponents::instance.Get();
  return locator ? locator->MissionScore.Get() : nullptr;
}

std::string MissionStoreManager::CharacterId() const {
  return selectedCharacter ? selectedCharacter->uniqueId : std::string();
}

// Reads currentMission, so Configure must load that first. Missions without setCharacterId belong
// to no character and give false, as does an absent score manager.
bool MissionStoreManager::ActiveForAnother() const {
  if (!currentMission || !currentMission->setCharacterId) return false;
  MissionScoreManager* score = Score();
  return score && score->GetOptionalValue(*currentMission) != CharacterId();
}

const MissionStep* MissionStoreManager::GetMissionStep() const {
  const std::optional<MissionProperty>& acted = onMission ? currentMission : selectedMission;
  return acted ? acted->GetStep(missionStep) : nullptr;
}

void MissionStoreManager::OpenMission(const Character& character) {
  index = 0;
  selectedCharacter = character;
  data = character.missions;
  SelectNextMission();
  Configure();
}

// Does not move index itself: ChangeMission steps it and OpenMission sets it to 0. An index
// outside the list is reset to 0 before it is used.
void MissionStoreManager::SelectNextMission() {
  if (data.empty()) {
    selectedMission.reset();
    return;
  }
  if (index < 0 || static_cast<size_t>(index) >= data.size()) index = 0;
  selectedMission = data[size_t(index)];
}

void MissionStoreManager::LoadMissionStep(const MissionProperty& property) {
  QRT::MissionManager* missions = Missions();
  missionStep =
      missions ? missions->GetMissionStep(
                     property, selectedMission && selectedMission->setCharacterId ? CharacterId()
                                                                                  : std::string())
               : 0;
}

void MissionStoreManager::Configure() {
  QRT::MissionManager* missions = Missions();
  if (!selectedMission || !missions) {
    ConfigureUIButton(nullptr);
    return;
  }
  // The lookup is by type, so an active mission of the shown type is found even when it is a
  // different mission. It is copied into currentMission, which does not depend on the returned
  // pointer afterwards.
  const MissionProperty* active = missions->GetMission(selectedMission->type);
  currentMission = active ? std::optional<MissionProperty>(*active) : std::nullopt;
  if (ActiveForAnother()) {
    ConfigureButtonText("");
    if (_ui) _ui->ConfigureConfirmButton(false);
    ConfigureUI(*selectedMission);
    if (_ui) _ui->ConfigureConfirmButton(false);
    return;
  }
  onMission = currentMission.has_value();
  if (!onMission) {
    missionComplete = false;
    LoadMissionStep(*selectedMission);
    // The button is set before ConfigureUI, because ConfigureUI blanks and disables it when every
    // step is done. In the reverse order a finished mission would show an enabled "Accept".
    ConfigureUIButton(&*selectedMission);
    ConfigureUI(*selectedMission);
    return;
  }
  LoadMissionStep(*currentMission);
  MissionScoreManager* score = Score();
  missionComplete = score && score->CheckForFinish(*currentMission);
  // Must run before ConfigureUIProgress, since UpdateUI rewrites the objective lines and would
  // wipe the counts.
  ConfigureUI(*selectedMission);
  if (Same(*currentMission, *selectedMission)) {
    // A technique mission also needs the value saved with the score to equal the shown character's
    // id; for other types the match of id and type is enough.
    const bool own = currentMission->type != MissionType::technique ||
                     (score && score->GetOptionalValue(*currentMission) == CharacterId());
    ConfigureUIButton(own ? &*selectedMission : nullptr);
    ConfigureUIProgress();
  } else {
    ConfigureUIButton(nullptr);
  }
}

// No argument means the label follows onMission and missionComplete, so those must be set first.
// An empty string is a real argument and clears the label.
void MissionStoreManager::ConfigureButtonText(const std::optional<std::string>& arg) {
  if (!_ui) return;
  if (arg) return _ui->ConfigureConfirmTittle(*arg);
  _ui->ConfigureConfirmTittle(Hooks().Translate(!onMission        ? "Accept"
                                                : missionComplete ? "Reward"
                                                                  : "Cancel"));
}

// The property is only tested for null, meaning no action is offered; its contents are not read.
void MissionStoreManager::ConfigureUIButton(const MissionProperty* property) {
  if (!_ui) return;
  if (!property) {
    ConfigureButtonText("");
    _ui->ConfigureConfirmButton(false);
    return;
  }
  ConfigureButtonText();
  _ui->ConfigureConfirmButton(true);
}

void MissionStoreManager::ConfigureUI(const MissionProperty& property) {
  if (!_ui) return;
  const MissionStep* step = property.GetStep(missionStep);
  if (!step) {
    // No step at missionStep means the mission is done, for example index 3 of a mission with
    // steps 0 to 2. The last step lends its art, and a mission with no steps gets a null icon and
    // an empty name.
    const MissionStep* last = property.steps.empty() ? nullptr : &property.steps.back();
    _ui->UpdateUIComplete(last ? LoadSprite(last->artData.resourcePath) : nullptr,
                          last ? last->artData.name : std::string());
    ConfigureButtonText("");
    _ui->ConfigureConfirmButton(false);
    return;
  }
  _ui->UpdateUI(*step);
}

// Needs a saved record for currentMission; without one the lines keep the plain text of UpdateUI.
void MissionStoreManager::ConfigureUIProgress() {
  QRT::MissionManager* missions = Missions();
  QRT::MissionLoadData* record =
      missions && currentMission ? missions->GetData(*currentMission) : nullptr;
  if (!record) {
    lg::Info("Mission null");
    return;
  }
  if (const MissionStep* step = currentMission->GetStep(missionStep); step && _ui)
    _ui->UpdateObjectiveProgress(*record, *step);
}

void MissionStoreManager::ButtonAction() {
  QRT::MissionManager* missions = Missions();
  if (!selectedMission || !missions) return;
  if (onMission) {
    // Only the shown mission, and only for the character it was accepted for.
    if (!currentMission || !Same(*currentMission, *selectedMission) || ActiveForAnother()) return;
    MissionScoreManager* score = Score();
    // Checked again at the press, because progress may have changed since Configure; the fresh
    // result chooses between collecting and cancelling.
    missionComplete = score && score->CheckForFinish(*currentMission);
    if (missionComplete)
      FinishMission();
    else
      DeclineMission();
  } else if (!missions->GetMission(selectedMission->type)) {
    // Reached only when no mission of this type is active, so accepting cannot replace one that is
    // under way.
    AcceptMission();
  }
  ConfigureButtonText();
}

void MissionStoreManager::AcceptMission() {
  Hooks().PlayButtonSound();
  QRT::MissionManager* missions = Missions();
  if (!selectedMission || !missions) return;
  if (!selectedMission->GetStep(missionStep)) return;  // every step is done
  missions->RegisterMission(missionStep, *selectedMission, CharacterId());
  // The record's presence is the test of success. On a refusal the flags and currentMission stay
  // as they were.
  if (!missions->GetData(*selectedMission)) return;  // refused (logged)
  onMission = true;
  currentMission = selectedMission;
  MissionScoreManager* score = Score();
  missionComplete = score && score->CheckForFinish(*currentMission);
  ConfigureUIProgress();
}

void MissionStoreManager::DeclineMission() {
  QRT::MissionManager* missions = Missions();
  if (currentMission && missions) missions->DeclineMission(*currentMission);
  // The state is cleared before the widgets are refreshed, because ConfigureButtonText reads it:
  // with onMission false the label becomes "Accept".
  currentMission.reset();
  onMission = false;
  missionComplete = false;
  if (!selectedMission) return;
  ConfigureUIButton(&*selectedMission);
  ConfigureUI(*selectedMission);
}

void MissionStoreManager::FinishMission() {
  QRT::MissionManager* missions = Missions();
  if (!currentMission || !missions) return;
  MissionScoreManager* score = Score();
  const std::string optional = currentMission->setCharacterId && score
                                   ? score->GetOptionalValue(*currentMission)
                                   : std::string();
  // This copy outlives currentMission.reset() and is what the finish call and the step reload work
  // on.
  const MissionProperty finished = *currentMission;
  std::vector<RewardArt> slots;
  // Empty rewards are skipped, so slots can be shorter than the returned list.
  for (const auto& reward : missions->FinishMission(finished, optional))
    if (reward) slots.emplace_back(LoadSprite(reward->resourcePath), reward->name);
  // Read again after the finish, so that ConfigureUI below shows the step now saved, or the
  // completed view when none is left.
  LoadMissionStep(finished);
  currentMission.reset();
  onMission = false;
  missionComplete = false;
  if (selectedMission) {
    ConfigureUIButton(&*selectedMission);
    ConfigureUI(*selectedMission);
  }
  engine::Ref<MultipleImageMenu> window = _multipleMenu;
  if (window)
    window->Configure("", QRT::MissionMenuManager::kRewardDescription, [window] {
      if (window) window->Close(nullptr);
    });
  // The images are set before the window opens, which happens in the menu's close callback or,
  // without a menu, directly.
  if (_multipleImage) _multipleImage->SetFeedback(slots);
  auto open = [window] {
    if (window) window->Open(nullptr);
  };
  if (_menu)
    _menu->Close(open);
  else
    open();
  if (_store) _store->UpdateStore();
}

void MissionStoreManager::ChangeMission(bool isRight) {
  if (data.empty()) return;
  // StepIndex gets a count of at least 1 thanks to the check above. Selecting comes before
  // Configure, which works from selectedMission.
  index = StepIndex(index, isRight, static_cast<int>(data.size()));
  SelectNextMission();
  Configure();
}
