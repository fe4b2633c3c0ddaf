#pragma once
// Draws a fortune wheel's turn in the UI, which does not draw rotations: the slots stand
// upright on a circle about the wheel's centre, slot k at k × (360 ÷ slots, in whole degrees)
// degrees clockwise from the top, and the whole circle turns by the wheel object's own angle about
// the screen axis (as the motor sets it), so that at angle k × step slot k is at the top, under the
// pointer.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

class FortuneWheelDial : public engine::Component {
 public:
  std::vector<engine::Ref<engine::RectTransform>> slots;
  float radius = 150;

  void LateUpdate() override;
  // Places the slots for the wheel's current angle.
  void Place();
};
