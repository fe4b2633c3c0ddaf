#include "fighter/look/CameraManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"

namespace {
engine::Routine StopAnimation(engine::Ref<engine::Animator> animator, float seconds) {
  co_await engine::WaitForSeconds{seconds};
  if (engine::Animator* a = animator.Get()) {
    a->SetEnabled(false);
    a->transform()->SetLocalPosition({0, 0, -10});
  }
}
}  // namespace

void CameraManager::OnCombo() {
  if (handle.IsRunning()) return;
  if (engine::Animator* a = animator.Get()) a->SetEnabled(true);
  handle = StartRoutine(StopAnimation(animator, cooldown), "StopAnimation");
}

bool CameraManager::IsVisible(engine::Vector2 position) {
  engine::Camera* view = camera.Get();
  if (!view) return true;
  viewPos = view->WorldToViewportPoint({position.x, position.y, 0});
  return viewPos.x >= 0 && viewPos.x <= 1 && viewPos.y >= 0 && viewPos.y <= 1;
}
