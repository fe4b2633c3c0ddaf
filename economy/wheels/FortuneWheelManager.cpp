/*
 * Runs a spin from payment to prize. The slot is drawn and its reward saved before the wheel
 * turns, so the turn only shows a result already settled. Spin charges silver coins, while
 * RequestSpin asks for a rewarded advert and continues in ExecuteSpin. Both go on to SpinTo, whose
 * motor callback leads through OnFinish to Payout and the reward window. The buttons go off for
 * the turn and come back from the window's callback or on an early exit.
 */
#include "economy/wheels/FortuneWheelManager.h"

#include "economy/adverts/AdvertisingManager.h"
#include "economy/adverts/Propaganda.h"
#include "economy/money/Dinheiro.h"
#include "economy/rewards/RewardWindow.h"
#include "economy/wheels/FortuneWheelMenu.h"
#include "economy/wheels/FortuneWheelMotor.h"
#include "economy/wheels/FortuneWheelUI.h"
#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "ui/NotSaved.h"
#include "ui/UiSupport.h"

namespace lg = engine::log;

// One item with a positive probability and a reward is enough. A null wheel is refused without a
// log entry.
bool FortuneWheelManager::CanSpin(const FortuneWheelObject* wheel) {
  if (!wheel) return false;
  for (const auto& item : wheel->WheelItem())
    if (item.probability > 0 && item.reward) return true;
  lg::Error("fortune wheel '" + wheel->Id() + "' has no prize that can be drawn");
  return false;
}

void FortuneWheelManager::ShowWheel() {
  if (priceText) {
    std::string text = priceFormat;
    // Only the first "xxx" is replaced: "Spin: xxx" at price 50 becomes "Spin: 50". A format
    // without it is shown unchanged.
    const size_t at = text.find("xxx");
    if (at != std::string::npos)
      text.replace(at, 3, std::to_string(selectedWheel ? selectedWheel->Price() : 0));
    priceText->SetText(text);
  }
  if (!_ui) return;
  if (selectedWheel) _ui->Configure(selectedWheel->WheelItem());
  _ui->ConfigureButtons(true);
  _ui->EnableSpinButton(CanSpin(selectedWheel.get()));
}

void FortuneWheelManager::Spin() {
  Hooks().PlayButtonSound();
  if (!CanSpin(selectedWheel.get()) || (_motor && _motor->IsSpinning())) return;
  Dinheiro* silver =
      dinheiroManager ? dinheiroManager->GetDinheiro(DinheiroType::SilverCoin) : nullptr;
  if (!silver) return lg::Error("fortune wheel: no silver coin wallet");
  if (!silver->CanPay(selectedWheel->Price())) {
    engine::Ref<AdvertisingManager> offers = _advertising;
    // Handed to the menu's Close as its callback, or run at once when there is no menu.
    auto openOffers = [offers] {
      if (offers) offers->OpenSelection();
    };
    if (_menu)
      _menu->Close(openOffers);
    else
      openOffers();
    return;
  }
  // Drawn before paying, so a draw without a result costs nothing.
  const std::optional<int> slot = FortuneWheelMotor::Draw(*selectedWheel);
  if (!slot) return;
  // Payment and reward belong to one group. The chain stops at the first failure, so nothing is
  // granted after a failed payment, and the wheel turns only once the commit succeeds.
  auto group = engine::World::Current().prefs().Begin();
  if (!silver->Pagar(selectedWheel->Price(), false) || !Grant(*slot) || !group.Commit())
    return ShowNotSaved();
  SpinTo(*slot);
}

void FortuneWheelManager::RequestSpin() {
  Hooks().PlayButtonSound();
  if (!propaganda || !propaganda->IsRewardLoaded() || !CanSpin(selectedWheel.get())) return;
  engine::Ref<FortuneWheelManager> self(this);
  propaganda->RequestRewarded([self] {
    if (self) self->ExecuteSpin();
  });
}

void FortuneWheelManager::ExecuteSpin() {
  // Tested again because the wheel may have changed while the advert ran. No coins are taken on
  // this path.
  if (!_motor || !selectedWheel) return;
  const std::optional<int> slot = FortuneWheelMotor::Draw(*selectedWheel);
  if (!slot) return;
  if (!Grant(*slot)) return ShowNotSaved();
  SpinTo(*slot);
}

// Needs a selected wheel and a slot within its items, as Draw supplies. The result tells whether
// the commit succeeded, not whether the item had a reward.
bool FortuneWheelManager::Grant(int slot) {
  auto group = engine::World::Current().prefs().Begin();
  if (const auto& reward = selectedWheel->WheelItem()[size_t(slot)].reward) reward->GetReward("");
  return group.Commit();
}

void FortuneWheelManager::SpinTo(int slot) {
  if (!_motor) return;
  if (_ui) _ui->ConfigureButtons(false);
  engine::Ref<FortuneWheelManager> self(this);
  const bool started = _motor->StartWheel(selectedWheel, slot, [self](FortuneWheelResult result) {
    if (self) self->OnFinish(result);
  });
  // A motor that did not start will not report a finish, so the buttons are restored here.
  if (!started && _ui) _ui->ConfigureButtons(true);
}

void FortuneWheelManager::OnFinish(FortuneWheelResult result) {
  // Payout indexes the items with this number, so anything outside 0 to size - 1 ends here.
  if (!selectedWheel || result.spinResult < 0 ||
      static_cast<size_t>(result.spinResult) >= selectedWheel->WheelItem().size()) {
    lg::Error(lg::Cat("fortune wheel: no item ", result.spinResult));
    if (_ui) _ui->ConfigureButtons(true);
    return;
  }
  StartRoutine(Payout(result.spinResult), "FortuneWheelPayout");
}

engine::Routine FortuneWheelManager::Payout(int item) {
  co_await engine::WaitForSeconds{0.4f};
  // The selection may have been cleared during the wait.
  if (!selectedWheel) co_return;
  const auto& reward = selectedWheel->WheelItem()[size_t(item)].reward;
  // Copied into locals so that the callbacks below do not depend on this manager.
  engine::Ref<RewardWindow> window = _reward;
  engine::Ref<FortuneWheelUI> ui = _ui;
  if (!window) {
    if (ui) ui->ConfigureButtons(true);
    co_return;
  }
  window->Configure(reward ? LoadSprite(reward->ResourcePatch()) : nullptr,
                    reward ? reward->Description() : std::string(), [window, ui] {
                      if (ui) ui->ConfigureButtons(true);
                      if (window) window->Close(nullptr);
                    });
  auto open = [window] {
    if (window) window->Open(true, nullptr);
  };
  if (_menu)
    _menu->Close(open);
  else
    open();
}
