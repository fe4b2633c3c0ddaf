/*
 * Follows the component reference anew at each call and keeps no copy of the answer; a missing
 * link gives an empty animation name or a facing of 1.
 */
#include "fighter/sync/PlayerNetworkSync.h"

#include "fighter/PlayerComponent.h"
#include "fighter/PlayerTransformController.h"
#include "fighter/look/AnimationController.h"

std::string PlayerNetworkSync::CurrentAnimation() const {
  PlayerComponent* c = _component.Get();
  AnimationController* animation = c ? c->Animation() : nullptr;
  return animation ? animation->currentAnimation : std::string();
}

float PlayerNetworkSync::Direction() const {
  PlayerComponent* c = _component.Get();
  PlayerTransformController* controller = c ? c->TransformController() : nullptr;
  return controller ? controller->Direction() : 1.f;
}
