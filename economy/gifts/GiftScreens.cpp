#include "economy/gifts/GiftScreens.h"

#include "economy/RewardWindow.h"
#include "economy/gifts/GlobalCode.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "ui/IconChooser.h"
#include "ui/InputMenu.h"
#include "ui/MessageMenu.h"

namespace giftscreens {

Gifts Add(engine::World& world, engine::Transform* parent, const SceneDialogs& dialogs) {
  engine::GameObject* object = world.CreateObject("Gifts");
  object->transform()->SetParent(parent, false);
  Gifts gifts;
  gifts.code = object->AddComponent<GlobalCode>();
  gifts.daily = object->AddComponent<RewardManager>();
  gifts.code->_input = dialogs.input;
  gifts.code->_message = dialogs.message;
  gifts.code->_rewardWindow = dialogs.rewardWindow;
  gifts.daily->_message = dialogs.message;
  gifts.daily->_multipleMenu = dialogs.rewards;
  if (dialogs.rewards)
    gifts.daily->_multipleImage =
        dialogs.rewards->gameObject()->GetComponent<MultipleImageManager>();
  auto data = world.resources().Load<GiftsData>("Config/Gifts");
  if (!data) {
    engine::log::Error("gifts: no Config/Gifts; codes show no texts and no daily set is known");
    return gifts;
  }
  gifts.code->feedbackObject = data->feedbackObject;
  InputSettings& settings = gifts.code->settings;
  settings.minLetters = data->minLetters;
  settings.maxLetters = data->maxLetters;
  InputFeedbackData prompt;
  prompt.feedback.push_back({data->codeTittle, data->codeDescription});
  settings.feedback.data.push_back(prompt);
  gifts.daily->rewardList = data->dailyRewards;
  return gifts;
}

}  // namespace giftscreens
