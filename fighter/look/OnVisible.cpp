/*
 * Passes one on or off state to each animator present, skipping empty references.
 */
#include "fighter/look/OnVisible.h"

#include "engine/render/Animator.h"

void OnVisible::Switch(bool on) {
  for (auto* a : {targetAnimator.Get(), auraAnimator.Get(), auraSparkAnimator.Get()})
    if (a) a->SetEnabled(on);
}
