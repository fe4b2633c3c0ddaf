#pragma once
// The mission board's logic: browses the missions of one category (or the active missions of
// every category) one at a time, and drives one confirm button that accepts the shown mission,
// cancels the active one (after a question) or collects it once every objective is met.
//
// Invariant: the confirm button acts only on the shown mission; while another mission of the
// category is active it is empty and disabled. Collecting pays once: the mission ends with it.
#include <optional>
#include <string>
#include <vector>

#include "data/Feedback.h"
#include "data/Missions.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class MessageMenu;
class MissionMenu;
class MissionSelection;
class MultipleImageManager;
class MultipleImageMenu;
class MissionScoreManager;

namespace QRT {

class MissionManager;
class MissionUI;

class MissionMenuManager : public engine::Component {
 public:
  static constexpr const char* kRewardDescription = "Here are your rewards, congratulations!";
  static constexpr const char* kNoMissions = "No missions";

  engine::Ref<MissionMenu> _menu;
  engine::Ref<MissionUI> _ui;
  engine::Ref<MissionSelection> _selection;
  engine::Ref<MessageMenu> _messageMenu;
  FeedbackListObject feedbackObject;
  engine::Ref<MultipleImageManager> _multipleImage;
  engine::Ref<MultipleImageMenu> _multipleMenu;

  MissionType selectMissionType = MissionType::character;
  std::vector<MissionProperty> data;
  std::optional<MissionProperty> selectedMission;  // none while data is empty
  std::optional<MissionProperty> currentMission;
  int index = 0;
  bool onMission = false;
  bool missionComplete = false;
  bool overrideSelected = false;
  int missionStep = 0;

  // Opens a category (or reopens the current one) at its first mission.
  void Configure(MissionType missionType);
  void Configure();
  void OnOpenMission();
  void OverrideMissions(const std::vector<MissionProperty>& list,
                        const std::function<void(bool)>& sucess);
  void SelectNextMission();
  void LoadMissionStep();
  void UpdateMission();
  void UpdateUI(const MissionProperty* property);
  void UpdateProgress();
  void ConfigureButtonText(const std::optional<std::string>& arg = std::nullopt);
  void ButtonAction();
  void AcceptMission();
  void PreDeclineMission();
  void DeclineMission();
  void FinishMission(const std::string& optionalValue);
  void ChangeMission(bool isRight);
  // The store's selected character in the store scene; elsewhere the empty text.
  std::string GetTargetId() const;

  // The active missions of every category, as the catalogue holds them.
  std::vector<MissionProperty> ActiveMissions() const;

 private:
  MissionManager* Missions() const;
  MissionScoreManager* Score() const;
  bool CheckForFinish(const MissionProperty& property) const;
  FeedbackParam Message(int id, int code) const;
  // Closes the board, then opens message (id, code) whose confirm closes it and reopens the
  // board.
  void BoardMessage(int id, int code);
};

}  // namespace QRT
