#pragma once
// Spins a fortune wheel picture: totalSpinRotation full turns at constant speed, then on to
// the slot a weighted draw chose, and reports that slot.
//
//   auto slot = FortuneWheelMotor::Draw(*wheel);    // drawn and paid before the spin
//   motor->StartWheel(wheel, *slot, [](FortuneWheelResult r) { /* show item r.spinResult */ });
//
// Speed is wheelMaxAngle degrees per spinDuration seconds without easing; each turn starts
// from the picture's current angle (0 to under 360), so the first turn of a spin starts where
// the last spin stopped, and a turn whose target is not ahead of it jumps there at once.
// Item k is drawn with weight probability_k over the total; a wheel without a positive weight
// is not spun. The callback runs once per spin, on the main loop, and never after the motor
// is gone.

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "data/FortuneWheel.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
}  // namespace engine

class FortuneWheelMotor : public engine::Component {
 public:
  using Callback = std::function<void(FortuneWheelResult)>;
  static constexpr const char* kTurnRoutine = "FortuneWheelTurn";

  float spinDuration = 1;  // seconds per wheelMaxAngle degrees
  int wheelMaxAngle = 360;
  int totalSpinRotation = 2;  // turns up to wheelMaxAngle before the final one
  int currentSpinRotation = 0;
  engine::Ref<engine::GameObject> wheelTransform;  // the rotating picture
  std::vector<int> wheelItens;                     // one entry per weight unit of each item
  std::shared_ptr<const FortuneWheelObject> selectedWheel;

  // Runs one complete spin; false (and nothing runs) for a missing wheel, a wheel with no
  // positive weight, or while a spin is still turning.
  bool StartWheel(std::shared_ptr<const FortuneWheelObject> wheel, Callback callback);
  // The same spin, stopping on a slot drawn beforehand (the prize already granted).
  bool StartWheel(std::shared_ptr<const FortuneWheelObject> wheel, int slot, Callback callback);
  // A slot drawn by the wheel's weights; none for a wheel without a positive weight, or one
  // past kMaxSlots slots or kMaxWeight in a weight (logged).
  static std::optional<int> Draw(const FortuneWheelObject& wheel);
  static constexpr size_t kMaxSlots = 64;
  static constexpr int kMaxWeight = 1000000;
  // One turn to wheelMaxAngle; with a result, the callback gets it at the end of the turn.
  void SpinWheel(Callback callback, std::optional<FortuneWheelResult> result);
  void OnFinishEvent(const Callback& callback, FortuneWheelResult result);

  bool IsSpinning() const { return spin_.IsRunning(); }
  // The picture's angle about the screen axis, 0 to under 360 degrees.
  float CurrentAngle() const;

 private:
  friend struct FortuneWheelTurns;
  void SetAngle(float degrees);
  // Draws a ticket; the slot's angle and its result. Empties the ticket list.
  FortuneWheelResult ChooseReward(float& target);

  engine::RoutineHandle spin_;
};
