/*
 * Runs the free spin after a victory: the slot is drawn and its prize saved first, then the motor
 * turns to that slot and reports back through OnFinish. Payout waits briefly and Finish swaps the
 * wheel screen for the reward window, whose close leaves the match. Failures on this path go to
 * EndWithMessage, which closes the screen and shows the end-of-match message, so the player still
 * has a way out. SetResult is a separate ending that asks its question in the message menu.
 */
#include "multiplayer/single/FortuneWheelIngameManager.h"

#include <utility>

#include "data/FortuneWheel.h"
#include "economy/rewards/RewardWindow.h"
#include "economy/wheels/FortuneWheelMotor.h"
#include "economy/wheels/FortuneWheelUI.h"
#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/World.h"
#include "multiplayer/arena/ArenaComponents.h"
#include "multiplayer/connection/NetworkClient.h"
#include "multiplayer/single/IngameScreenManager.h"
#include "multiplayer/single/MessageIngameManager.h"
#include "ui/MessageMenu.h"
#include "ui/NotSaved.h"
#include "ui/UiSupport.h"

namespace {

const FeedbackData kAfterTheWheel{4, 5};

// Looked up when it is called, not kept, because the callbacks that use it run later, when the
// arena may be gone; they then do nothing.
MessageIngameManager* EndMessage() {
  ArenaComponents* arena = ArenaComponents::Get();
  return arena ? arena->_messageIngameManager.Get() : nullptr;
}

}  // namespace

void FortuneWheelIngameManager::Spin() {
  Hooks().PlayButtonSound();
  // The buttons go off before the draw, so a second press cannot draw and grant another prize
  // while the wheel turns.
  if (FortuneWheelUI* ui = _ui.Get()) ui->ConfigureButtons(false);
  engine::Ref<FortuneWheelIngameManager> self(this);
  FortuneWheelMotor* motor = _motor.Get();
  // The slot is empty without a wheel or when the draw gives none; both cases end with the message
  // before anything is granted.
  const std::optional<int> slot = wheel ? FortuneWheelMotor::Draw(*wheel) : std::nullopt;
  if (!motor || !slot) return EndWithMessage();
  // The prize is saved before the wheel turns: the spin only shows it.
  auto group = engine::World::Current().prefs().Begin();
  if (const auto& reward = wheel->WheelItem()[size_t(*slot)].reward) reward->GetReward("");
  if (!group.Commit()) {
    ShowNotSaved();
    return EndWithMessage();
  }
  if (!motor->StartWheel(wheel, *slot, [self](FortuneWheelResult result) {
        if (self) self->OnFinish(result);
      }))
    EndWithMessage();
}

void FortuneWheelIngameManager::OnFinish(FortuneWheelResult result) {
  std::shared_ptr<BaseRewardItem> reward;
  // The sign is tested before the cast, since -1 as size_t would be a huge index. With 8 slots, 0
  // to 7 pass and 8 is refused.
  if (wheel && result.spinResult >= 0 && size_t(result.spinResult) < wheel->WheelItem().size())
    reward = wheel->WheelItem()[size_t(result.spinResult)].reward;
  if (!reward) {
    engine::log::Error(
        engine::log::Cat("fortune wheel: slot ", result.spinResult, " has no prize"));
    return EndWithMessage();
  }
  // Tagged as a match routine, so leaving the match during the pause also stops the payout and no
  // window opens afterwards.
  StartRoutine(Payout(std::move(reward)), "Payout", NetworkClient::kMatchRoutineTag);
}

engine::Routine FortuneWheelIngameManager::Payout(std::shared_ptr<BaseRewardItem> reward) {
  co_await engine::WaitForSeconds{kPayoutDelay};
  Finish(std::move(reward));
}

// The reward must not be null, as it is read without a test; OnFinish turns a missing prize away
// before it gets here.
void FortuneWheelIngameManager::Finish(std::shared_ptr<BaseRewardItem> reward) {
  RewardWindow* window = _reward.Get();
  if (!window) return EndWithMessage();
  // The window is filled before the wheel screen closes and opened only from the close callback,
  // so the two do not overlap. Its own close calls Leave directly, skipping the end-of-match
  // message.
  window->Configure(LoadSprite(reward->ResourcePatch()), reward->Description(), [] {
    if (MessageIngameManager* message = EndMessage()) message->Leave();
  });
  engine::Ref<RewardWindow> w(window);
  auto open = [w] {
    if (w) w->Open(true, nullptr);
  };
  if (IngameScreenManager* screen = _ingameScreenManager.Get())
    screen->Close(open);
  else
    open();
}

void FortuneWheelIngameManager::EndWithMessage() {
  auto show = [] {
    if (MessageIngameManager* message = EndMessage()) message->ConfigureToMenu(kAfterTheWheel);
  };
  if (IngameScreenManager* screen = _ingameScreenManager.Get())
    screen->Close(show);
  else
    show();
}

void FortuneWheelIngameManager::SetResult() {
  MessageMenu* message = _message.Get();
  if (!message) return EndWithMessage();
  // A missing catalogue group gives an empty text, but the question still opens and its button
  // still leads on.
  const FeedbackProperty* group = feedbackObject.GetData(2);
  engine::Ref<MessageMenu> m(message);
  message->Configure(group ? group->GetParam(1) : FeedbackParam{},
                     MessageConfiguration(
                         [m] {
                           if (!m) return;
                           // The end message is set up only after this one has closed. The image
                           // is reset last, so it does not change while the question is still
                           // visible.
                           m->Close([m] {
                             if (MessageIngameManager* end = EndMessage())
                               end->ConfigureToMenu(kAfterTheWheel);
                             if (m) m->ResetImage();
                           });
                         },
                         nullptr));
  message->ConfigureButtonTittle("reward");
  if (IngameScreenManager* screen = _ingameScreenManager.Get())
    screen->Close([m] {
      if (m) m->Open(nullptr);
    });
  else
    message->Open(nullptr);
}
