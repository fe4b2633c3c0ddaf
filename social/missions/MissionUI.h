#pragma once
// The mission board's widgets: the step's icon and title, one line per objective and one per
// reward, the confirm button and the arrows. Lines beyond what a step has read empty; the
// progress view touches only the lines of objectives the saved record has a slot for.
#include <string>
#include <vector>

#include "data/Missions.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "ui/Interfaces.h"

namespace QRT {

struct MissionLoadData;

struct MissionTranslate {
  MissionDefeatType type = MissionDefeatType::All;
  std::vector<std::string> data;
  template <class V>
  void Fields(V& v) {
    v("type", type);
    v("data", data);
  }
};

struct MissionRewardTranslate {
  RewardType type = RewardType::Character;
  std::vector<std::string> data;
  template <class V>
  void Fields(V& v) {
    v("type", type);
    v("data", data);
  }
};

class MissionUI : public engine::Component {
 public:
  engine::Ref<engine::Button> confirmButton, closeButton, rightButton, leftButton;
  engine::Ref<engine::Text> confirmButtonText;
  engine::Ref<engine::Image> rewardImage;
  engine::Ref<engine::Text> rewardName;
  std::vector<engine::Ref<engine::Text>> objetiveList;
  std::vector<engine::Ref<engine::Text>> rewardList;
  std::vector<MissionTranslate> missionDefeatTranslate;
  std::vector<MissionRewardTranslate> missionRewardTranslate;

  void UpdateUI(const MissionStep& step);
  void UpdateUIComplete(SpritePtr icon, const std::string& tittle);
  void UpdateObjectiveProgress(const MissionLoadData& record, const MissionStep& step);
  void SetTittle(SpritePtr icon, const std::string& tittle);
  // The first text of the first entry of that type; empty when there is none.
  std::string GetDefeatTranslate(MissionDefeatType type, int languageId) const;
  std::string GetRewardTranslate(RewardType type, int languageId) const;
  void ConfigureConfirmButton(bool interactable);
  void ConfigureConfirmTittle(const std::string& name);
};

}  // namespace QRT
