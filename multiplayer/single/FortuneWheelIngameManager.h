#pragma once
// The fortune wheel offered once after a won single match: one free spin, the prize granted
// and shown in the reward window, whose close (by itself after its time) leaves the match for
// the main menu. A wheel that cannot be spun ends with the end-of-match message instead.

#include <memory>

#include "data/Feedback.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

struct BaseRewardItem;
struct FortuneWheelObject;
struct FortuneWheelResult;
class FortuneWheelMotor;
class FortuneWheelUI;
class IngameScreenManager;
class MessageMenu;
class RewardWindow;

class FortuneWheelIngameManager : public engine::Component {
 public:
  // Seconds between the wheel's stop and the reward window.
  static constexpr float kPayoutDelay = 0.4f;

  engine::Ref<FortuneWheelMotor> _motor;
  std::shared_ptr<const FortuneWheelObject> wheel;
  engine::Ref<FortuneWheelUI> _ui;
  engine::Ref<MessageMenu> _message;
  engine::Ref<RewardWindow> _reward;
  engine::Ref<IngameScreenManager> _ingameScreenManager;
  // (2, 1) the reward question, (4, 5) the message after it.
  FeedbackListObject feedbackObject;

  // The spin button.
  void Spin();
  // Called before the wheel is shown; nothing to refresh.
  void UpdateUI() {}
  // The other ending: a question with "reward", then the end-of-match message (4, 5).
  void SetResult();

 private:
  void OnFinish(FortuneWheelResult result);
  void Finish(std::shared_ptr<BaseRewardItem> reward);
  void EndWithMessage();
  engine::Routine Payout(std::shared_ptr<BaseRewardItem> reward);
};
