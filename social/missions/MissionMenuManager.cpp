/*
 * Runs the mission board as a small state machine over copies of the mission manager's data.
 * Configure or OverrideMissions fills the list, SelectNextMission picks the entry at index, and
 * UpdateMission reads its step and draws it. ButtonAction then accepts, cancels or collects,
 * depending on onMission and missionComplete. selectedMission is what the page shows and
 * currentMission is what is active; the two must match before the button may cancel or collect.
 * Message windows take turns with the board through close callbacks.
 */
#include "social/missions/MissionMenuManager.h"

#include "core/StaticComponents.h"
#include "data/Roster.h"
#include "economy/LojaComponents.h"
#include "economy/store/Store.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "social/MissionManager.h"
#include "social/MissionScoreManager.h"
#include "social/missions/MissionMenu.h"
#include "social/missions/MissionSelection.h"
#include "social/missions/MissionUI.h"
#include "ui/IconChooser.h"
#include "ui/MessageMenu.h"
#include "ui/UiSupport.h"

namespace lg = engine::log;

namespace QRT {

namespace {

// Missions are kept here as copies, so they are matched by id and type together, not by address.
bool Same(const MissionProperty& a, const MissionProperty& b) {
  return a.id == b.id && a.type == b.type;
}

}  // namespace

// Looked up on each call and null when the locator or its manager is missing, so callers test the
// result.
MissionManager* MissionMenuManager::Missions() const {
  StaticComponents* locator = StaticComponents::instance.Get();
  return locator ? locator->Mission.Get() : nullptr;
}

MissionScoreManager* MissionMenuManager::Score() const {
  StaticComponents* locator = StaticComponents::instance.Get();
  return locator ? locator->MissionScore.Get() : nullptr;
}

// Without a score manager a mission counts as unfinished, so an active one offers "Cancel" and not
// "Reward".
bool MissionMenuManager::CheckForFinish(const MissionProperty& property) const {
  MissionScoreManager* score = Score();
  return score && score->CheckForFinish(property);
}

// An unknown id gives an empty text, so callers need no check of their own.
FeedbackParam MissionMenuManager::Message(int id, int code) const {
  const FeedbackProperty* group = feedbackObject.GetData(id);
  return group ? group->GetParam(code) : FeedbackParam{};
}

std::vector<MissionProperty> MissionMenuManager::ActiveMissions() const {
  MissionManager* missions = Missions();
  return missions ? missions->loadedMissions : std::vector<MissionProperty>{};
}

std::string MissionMenuManager::GetTargetId() const {
  // Only the store scene has a selected character; the menu's missions have no target.
  if (gameObject()->world().scenes().activeSceneName() != "Loja") return {};
  LojaComponents* loja = LojaComponents::Get();
  const Character* shown = loja && loja->store ? loja->store->defaultCharacterSelected() : nullptr;
  return shown ? shown->uniqueId : std::string();
}

void MissionMenuManager::Configure(MissionType missionType) {
  selectMissionType = missionType;
  Configure();
}

// Leaves override mode and starts from the first entry. OnOpenMission has to come last: it
// searches the new data and may move index to the active mission.
void MissionMenuManager::Configure() {
  MissionManager* missions = Missions();
  data = missions && missions->configuration
             ? missions->configuration->gameMission.GetData(selectMissionType)
             : std::vector<MissionProperty>{};
  index = 0;
  overrideSelected = false;
  OnOpenMission();
}

// Does not advance by itself: it copies the entry at index, which the caller has set. An index
// outside the list falls back to 0, so with three missions an index of 3 shows the first. After a
// call with non-empty data, selectedMission is set, and ChangeMission relies on that.
void MissionMenuManager::SelectNextMission() {
  if (data.empty()) {
    selectedMission.reset();
    return;
  }
  if (index < 0 || static_cast<size_t>(index) >= data.size()) index = 0;
  selectedMission = data[static_cast<size_t>(index)];
}

void MissionMenuManager::LoadMissionStep() {
  MissionManager* missions = Missions();
  if (!selectedMission || !missions) {
    missionStep = 0;
    return;
  }
  // Only a mission with setCharacterId has its step read for the store's character; others pass
  // the empty text. Nothing selected, or no manager, gives step 0.
  missionStep = missions->GetMissionStep(
      *selectedMission, selectedMission->setCharacterId ? GetTargetId() : std::string());
}

void MissionMenuManager::UpdateMission() {
  LoadMissionStep();
  UpdateUI(selectedMission ? &*selectedMission : nullptr);
}

// Draws one of three states: no mission, a mission without a step at missionStep, or a step that
// can be played. Only the last enables the confirm button, so callers that want it disabled must
// do so after this call.
void MissionMenuManager::UpdateUI(const MissionProperty* property) {
  if (!_ui) return;
  if (!property) {
    _ui->UpdateUIComplete(nullptr, kNoMissions);
    if (_ui->rewardName) _ui->rewardName->SetText(kNoMissions);
    _ui->ConfigureConfirmButton(false);
    return;
  }
  const MissionStep* step = property->GetStep(missionStep);
  if (!step) {
    // With no step to play, the page shows the last step's sprite and name as complete. A mission
    // with no steps at all shows neither.
    const MissionStep* last = property->steps.empty() ? nullptr : &property->steps.back();
    _ui->UpdateUIComplete(last ? LoadSprite(last->artData.resourcePath) : nullptr,
                          last ? last->artData.name : std::string());
    _ui->ConfigureConfirmButton(false);
    return;
  }
  _ui->ConfigureConfirmButton(true);
  _ui->UpdateUI(*step);
}

// Progress comes from the manager's record of currentMission, while the step comes from
// missionStep. LoadMissionStep must therefore have run for that same mission first.
void MissionMenuManager::UpdateProgress() {
  MissionManager* missions = Missions();
  MissionLoadData* record =
      missions && currentMission ? missions->GetData(*currentMission) : nullptr;
  if (!record) {
    lg::Info("Mission null");
    return;
  }
  if (const MissionStep* step = currentMission->GetStep(missionStep); step && _ui)
    _ui->UpdateObjectiveProgress(*record, *step);
}

void MissionMenuManager::ConfigureButtonText(const std::optional<std::string>& arg) {
  if (!_ui) return;
  // A given text wins even when it is empty; ChangeMission passes "" to blank the button. With no
  // argument the caption follows the state, and missionComplete counts only while onMission is
  // true, so a stale value cannot turn "Accept" into "Reward".
  if (arg) return _ui->ConfigureConfirmTittle(*arg);
  _ui->ConfigureConfirmTittle(Hooks().Translate(!onMission        ? "Accept"
                                                : missionComplete ? "Reward"
                                                                  : "Cancel"));
}

// Shows the category's active mission if it has one, otherwise the entry at index. Completion is
// worked out before the caption, which depends on it.
void MissionMenuManager::OnOpenMission() {
  MissionManager* missions = Missions();
  const MissionProperty* active = missions ? missions->GetMission(selectMissionType) : nullptr;
  currentMission = active ? std::optional<MissionProperty>(*active) : std::nullopt;
  onMission = currentMission.has_value();
  if (onMission) {
    selectedMission = currentMission;
    // The list position of the active mission (its id need not be its position).
    index = 0;
    // Moves index so that the arrows continue from the active mission. If data holds ids 4, 7 and
    // 9 of one type and 7 is active, index becomes 1; with no match it stays 0, though the active
    // mission is still the one shown.
    for (size_t i = 0; i < data.size(); ++i)
      if (Same(data[i], *currentMission)) index = static_cast<int>(i);
    missionComplete = CheckForFinish(*currentMission);
    UpdateMission();
    UpdateProgress();
  } else {
    SelectNextMission();
    UpdateMission();
  }
  ConfigureButtonText();
}

// Replaces the category's list with active missions that may be of mixed types, and reports
// through sucess whether the first can be shown. It gets false for an empty list or a first
// mission without a current step.
void MissionMenuManager::OverrideMissions(const std::vector<MissionProperty>& list,
                                          const std::function<void(bool)>& sucess) {
  data = list;
  index = 0;
  onMission = true;
  overrideSelected = true;
  SelectNextMission();
  currentMission = selectedMission;
  if (!currentMission) {
    if (sucess) sucess(false);
    return;
  }
  // The list can mix categories, so the selected type follows the mission shown.
  selectMissionType = currentMission->type;
  LoadMissionStep();
  // An active mission whose step cannot be found has nothing to show or collect, so it is dropped
  // from the manager.
  if (!currentMission->GetStep(missionStep)) {
    if (MissionManager* missions = Missions()) missions->DeclineMission(*currentMission);
    lg::Error("Something wrong");
    if (sucess) sucess(false);
    return;
  }
  UpdateMission();
  UpdateProgress();
  missionComplete = CheckForFinish(*currentMission);
  ConfigureButtonText();
  if (sucess) sucess(true);
}

void MissionMenuManager::ChangeMission(bool isRight) {
  Hooks().PlayButtonSound();
  if (data.empty()) return;
  index = StepIndex(index, isRight, static_cast<int>(data.size()));
  SelectNextMission();
  // The new entry can belong to another category. Its active mission is looked up again, since
  // onMission describes one type only.
  if (selectedMission->type != selectMissionType) {
    selectMissionType = selectedMission->type;
    MissionManager* missions = Missions();
    const MissionProperty* active = missions ? missions->GetMission(selectMissionType) : nullptr;
    currentMission = active ? std::optional<MissionProperty>(*active) : std::nullopt;
    onMission = currentMission.has_value();
  }
  UpdateMission();
  // In override mode the list is made of active missions, so the one shown becomes the current
  // one. ButtonAction's match then holds for it.
  if (overrideSelected) {
    currentMission = selectedMission;
    missionComplete = CheckForFinish(*currentMission);
    UpdateProgress();
    return;
  }
  if (!onMission) return ConfigureButtonText();
  // Another mission of this category is active. UpdateMission may just have enabled the button for
  // the shown one, so it is blanked and disabled after that call.
  if (!currentMission || !Same(*currentMission, *selectedMission)) {
    ConfigureButtonText("");
    if (_ui) _ui->ConfigureConfirmButton(false);
    return;
  }
  ConfigureButtonText();
  if (_ui) _ui->ConfigureConfirmButton(true);
  UpdateProgress();
}

// Completion is checked again at the press, because progress may have changed since the page was
// drawn. The match with the shown mission is tested here too, whatever state the button is in.
void MissionMenuManager::ButtonAction() {
  Hooks().PlayButtonSound();
  if (!selectedMission) return;
  if (onMission) {
    if (!currentMission || !Same(*currentMission, *selectedMission)) return;
    missionComplete = CheckForFinish(*currentMission);
    if (missionComplete) {
      MissionScoreManager* score = Score();
      FinishMission(score ? score->GetOptionalValue(*currentMission) : std::string());
    } else {
      PreDeclineMission();
    }
  } else {
    MissionManager* missions = Missions();
    // onMission is a stored flag, so the manager is asked again before accepting: a type that
    // already has an active mission takes no second one.
    if (missions && !missions->GetMission(selectedMission->type))
      AcceptMission();
    else
      lg::Info("On Mission");
  }
  // PreDeclineMission only asks the question, so the caption is still "Cancel" on that path until
  // the player confirms.
  ConfigureButtonText();
}

void MissionMenuManager::AcceptMission() {
  MissionManager* missions = Missions();
  if (!selectedMission || !missions) return;
  // An unavailable mission leads to message (1, 3) and leaves the board's state as it was.
  if (!selectedMission->avaiable) return BoardMessage(1, 3);
  // The step was read for the target character: the record names the same one, so collecting
  // pays and advances that character's step.
  missions->RegisterMission(missionStep, *selectedMission, GetTargetId());
  // The manager's record is the proof of acceptance. The flags below change only once it exists,
  // so a refusal leaves the button on "Accept".
  if (!missions->GetData(*selectedMission)) return;  // refused (logged)
  onMission = true;
  currentMission = selectedMission;
  missionComplete = CheckForFinish(*currentMission);
  UpdateProgress();
}

void MissionMenuManager::BoardMessage(int id, int code) {
  engine::Ref<MessageMenu> message = _messageMenu;
  engine::Ref<MissionMenu> menu = _menu;
  FeedbackParam text = Message(id, code);
  auto back = [message, menu] {
    if (message)
      message->Close([menu] {
        if (menu) menu->Open();
      });
  };
  if (!_menu) return;
  _menu->Close([message, text, back] {
    if (!message) return;
    // Both answers run the same callback, so either way out of the message leads back to the
    // board.
    message->Configure(text, MessageConfiguration(back, back));
    message->ConfigureButtonTittle("OK");
    message->Open(nullptr);
  });
}

// Closes the board to ask first. The mission is declined only after "Yes" has closed the question;
// the other answer reopens the board with its state unchanged.
void MissionMenuManager::PreDeclineMission() {
  engine::Ref<MessageMenu> message = _messageMenu;
  engine::Ref<MissionMenu> menu = _menu;
  engine::Ref<MissionMenuManager> self(this);
  FeedbackParam text = Message(1, 1);
  if (!_menu) return;
  _menu->Close([message, menu, self, text] {
    if (!message) return;
    message->Configure(text, MessageConfiguration(
                                 [message, self] {
                                   if (message)
                                     message->Close([self] {
                                       if (self) self->DeclineMission();
                                     });
                                 },
                                 [message, menu] {
                                   if (message)
                                     message->Close([menu] {
                                       if (menu) menu->Open();
                                     });
                                 }));
    message->ConfigureButtonTittle("Yes");
    message->Open(nullptr);
  });
}

void MissionMenuManager::DeclineMission() {
  MissionManager* missions = Missions();
  if (currentMission && missions) missions->DeclineMission(*currentMission);
  // In override mode the list is rebuilt from what the manager still holds, so the declined
  // mission disappears from it. When none remain, the category dialog opens instead.
  if (overrideSelected) {
    std::vector<MissionProperty> remaining = ActiveMissions();
    if (!remaining.empty())
      OverrideMissions(remaining, [](bool) {});
    else if (_selection)
      _selection->OpenSelection();
    return;
  }
  // In a normal category the same mission stays selected and can be accepted again, so the caption
  // returns to "Accept".
  currentMission.reset();
  onMission = false;
  missionComplete = false;
  UpdateMission();
  ConfigureButtonText();
}

void MissionMenuManager::FinishMission(const std::string& optionalValue) {
  MissionManager* missions = Missions();
  if (!currentMission || !missions) return;
  std::vector<RewardArt> slots;
  const auto paid = missions->FinishMission(*currentMission, optionalValue);
  // An empty result alone is not a failure: if the record is gone, the mission ended without
  // rewards and the window still opens. If the record remains, the state is kept and the player
  // can collect again.
  if (paid.empty() && missions->GetData(*currentMission)) return;  // not saved: still on
  // Null rewards get no slot.
  for (const auto& reward : paid)
    if (reward) slots.emplace_back(LoadSprite(reward->resourcePath), reward->name);
  currentMission.reset();
  onMission = false;
  missionComplete = false;
  // In override mode the page is not redrawn, since it closes below and the rewards window leads
  // on to the category dialog.
  if (!overrideSelected) UpdateMission();
  engine::Ref<MultipleImageMenu> window = _multipleMenu;
  engine::Ref<MissionSelection> selection = _selection;
  if (window) {
    window->Configure("", kRewardDescription, [window, selection] {
      if (window)
        window->Close([selection] {
          if (selection) selection->OpenSelection();
        });
    });
  }
  if (_multipleImage) _multipleImage->SetFeedback(slots);
  if (!_menu) return;
  // The window's text, callback and slots are set before this point; it opens once the board has
  // closed.
  _menu->Close([window] {
    if (window) window->Open(nullptr);
  });
}

}  // namespace QRT
