#pragma once
// The daily reward. The menu's button only says that the feature is being updated; the request
// sends the signed-in player's id, and the backend answers with the id of today's reward set
// (granted at once, then listed in the rewards popup) or says it was taken today. Every
// outcome, an empty or unreadable reply and a set the client does not know included, leaves a
// dialog the player can close.
//
// Each asking has an id saved before it is sent (kRequestKey) and removed in the group that
// pays the set: a set is paid only while its asking is still saved, so a retry after a lost
// answer (which the backend answers with the same set) pays once, and an answer given again
// pays nothing.
#include <memory>
#include <string>
#include <vector>

#include "core/backend/PHPForms.h"
#include "data/Rewards.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class MessageMenu;
class MultipleImageManager;
class MultipleImageMenu;
class PHPManager;

struct DailyReward {
  std::string name;
  std::string rewardId;
  std::vector<std::shared_ptr<BaseRewardItem>> data;
  const std::string& Id() const { return rewardId; }
  const std::vector<std::shared_ptr<BaseRewardItem>>& Data() const { return data; }
  template <class V>
  void Fields(V& v) {
    v("name", name);
    v("rewardId", rewardId);
    v("data", data);
  }
};

class RewardManager : public engine::Component {
 public:
  static constexpr const char* kDownload = "Download informations...";
  static constexpr const char* kTaken = "Reward has already been redeemed today!";
  static constexpr const char* kFailed = "The daily reward could not be read. Try again later.";
  static constexpr const char* kRequestKey = "dailyRewardRequest";

  engine::Ref<PHPManager> _php;
  engine::Ref<MultipleImageManager> _multipleImage;
  engine::Ref<MultipleImageMenu> _multipleMenu;
  engine::Ref<MessageMenu> _message;
  PHPForm form{"forms/dailyReward", {{"userId", ""}, {"gameId", ""}, {"request", ""}}};
  std::vector<DailyReward> rewardList;

  // The daily-reward button: a notice that the feature is being updated.
  void OpenMenu();
  void StartRequest();
  void RequestData();
  void OnResult(const std::string& reply);
  // Pays the set's rewards in the open group; false when they could not be saved.
  bool PayReward(const DailyReward& reward);

 private:
  // The open waiting dialog's text becomes message, with a back action that closes it.
  void Finish(const std::string& message);
};
