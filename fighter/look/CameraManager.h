#pragma once
// Shakes the arena camera for a moment on melee hits (a call during a shake does nothing)
// and tells whether a point is on screen, so that effects out of view can be skipped.
//
// The shake moves `shaker`, the object that carries the camera under the follow camera, by a
// small offset that changes every frame, and sets it back to where it rests (the middle of the
// follow camera) when the shake ends; the follow never sees the offset.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

class CameraManager : public engine::Component {
 public:
  engine::Ref<engine::Camera> camera;
  engine::Ref<engine::GameObject> shaker;
  float cooldown = 0.2f;
  // The largest offset of the shake, in world units.
  float amplitude = 0.05f;
  engine::Vector3 viewPos;
  engine::RoutineHandle handle;

  void OnCombo();
  bool Shaking() const { return handle.IsRunning(); }
  // Both viewport coordinates of (x, y, 0) in [0, 1], edges included.
  bool IsVisible(engine::Vector2 position);

 private:
  static engine::Routine Shake(engine::Ref<CameraManager> self);
};
