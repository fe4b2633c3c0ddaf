#include "economy/wheels/FortuneWheelDial.h"

#include <cmath>

#include "engine/core/Transform.h"

void FortuneWheelDial::LateUpdate() {
  Place();
}

void FortuneWheelDial::Place() {
  if (slots.empty()) return;
  constexpr float kDegToRad = 3.14159265f / 180.f;
  const float step = 360.f / static_cast<float>(slots.size());
  const float turn = transform()->eulerAngles().z;
  for (size_t k = 0; k < slots.size(); ++k) {
    if (!slots[k]) continue;
    const float angle = (90.f - step * static_cast<float>(k) + turn) * kDegToRad;
    slots[k]->SetAnchoredPosition({radius * std::cos(angle), radius * std::sin(angle)});
  }
}
