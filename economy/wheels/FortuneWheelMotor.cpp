/*
 * Turns the wheel picture frame by frame in one named routine and reports the slot it stops on.
 * Both StartWheel forms fill wheelItens with tickets and hand over to SpinWheel, which starts
 * Spin; that runs the full turns through TurnTo, then lets ChooseReward take a ticket and give the
 * angle of the last turn. Draw works on its own, without touching the motor's state. The tickets
 * and selectedWheel must stay as they are until ChooseReward has read them, so StartWheel refuses
 * while a spin runs.
 */
#include "economy/wheels/FortuneWheelMotor.h"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

struct FortuneWheelTurns {
  // One turn from the current angle to target, advanced once per frame.
  static engine::Routine TurnTo(engine::Ref<FortuneWheelMotor> motor, float target) {
    // Time is shared out by the angle left, so the speed stays the same: from 90 to 360 with a
    // one-second spinDuration takes 1 × 270 / 360 = 0.75 s. A target at or behind start gives no
    // duration and skips the loop.
    const float start = motor->CurrentAngle();
    const float duration = motor->wheelMaxAngle > 0
                               ? motor->spinDuration * (target - start) / motor->wheelMaxAngle
                               : 0.f;
    float elapsed = 0;
    while (elapsed < duration) {
      const float t = std::clamp(elapsed / duration, 0.f, 1.f);
      elapsed += engine::GetTime().deltaTime;
      motor->SetAngle(start + (target - start) * t);
      co_await engine::NextFrame{};
      // The motor may have been destroyed during the wait.
      if (!motor) co_return;
    }
    // The loop stops short of the target, so the exact angle is set here. At 360 the angle reads
    // back as 0, which lets the next turn start afresh.
    motor->SetAngle(target);
    motor->currentSpinRotation++;
  }

  // A turn to wheelMaxAngle; with a result it ends the spin there, otherwise the spin goes
  // on through the remaining full turns and the final turn to the drawn slot.
  static engine::Routine Spin(engine::Ref<FortuneWheelMotor> motor,
                              FortuneWheelMotor::Callback callback,
                              std::optional<FortuneWheelResult> result) {
    co_await TurnTo(motor, static_cast<float>(motor->wheelMaxAngle));
    if (!motor) co_return;
    // The first turn is already counted, so a totalSpinRotation of 2 leaves one pass here.
    while (!result && motor->currentSpinRotation < motor->totalSpinRotation) {
      co_await TurnTo(motor, static_cast<float>(motor->wheelMaxAngle));
      if (!motor) co_return;
    }
    if (!result) {
      if (motor->wheelItens.empty()) {
        engine::log::Error("fortune wheel: a turn without tickets to draw");
        co_return;
      }
      float target = 0;
      result = motor->ChooseReward(target);
      co_await TurnTo(motor, target);
      if (!motor) co_return;
    }
    motor->OnFinishEvent(callback, *result);
  }
};

std::optional<int> FortuneWheelMotor::Draw(const FortuneWheelObject& wheel) {
  if (wheel.WheelItem().size() > kMaxSlots) {
    engine::log::Error(engine::log::Cat("fortune wheel ", wheel.Id(), ": ",
                                        wheel.WheelItem().size(), " slots, past ", kMaxSlots,
                                        "; it does not spin"));
    return std::nullopt;
  }
  int total = 0;
  for (const auto& item : wheel.WheelItem()) {
    if (item.probability > kMaxWeight) {
      engine::log::Error(engine::log::Cat("fortune wheel ", wheel.Id(), ": a weight of ",
                                          item.probability, ", past ", kMaxWeight,
                                          "; it does not spin"));
      return std::nullopt;
    }
    // Negative weights count as 0. At most 64 × 1000000 = 64000000 can add up, which fits an int.
    total += std::max(item.probability, 0);
  }
  if (total <= 0) return std::nullopt;
  int ticket = engine::Random::Range(0, total);
  const auto& items = wheel.WheelItem();
  for (size_t i = 0; i < items.size(); ++i) {
    // Weights 2, 0, 3 with ticket 3: 3 - 2 = 1, then 1 - 0 = 1, then 1 - 3 = -2, so slot 2 wins; a
    // zero weight cannot take the ticket below 0.
    ticket -= std::max(items[i].probability, 0);
    if (ticket < 0) return static_cast<int>(i);
  }
  return std::nullopt;
}

bool FortuneWheelMotor::StartWheel(std::shared_ptr<const FortuneWheelObject> wheel, int slot,
                                   Callback callback) {
  if (IsSpinning()) return false;
  if (!wheel || slot < 0 || static_cast<size_t>(slot) >= wheel->WheelItem().size()) {
    engine::log::Error(engine::log::Cat("fortune wheel: no slot ", slot, " to stop on"));
    return false;
  }
  selectedWheel = std::move(wheel);
  currentSpinRotation = 0;
  wheelItens = {slot};  // the one ticket the final turn draws
  SpinWheel(std::move(callback), std::nullopt);
  return true;
}

bool FortuneWheelMotor::StartWheel(std::shared_ptr<const FortuneWheelObject> wheel,
                                   Callback callback) {
  if (IsSpinning()) return false;
  if (!wheel) {
    engine::log::Error("fortune wheel: no wheel to spin");
    return false;
  }
  std::vector<int> tickets;
  const auto& items = wheel->WheelItem();
  for (size_t i = 0; i < items.size(); ++i)
    for (int n = 0; n < items[i].probability; ++n) tickets.push_back(static_cast<int>(i));
  if (tickets.empty()) {
    engine::log::Error(engine::log::Cat("fortune wheel '", wheel->Id(), "' has no prize to draw"));
    return false;
  }
  selectedWheel = std::move(wheel);
  currentSpinRotation = 0;
  wheelItens = std::move(tickets);
  SpinWheel(std::move(callback), std::nullopt);
  return true;
}

void FortuneWheelMotor::SpinWheel(Callback callback, std::optional<FortuneWheelResult> result) {
  // Stopping a turn already under way also drops its callback.
  StopRoutine(kTurnRoutine);
  spin_ = StartRoutine(
      FortuneWheelTurns::Spin(engine::Ref<FortuneWheelMotor>(this), std::move(callback), result),
      kTurnRoutine);
}

void FortuneWheelMotor::OnFinishEvent(const Callback& callback, FortuneWheelResult result) {
  if (callback) callback(result);
}

float FortuneWheelMotor::CurrentAngle() const {
  return wheelTransform ? wheelTransform->transform()->eulerAngles().z : 0.f;
}

void FortuneWheelMotor::SetAngle(float degrees) {
  if (wheelTransform) wheelTransform->transform()->SetEulerAngles({0, 0, degrees});
}

FortuneWheelResult FortuneWheelMotor::ChooseReward(float& target) {
  const int ticket = engine::Random::Range(0, static_cast<int>(wheelItens.size()));
  const int slot = wheelItens[static_cast<size_t>(ticket)];
  const int count = selectedWheel ? static_cast<int>(selectedWheel->WheelItem().size()) : 1;
  // Integer division, so the step is whole: slot 3 of 8 is 3 × 45 = 135, slot 6 of 7 is 6 × 51 =
  // 306.
  target = static_cast<float>(slot * (wheelMaxAngle / std::max(count, 1)));
  wheelItens.clear();
  return FortuneWheelResult(slot);
}
