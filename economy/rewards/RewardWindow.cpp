/*
 * Fills and times the reward popup, and the older box display beside it. Callers set the icon,
 * text and close event through Configure or ConfigureMoney; Open then plays the animation and,
 * when asked, starts the close timer from its callback. The timer runs under one routine name,
 * which Open, Init and Close stop first, so a new timer replaces the old one. CloseAfter ends the
 * wait by running the close event or, without one, Close.
 */
#include "economy/rewards/RewardWindow.h"

#include "data/Pictures.h"
#include "data/Rewards.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/UiSupport.h"

namespace {

engine::Routine CloseAfter(engine::Ref<RewardWindow> window, float seconds) {
  co_await engine::WaitForSeconds{seconds};
  // The window may have been destroyed during the wait.
  if (!window) co_return;
  if (window->onCloseEvent) {
    // Runs a copy, because the event may configure this same window again and so replace
    // onCloseEvent while it is still executing.
    Action closeEvent = window->onCloseEvent;
    closeEvent();
  } else {
    window->Close(nullptr);
  }
}

}  // namespace

// Reads through the reference taken by the constructor, so the reward must outlive the slot.
SpritePtr RewardSlot::Icon() const {
  return LoadSprite(reward_.ResourcePatch());
}

std::string RewardSlot::Description() const {
  return reward_.Description();
}

void RewardBox::Configure(const RewardArt& art) {
  if (rewardName) rewardName->SetText(art.Name());
  if (rewardIcon) rewardIcon->SetSprite(art.Icon());
}

void RewardBox::Active(bool on) {
  SetShown(gameObject(), on);
}

void RewardUI::ResetBox() {
  for (auto& box : rewardBox)
    if (box) box->Active(false);
}

void RewardUI::UpdateFeedback(const std::string& message) {
  if (feedback) feedback->SetText(message);
}

void RewardWindowUI::Configure(SpritePtr icon, const std::string& description) {
  if (icon_image) icon_image->SetSprite(std::move(icon));
  if (description_text) description_text->SetText(description);
}

void RewardWindow::Configure(SpritePtr icon, const std::string& description, Action closeEvent) {
  // The text is translated here, so callers pass it untranslated.
  if (_ui) _ui->Configure(std::move(icon), Hooks().Translate(description));
  onCloseEvent = std::move(closeEvent);
}

void RewardWindow::ConfigureMoney(DinheiroType type, int amount, const std::string& dinheiroName,
                                  Action closeEvent) {
  Configure(MoneyIcon(type), MoneyText(amount, dinheiroName), std::move(closeEvent));
}

SpritePtr RewardWindow::GenericIcon(int index) {
  ResourcePath path;
  path.path = pictures::kGenericRewardIcon;
  path.multipleData = true;
  path.value = index;
  return LoadSprite(path);
}

SpritePtr RewardWindow::MoneyIcon(DinheiroType type) {
  switch (type) {
    case DinheiroType::Amarelo:
      return GenericIcon(2);
    case DinheiroType::Vermelho:
      return GenericIcon(3);
    case DinheiroType::Azul:
      return GenericIcon(4);
    case DinheiroType::Universal:
      return GenericIcon(5);
    default:
      // Leaves the popup's image without a sprite; the amount and name still show.
      return nullptr;
  }
}

std::string RewardWindow::MoneyText(int amount, const std::string& dinheiroName) {
  return std::to_string(amount) + " " + Hooks().Translate(dinheiroName);
}

void RewardWindow::Open(bool init, Action onEvent) {
  StopRoutine(kTimerRoutine);  // an earlier reward's timer must not close this one
  if (!_animation) return;
  engine::Ref<RewardWindow> self(this);
  // The timer starts in the animation's callback and not here, so the opening does not use up the
  // display time. Without an animation nothing opens and onEvent does not run.
  _animation->ExternalOpen(animationParam, [self, init, onEvent] {
    if (!self) return;
    if (init) self->Init();
    if (onEvent) onEvent();
  });
}

void RewardWindow::Init() {
  StopRoutine(kTimerRoutine);
  StartRoutine(CloseAfter(engine::Ref<RewardWindow>(this), defaultTime), kTimerRoutine);
}

void RewardWindow::Close(Action onEvent) {
  StopRoutine(kTimerRoutine);
  if (_animation) _animation->ExternalClose(animationParam, std::move(onEvent));
}

bool RewardWindow::IsOpen() const {
  engine::GameObject* root = animationParam.canvasObject();
  return root && root->activeSelf();
}
