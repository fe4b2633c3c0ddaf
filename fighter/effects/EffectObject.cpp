/*
 * Runs one effect at a time on a reusable sprite object, from Configure to Disable or Reset.
 * Configure stores the record, sets up its animation and sets `enable`, which keeps the pool from
 * handing the object out; Enable only switches the game object on or off. A timer or a holder ends
 * the use through Disable, which runs the callback, while Reset ends it without one.
 */
#include "fighter/effects/EffectObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Animator.h"
#include "engine/render/AnimatorController.h"
#include "engine/render/SpriteRenderer.h"

namespace {
// Holds a Ref and not a raw pointer, because the object may be destroyed during the wait.
engine::Routine DisableLater(engine::Ref<EffectObject> self, float seconds) {
  co_await engine::WaitForSeconds{seconds};
  if (EffectObject* e = self.Get()) e->Disable();
}
}  // namespace

void EffectObject::Awake() {
  if (!myTransform) myTransform = transform();
  if (!animator) animator = GetComponent<engine::Animator>();
  if (!sprRenderer) sprRenderer = GetComponent<engine::SpriteRenderer>();
}

void EffectObject::Play(const std::string& controllerPath) {
  engine::Animator* a = animator.Get();
  if (!a) return;
  std::shared_ptr<engine::AnimatorController> controller;
  // An empty path leaves the controller null, which still replaces the one from the previous
  // effect.
  if (!controllerPath.empty())
    controller = gameObject()->world().resources().Load<engine::AnimatorController>(controllerPath);
  a->SetController(std::move(controller));
  a->SetEnabled(true);
}

void EffectObject::Configure(const EffectProperty& effect) {
  property = effect;
  Play(effect.animation);
  if (engine::SpriteRenderer* r = sprRenderer.Get()) {
    r->SetColor(engine::Color::White());
    r->SetSortingOrder(effect.orderInLayer);
    if (!effect.sortingLayer.empty() && r->sortingLayerName() != effect.sortingLayer)
      r->SetSortingLayerName(effect.sortingLayer);
  }
  enable = true;
}

void EffectObject::Configure(const EffectProperty& effect, int variation) {
  property = effect;
  Play(effect.GetAnimationVariation(variation));
  if (engine::SpriteRenderer* r = sprRenderer.Get()) {
    r->SetColor(engine::Color::White());
    r->SetSortingOrder(effect.orderInLayer);
  }
  enable = true;
}

void EffectObject::ConfigurePosition(const EffectProperty& effect, engine::Vector2 atPosition) {
  myTransform->SetPosition(engine::Vector3(atPosition + effect.offset.ToVector2()));
}

// An inverse record flips the sign: direction 1 gives x = -1, and -1 gives 1. `property` must
// already hold the current record.
void EffectObject::ConfigureScale(float direction) {
  myTransform->SetLocalScale({property.inverseDirection ? -direction : direction, 1, 1});
}

void EffectObject::ConfigureScale(engine::Vector3 scale) {
  myTransform->SetLocalScale(scale);
}

void EffectObject::Enable(bool arg) {
  gameObject()->SetActive(arg);
}

void EffectObject::DisableAfterTime() {
  StartRoutine(DisableLater(this, property.time), "DisableAfterTime");
}

void EffectObject::SetParent(engine::Transform* target) {
  myTransform->SetParent(target, true);
}

void EffectObject::Disable() {
  if (callback) {
    // Moved out first, so a nested Disable can't run it twice. `enable` is still true here, so an
    // effect started from the callback takes another object; otherwise the steps below would
    // switch that new effect off.
    auto run = std::move(callback);
    callback = nullptr;
    run(this);
  }
  if (property.useDirection) myTransform->SetLocalScale({1, 1, 1});
  StopAllRoutines();
  enable = false;
  if (engine::Animator* a = animator.Get()) a->SetEnabled(false);
  if (engine::SpriteRenderer* r = sprRenderer.Get()) r->SetSprite(nullptr);
  myTransform->SetParent(nullptr, true);
  gameObject()->SetActive(false);
}

void EffectObject::Reset() {
  StopAllRoutines();
  enable = false;
  myTransform->SetParent(nullptr, true);
  gameObject()->SetActive(false);
}
