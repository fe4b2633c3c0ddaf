#pragma once
// The wheel as drawn without rotated art: each slot object stands on a circle about the
// wheel's centre, slot k at k × (360 ÷ slot count, whole degrees) degrees clockwise from the top,
// the whole circle turned by the wheel object's angle (the one the motor turns). So the slot the
// motor stops at sits at the top, under the pointer.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class RectTransform;
}

class FortuneWheelPicture : public engine::Component {
 public:
  std::vector<engine::Ref<engine::RectTransform>> slots;
  float radius = 150;

  void LateUpdate() override;
  // Places the slots for the wheel's current angle.
  void Place();
};
