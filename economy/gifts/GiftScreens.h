#pragma once
// Placing the gift codes and the daily reward in a scene: both on one object under parent,
// wired to the scene's shared dialogs (text input, message, reward window, rewards popup),
// with the texts, limits and reward sets of "Config/Gifts"; and the daily-reward screen
// ("UI/RewardMenu": the reward sets, the daily-reward button and the way back).
#include <memory>
#include <string>
#include <vector>

#include "data/Feedback.h"
#include "economy/gifts/RewardManager.h"
#include "engine/core/World.h"

class GlobalCode;
class InputMenu;
class MessageMenu;
class MultipleImageMenu;
class RewardMenu;
class RewardWindow;

namespace giftscreens {

inline constexpr const char* kRewardMenu = "UI/RewardMenu";
inline constexpr int kRewardSetLines = 4;

// The editor data of both components.
struct GiftsData {
  FeedbackListObject feedbackObject;  // the gift code's messages
  std::string codeTittle;
  std::string codeDescription;
  int minLetters = 1;
  int maxLetters = 32;
  std::vector<DailyReward> dailyRewards;
  template <class V>
  void Fields(V& v) {
    v("feedbackObject", feedbackObject);
    v("codeTittle", codeTittle);
    v("codeDescription", codeDescription);
    v("minLetters", minLetters);
    v("maxLetters", maxLetters);
    v("dailyRewards", dailyRewards);
  }
};

struct Gifts {
  GlobalCode* code = nullptr;
  RewardManager* daily = nullptr;
  RewardMenu* menu = nullptr;  // null (logged) when its template is missing
};
struct SceneDialogs {
  InputMenu* input = nullptr;
  MessageMenu* message = nullptr;
  RewardWindow* rewardWindow = nullptr;
  MultipleImageMenu* rewards = nullptr;
};
void Register(engine::World& world);
Gifts Add(engine::World& world, engine::Transform* parent, const SceneDialogs& dialogs);

}  // namespace giftscreens
