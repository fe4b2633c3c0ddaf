/*
 * Moves the arena camera and animates its orthographic size. Configure stores the map's bounds and
 * size, OwnerIt picks the target and enables the component, and FixedUpdate then springs towards
 * that target and clamps the result. Awake must run before the other calls unless myself is
 * already assigned, since they use it unchecked. CameraEffects changes the size through its own
 * routine, apart from the following.
 */
#include "fighter/look/PlayerCamera.h"

#include <algorithm>

#include "data/Match.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "multiplayer/arena/ArenaComponents.h"
#include "multiplayer/arena/ArenaConfig.h"

using engine::Vector3;

namespace {
// The critically damped spring of Game Programming Gems 4, without a speed limit.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  // The floor keeps the division below from dividing by zero.
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2 / smoothTime;
  const float k = omega * dt;
  const float e = 1 / (1 + k + 0.48f * k * k + 0.235f * k * k * k);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * e;
  float result = target + (change + temp) * e;
  // True when the step has passed the target: going from 0 to 10, a result of 10.2 is set to 10
  // and the velocity cleared, so the camera does not swing back.
  if ((target - current > 0) == (result > target)) {
    result = target;
    velocity = 0;
  }
  return result;
}

// Linear in time: 2.5 to 2 over 0.5 s gives 2.25 at 0.25 s. A duration of zero or less skips the
// loop and sets the end size at once.
engine::Routine Zoom(engine::Ref<CameraEffects> self, float from, float to, float duration) {
  float elapsed = 0;
  while (elapsed < duration) {
    // Fetched again each frame, because the component may be destroyed while the routine waits.
    CameraEffects* effects = self.Get();
    if (!effects) co_return;
    effects->finalValue = from + (to - from) * std::clamp(elapsed / duration, 0.f, 1.f);
    elapsed += effects->gameObject()->world().time().deltaTime;
    if (engine::Camera* camera = effects->cameraParam.Get())
      camera->SetOrthographicSize(effects->finalValue);
    co_await engine::NextFrame{};
  }
  if (CameraEffects* effects = self.Get()) {
    effects->finalValue = to;
    if (engine::Camera* camera = effects->cameraParam.Get()) camera->SetOrthographicSize(to);
  }
}
}  // namespace

float PlayerCamera::AspectMargin(float aspect) {
  // Truncates to tenths: 16:9 is 1.78, giving 17 and a margin of 1.1, while 1.95 gives 19 and no
  // margin.
  switch (int(aspect * 10)) {
    case 17:
    case 18:
      return 1.1f;
    case 20:
      return 0.55f;
    default:
      return 0;
  }
}

void PlayerCamera::Awake() {
  if (!myself) myself = transform();
  if (!_camera) _camera = GetComponent<engine::Camera>();
}

void PlayerCamera::Configure(const Map& map) {
  engine::Camera* camera = _camera.Get();
  // The margin is worked out only here, so a later change of aspect needs another Configure.
  // Without a camera 16:9 is assumed.
  const float m = AspectMargin(camera ? camera->aspect() : 16.f / 9);
  max_x = map.Max_x + m;
  min_x = map.Min_x - m;
  min_y = map.Min_y;
  cameraSize_ = map.cameraSize;
  if (camera) camera->SetOrthographicSize(map.cameraSize);
  maxCameraY = map.cameraLimite;
  myself->SetPosition(map.cameraStartPos.ToVector3());
}

void PlayerCamera::OwnerIt(engine::Transform* to) {
  ArenaComponents* arena = ArenaComponents::Get();
  ArenaConfig* config = arena ? arena->arenaConfig.Get() : nullptr;
  if (engine::Camera* camera = _camera.Get()) {
    // The arena's current map wins; the size kept by Configure is the fallback, and 0 means none
    // was kept.
    if (config && config->map)
      camera->SetOrthographicSize(config->map->cameraSize);
    else if (cameraSize_ > 0)
      camera->SetOrthographicSize(cameraSize_);
  }
  SetEnabled(true);
  target = to ? to->gameObject() : nullptr;
  if (to) myself->SetPosition({to->position().x, to->position().y, -10});
}

void PlayerCamera::ToPosition(Vector3 pos) {
  myself->SetPosition({pos.x, pos.y, -10});
}

// Replaces only the upper bound. Unlike ToPosition, it takes pos whole, z included.
void PlayerCamera::SetCameraLimit(float limit, Vector3 pos, float cameraSize) {
  if (engine::Camera* camera = _camera.Get()) camera->SetOrthographicSize(cameraSize);
  maxCameraY = limit;
  myself->SetPosition(pos);
}

void PlayerCamera::FixedUpdate() {
  engine::GameObject* followed = target.Get();
  if (!followed) return;
  const float dt = gameObject()->world().time().fixedDeltaTime;
  const Vector3 here = myself->position();
  const Vector3 goal = followed->transform()->position();
  float x = SmoothDamp(here.x, goal.x - ajuste.x, velocity.x, smoothTime, dt);
  float y = SmoothDamp(here.y, goal.y - ajuste.y, velocity.y, smoothTime, dt);
  myself->SetPosition({x, y, here.z});
  // The inner max keeps clamp's bounds in order. If max_x lies below min_x, the camera is held at
  // min_x.
  const float cx = std::clamp(x, min_x, std::max(min_x, max_x));
  const float cy = std::clamp(y, min_y, std::max(min_y, maxCameraY));
  if (cx != x || cy != y) myself->SetPosition({cx, cy, here.z});
}

void CameraEffects::OnDeathEffect() {
  ChangeSpeed(defaultSize, toSize, 0.5f);
}

void CameraEffects::ChangeSpeed(float v_start, float v_end, float duration) {
  StartRoutine(Zoom(this, v_start, v_end, duration));
}
