/*
 * Runs one camera shake at a time as a routine and tests points against the camera's viewport.
 * OnCombo starts Shake, and the handle it stores is what blocks a second start.
 */
#include "fighter/look/CameraManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"

engine::Routine CameraManager::Shake(engine::Ref<CameraManager> self) {
  // Offsets that turn about the rest point, one a frame, until the cooldown has passed.
  constexpr engine::Vector2 kSteps[] = {{1, 0.4f}, {-0.8f, -0.6f}, {0.5f, -1}, {-0.3f, 0.9f}};
  float elapsed = 0;
  // With frames of 0.0625 s and a cooldown of 0.2, offsets are set at 0, 0.0625, 0.125 and 0.1875
  // s, and the shake ends at 0.25.
  for (int step = 0; self && elapsed < self->cooldown; ++step) {
    if (engine::GameObject* o = self->shaker.Get()) {
      const engine::Vector2 d = kSteps[step % 4];
      o->transform()->SetLocalPosition({d.x * self->amplitude, d.y * self->amplitude, 0});
    }
    co_await engine::NextFrame{};
    if (self) elapsed += self->gameObject()->world().time().deltaTime;
  }
  if (self)
    if (engine::GameObject* o = self->shaker.Get()) o->transform()->SetLocalPosition({0, 0, 0});
}

void CameraManager::OnCombo() {
  if (handle.IsRunning()) return;
  handle = StartRoutine(Shake(this), "CameraShake");
}

bool CameraManager::IsVisible(engine::Vector2 position) {
  engine::Camera* view = camera.Get();
  // Without a camera any point counts as visible, and viewPos keeps its last value.
  if (!view) return true;
  viewPos = view->WorldToViewportPoint({position.x, position.y, 0});
  return viewPos.x >= 0 && viewPos.x <= 1 && viewPos.y >= 0 && viewPos.y <= 1;
}
