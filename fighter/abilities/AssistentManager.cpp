/*
 * Shows one helper figure at a time beside a special and removes it after a timed routine.
 * CallForAssistent spawns the figure, gives it its animation and starts AssistentTime, which ends
 * in FinishAssistent.
 */
#include "fighter/abilities/AssistentManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Animator.h"
#include "engine/render/AnimatorController.h"

namespace {
// The figure's entry and exit around the special's time.
constexpr float kEdge = 0.15f;
}  // namespace

void AssistentObject::ConfigureAnimation(const std::string& controller) {
  engine::Animator* a = animator.Get();
  if (!a || controller.empty()) return;
  a->SetController(gameObject()->world().resources().Load<engine::AnimatorController>(controller));
}

void AssistentManager::CallForAssistent(engine::Vector2 atPosition, float direction,
                                        const AssistentProperty& property) {
  const EspecialPlayerConfig& special = property.Special();
  // Only the x offset is mirrored, and the height comes from this manager's transform: x 2, offset
  // 1.5 and direction -1 give 0.5.
  const engine::Vector3 at{atPosition.x + special.especialPos.x * direction,
                           transform()->position().y + special.especialPos.y, 0};
  engine::GameObject* figure =
      gameObject()->world().templates().Instantiate(assistentObject, at, {});
  if (!figure) return;
  if (auto* object = figure->GetComponent<AssistentObject>())
    object->ConfigureAnimation(property.Animation());
  // Must precede the assignment below, or it would destroy the new figure instead of the previous
  // one.
  FinishAssistent();
  currentAssistent = figure;
  StartRoutine(AssistentTime(this, special.especialTime), "AssistentTime");
}

// Takes a Ref because the manager may be destroyed during the waits. A special of 2 s keeps its
// figure for 2.3 s.
engine::Routine AssistentManager::AssistentTime(engine::Ref<AssistentManager> self, float seconds) {
  co_await engine::WaitForSeconds{kEdge};
  co_await engine::WaitForSeconds{seconds};
  co_await engine::WaitForSeconds{kEdge};
  if (AssistentManager* m = self.Get()) m->FinishAssistent();
}

void AssistentManager::FinishAssistent() {
  if (engine::GameObject* figure = currentAssistent.Get()) gameObject()->world().Destroy(figure);
  currentAssistent = nullptr;
}
