/*
 * Gives an animator its controller and makes copies of a template. Nothing is reused: each Create
 * call instantiates afresh and overwrites reference and component with the latest copy.
 */
#include "fighter/look/AnimatorPooling.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/render/Animator.h"
#include "engine/render/AnimatorController.h"

engine::Ref<AnimatorPooling> AnimatorPooling::instance;

void AnimatorComponent::Configure(const std::string& controllerPath) {
  if (engine::Animator* a = animator.Get()) {
    // The controller goes in before the animator and its object are switched on, so neither starts
    // with the old one.
    a->SetController(
        gameObject()->world().resources().Load<engine::AnimatorController>(controllerPath));
    a->SetEnabled(true);
  }
  if (engine::GameObject* o = objReference.Get()) o->SetActive(true);
}

AnimatorComponent* AnimatorPooling::Create() {
  engine::GameObject* made = gameObject()->world().templates().Instantiate(animatorObject);
  reference = made;
  component = made ? made->GetComponent<AnimatorComponent>() : nullptr;
  return component.Get();
}
