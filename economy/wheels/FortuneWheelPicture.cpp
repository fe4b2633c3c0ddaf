/*
 * Recomputes the slot positions from the wheel's angle in every late update.
 */
#include "economy/wheels/FortuneWheelPicture.h"

#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

void FortuneWheelPicture::LateUpdate() {
  Place();
}

void FortuneWheelPicture::Place() {
  if (slots.empty()) return;
  const float turn = transform()->eulerAngles().z;
  // The motor stops on whole-degree steps (360 ÷ 7 = 51).
  const float step = float(360 / int(slots.size()));
  for (size_t k = 0; k < slots.size(); ++k) {
    engine::RectTransform* slot = slots[k].Get();
    if (!slot) continue;
    // 90 degrees is the top, and the minus sign runs the slots clockwise. With 8 slots and a turn
    // of 90, slot 2 gets 90 - 90 + 90 = 90.
    const float degrees = 90.f - step * float(k) + turn;
    const float radians = degrees * std::numbers::pi_v<float> / 180.f;
    slot->SetAnchoredPosition({radius * std::cos(radians), radius * std::sin(radians)});
  }
}
