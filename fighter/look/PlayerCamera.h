#pragma once
// The arena's follow camera: while enabled it follows its target with a critically damped
// spring each physics step, clamped to the map's bounds; the horizontal bounds widen by a
// margin that depends on the screen's aspect ratio (1.1 at 17:10 to 18:10, 0.55 at 2:1).
// Disabled, the camera stays where it is; `ToPosition` moves it all the same.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine
class CameraEffects;
struct Map;

class PlayerCamera : public engine::Component {
 public:
  engine::Ref<CameraEffects> cameraEffects;
  bool followPlayer = false;  // not used
  engine::Transform* myself = nullptr;
  engine::Ref<engine::GameObject> target;
  engine::Ref<engine::Camera> _camera;
  float smoothTime = 0.3f;
  float maxCameraY = 0;
  engine::Vector2 ajuste;
  engine::Vector2 velocity;
  float max_x = 0, min_x = 0;
  float min_y = 0;

  // The margin added to both horizontal bounds for an aspect ratio.
  static float AspectMargin(float aspect);

  void Configure(const Map& map);
  // Follows target, jumping to it first.
  void OwnerIt(engine::Transform* target);
  void GoodByeCamera() { SetEnabled(false); }
  void FollowPlayer() { SetEnabled(true); }
  void ToPosition(engine::Vector3 pos);
  void SetCameraLimit(float limit, engine::Vector3 pos, float cameraSize);

  void Awake() override;
  void FixedUpdate() override;

 private:
  float cameraSize_ = 0;  // the map's size, given again by OwnerIt
};

// The camera's zoom when the local fighter dies.
class CameraEffects : public engine::Component {
 public:
  float defaultSize = 2.5f;
  float toSize = 2;
  float finalValue = 0;
  engine::Ref<engine::Camera> cameraParam;

  void OnDeathEffect();
  void ChangeSpeed(float v_start, float v_end, float duration);
};
