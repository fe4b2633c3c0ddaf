#pragma once
// Shakes the arena camera for a moment on melee hits (a call during a shake does nothing)
// and tells whether a point is on screen, so that effects out of view can be skipped.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class Animator;
class Camera;
}  // namespace engine

class CameraManager : public engine::Component {
 public:
  engine::Ref<engine::Camera> camera;
  engine::Ref<engine::Animator> animator;
  float cooldown = 0.2f;
  engine::Vector3 viewPos;
  engine::RoutineHandle handle;

  void OnCombo();
  bool Shaking() const { return handle.IsRunning(); }
  // Both viewport coordinates of (x, y, 0) in [0, 1], edges included.
  bool IsVisible(engine::Vector2 position);
};
