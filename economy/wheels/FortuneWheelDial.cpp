/*
 * Moves the slots on each LateUpdate by position alone, from the wheel's current angle.
 */
#include "economy/wheels/FortuneWheelDial.h"

#include <cmath>

#include "engine/core/Transform.h"

void FortuneWheelDial::LateUpdate() {
  Place();
}

void FortuneWheelDial::Place() {
  // Also keeps the division below from dividing by zero.
  if (slots.empty()) return;
  constexpr float kDegToRad = 3.14159265f / 180.f;
  // The motor stops on whole-degree steps (360 ÷ 7 = 51).
  const float step = static_cast<float>(360 / static_cast<int>(slots.size()));
  const float turn = transform()->eulerAngles().z;
  for (size_t k = 0; k < slots.size(); ++k) {
    if (!slots[k]) continue;
    // Seven slots, wheel at 102: slot 2 gets 90 - 102 + 102 = 90 degrees, the top.
    const float angle = (90.f - step * static_cast<float>(k) + turn) * kDegToRad;
    slots[k]->SetAnchoredPosition({radius * std::cos(angle), radius * std::sin(angle)});
  }
}
