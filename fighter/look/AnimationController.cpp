/*
 * Plays a named trigger on the outfit's animators and on the extra list, then passes the name to
 * RPCS. ExecuteAnimation sends nothing, so a received name can be played without being sent on.
 */
#include "fighter/look/AnimationController.h"

#include "characters/outfit/CharacterOutfit.h"
#include "engine/render/Animator.h"
#include "fighter/PlayerComponent.h"
#include "fighter/look/AnimatorPooling.h"
#include "fighter/sync/RPCS.h"

void AnimationController::SetAnimation(const std::string& action) {
  ExecuteAnimation(action);
  // ExecuteAnimation has already stored the name in currentAnimation, so it must run before this
  // send.
  if (PlayerComponent* c = _instance.Get())
    if (RPCS* rpcs = c->RPCs()) rpcs->SyncAnimation(currentAnimation);
}

void AnimationController::ExecuteAnimation(const std::string& animation) {
  currentAnimation = animation;
  PlayerComponent* c = _instance.Get();
  if (CharacterOutfit* outfit = c ? c->Outfit() : nullptr)
    for (const auto& piece : outfit->outfitComponent)
      if (OutfitComponent* p = piece.Get())
        if (engine::Animator* a = p->Animator()) a->SetTrigger(animation);
  for (const auto& piece : animators)
    if (AnimatorComponent* c = piece.Get())
      if (engine::Animator* a = c->Animator()) a->SetTrigger(animation);
}
