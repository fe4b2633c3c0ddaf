#pragma once
// The store's mission page: the missions of the character selected in the store, browsed with
// the arrows, with one confirm button that accepts the shown mission for that character,
// cancels the active one (no question here) or collects it once every objective is met. It
// reads and writes the saved mission progress directly, so the board and the page agree.
//
// Invariant: the button acts only on the shown mission, and only for the character the active
// mission was accepted for; a mission another character is on shows an empty, disabled button.
#include <optional>
#include <string>
#include <vector>

#include "data/Feedback.h"
#include "data/Missions.h"
#include "data/Roster.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class MissionMenu;
class MissionScoreManager;
class MultipleImageManager;
class MultipleImageMenu;
class Store;
namespace QRT {
class MissionManager;
class MissionUI;
}  // namespace QRT

class MissionStoreManager : public engine::Component {
 public:
  engine::Ref<QRT::MissionUI> _ui;
  engine::Ref<MissionMenu> _menu;
  engine::Ref<MultipleImageManager> _multipleImage;
  engine::Ref<MultipleImageMenu> _multipleMenu;
  engine::Ref<Store> _store;  // refreshed after a collect
  FeedbackListObject feedbackObject;

  std::vector<MissionProperty> data;
  std::optional<MissionProperty> selectedMission;
  std::optional<MissionProperty> currentMission;
  bool onMission = false;
  bool missionComplete = false;
  int missionStep = 0;
  int index = 0;
  std::optional<Character> selectedCharacter;

  // Step missionStep of the mission the button acts on (the active one while on it, else the
  // shown one); null when that index is past its steps.
  const MissionStep* GetMissionStep() const;

  void OpenMission(const Character& character);
  void Configure();
  void ButtonAction();
  void AcceptMission();
  void DeclineMission();
  void FinishMission();
  void ChangeMission(bool isRight);
  void SelectNextMission();
  void LoadMissionStep(const MissionProperty& property);
  void ConfigureButtonText(const std::optional<std::string>& arg = std::nullopt);
  void ConfigureUIButton(const MissionProperty* property);
  void ConfigureUI(const MissionProperty& property);
  void ConfigureUIProgress();

 private:
  QRT::MissionManager* Missions() const;
  MissionScoreManager* Score() const;
  std::string CharacterId() const;
  // Whether the active mission was accepted for another character than the selected one.
  bool ActiveForAnother() const;
};
