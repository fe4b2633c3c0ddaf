/*
 * Plays a fighter's effects through the arena's EffectManager by two routes. Direct calls start an
 * effect at once and may overlap, while LoadEffect feeds a queue in which isPlaying marks the busy
 * slot. The queue moves on through the callback given to DoEffect: when the object is disabled,
 * OnFinishEffect frees the slot and starts the next waiting record. Some local calls also send an
 * RPC, while the proxy methods only play.
 */
#include "fighter/effects/PlayerEffect.h"

#include <algorithm>

#include "data/Movement.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "fighter/PlayerAttributes.h"
#include "fighter/PlayerComponent.h"
#include "fighter/PlayerTransformController.h"
#include "fighter/effects/EffectManager.h"
#include "fighter/effects/EffectObject.h"
#include "fighter/look/CameraManager.h"
#include "fighter/sync/RPCS.h"
#include "multiplayer/arena/ArenaComponents.h"

using engine::Vector2;

void PlayerEffectManager::RegisterEffect(EffectObject* effect) {
  effectData = effect;
}

// Uses Reset and not Disable, so the queue's callback doesn't run and no waiting effect starts.
void PlayerEffectManager::Clear() {
  if (EffectObject* e = effectData.Get()) e->Reset();
  effectData.Reset();
}

EffectManager* PlayerEffect::Manager() const {
  ArenaComponents* arena = ArenaComponents::Get();
  return arena ? arena->effectManager.Get() : nullptr;
}

// Effects go on the animation transform when there is one, otherwise on this component's own
// transform.
engine::Transform* PlayerEffect::Body() const {
  PlayerComponent* c = _component.Get();
  PlayerTransformController* controller = c ? c->TransformController() : nullptr;
  engine::Transform* body = controller ? controller->AnimationTransform() : nullptr;
  return body ? body : transform();
}

Vector2 PlayerEffect::transformPos() const {
  return Vector2(Body()->position());
}

bool PlayerEffect::Visible(Vector2 position) const {
  ArenaComponents* arena = ArenaComponents::Get();
  CameraManager* camera = arena ? arena->_cameraManager.Get() : nullptr;
  return !camera || camera->IsVisible(position);
}

void PlayerEffect::ExecutePlayerEffect(int index, bool networkSync) {
  if (EffectManager* manager = Manager()) manager->DoPlayerEffect(index, Body());
  if (networkSync)
    if (PlayerComponent* c = _component.Get())
      if (RPCS* rpcs = c->RPCs()) rpcs->PlayerEffect(index);
}

void PlayerEffect::DoProxyEffect(int index) {
  EffectManager* manager = Manager();
  const EffectProperty* effect = manager ? manager->GetPlayerEffect(index) : nullptr;
  if (!effect) {
    engine::log::Warning(engine::log::Cat("effects: no player effect ", index));
    return;
  }
  // The test includes the record's offset, so it looks at the spot where the effect will appear
  // and not at the fighter.
  if (Visible(transformPos() + effect->offset.ToVector2())) manager->DoPlayerEffect(index, Body());
}

// The RPC gets only the position, not the hit record drawn at random here, so a copy may show
// another one.
void PlayerEffect::CombatEffect(Vector2 atPosition) {
  if (EffectManager* manager = Manager()) manager->DoCombatEffect(atPosition);
  if (PlayerComponent* c = _component.Get())
    if (RPCS* rpcs = c->RPCs()) rpcs->CombatEffect(atPosition);
}

void PlayerEffect::DashEffect() {
  ExecuteDashEffect();
  if (PlayerComponent* c = _component.Get())
    if (RPCS* rpcs = c->RPCs()) rpcs->DashEffect(true);
}

void PlayerEffect::ExecuteDashEffect() {
  PlayerComponent* c = _component.Get();
  PlayerAttributes* attributes = c ? c->Attributes() : nullptr;
  const DashProperty* dash = attributes ? attributes->DashProperty() : nullptr;
  EffectManager* manager = Manager();
  if (dash && dash->Effect() && manager) dashEffect = manager->Effect(*dash->Effect(), Body());
}

void PlayerEffect::FinishDashEffect() {
  EffectObject* effect = dashEffect.Get();
  // After the first call nothing is held, so a second call neither touches a reused pool object
  // nor sends another stop.
  if (!effect) return;
  if (PlayerComponent* c = _component.Get())
    if (RPCS* rpcs = c->RPCs()) rpcs->DashEffect(false);
  effect->Disable();
  dashEffect.Reset();
}

void PlayerEffect::ProxyDashEffect() {
  if (Visible(transformPos())) ExecuteDashEffect();
}

// Nothing may be held here, since ProxyDashEffect starts no effect when the fighter is out of
// view.
void PlayerEffect::FinishProxyDashEffect() {
  if (EffectObject* effect = dashEffect.Get()) effect->Disable();
  dashEffect.Reset();
}

void PlayerEffect::DoEffect(const EffectProperty& effect) {
  if (EffectManager* manager = Manager()) manager->DoEffect(effect, Body());
}

// The object is kept so that FinishSpecialConditionEffect can end it before its timer does.
void PlayerEffect::DoSpecialConditionEffect(const EffectProperty& effect) {
  if (EffectManager* manager = Manager())
    specialConditionEffect = manager->DoEffect(effect, Body());
}

void PlayerEffect::FinishSpecialConditionEffect() {
  if (EffectObject* effect = specialConditionEffect.Get()) effect->Disable();
  specialConditionEffect.Reset();
}

// Out of view even the sound is skipped, since DoCustomEffect isn't reached. Without a transform
// controller the direction falls back to 1.
void PlayerEffect::CustomEffect(const EffectProperty& effect, Vector2 atPosition,
                                engine::Transform* target) {
  if (!Visible(atPosition)) return;
  PlayerComponent* c = _component.Get();
  PlayerTransformController* controller = c ? c->TransformController() : nullptr;
  if (EffectManager* manager = Manager())
    manager->DoCustomEffect(effect, atPosition, controller ? controller->Direction() : 1.f, target);
}

// `force` plays the effect even out of view. Null means it was out of view, or that no manager or
// object was available.
EffectObject* PlayerEffect::GlobalEffect(const EffectProperty& effect, Vector2 atPosition,
                                         int variation, bool force) {
  if (!force && !Visible(atPosition)) return nullptr;
  PlayerComponent* c = _component.Get();
  PlayerTransformController* controller = c ? c->TransformController() : nullptr;
  EffectManager* manager = Manager();
  return manager ? manager->DoGlobalEffect(effect, atPosition, variation,
                                           controller ? controller->Direction() : 1.f)
                 : nullptr;
}

void PlayerEffect::DoEffectByIndex(int index) {
  EffectManager* manager = Manager();
  const EffectProperty* effect = manager ? manager->GetEffectByIndex(index) : nullptr;
  if (!effect) {
    engine::log::Warning(engine::log::Cat("effects: no network effect ", index));
    return;
  }
  LoadEffect(*effect);
}

void PlayerEffect::LoadEffect(const EffectProperty& effect) {
  // An effect already waiting plays once for every request of it.
  const bool waiting = std::any_of(waitingList.begin(), waitingList.end(),
                                   [&](const auto& w) { return w.property.id == effect.id; });
  // The effect playing now isn't in the list, so its id can wait once more. With one playing and 8
  // waiting, a request with a new id is dropped with a warning, while one already waiting is
  // absorbed silently.
  if (!isPlaying) {
    PlayEffect(effect);
  } else if (!waiting && waitingList.size() < kMaxWaiting) {
    waitingList.push_back({effect, EffectPlayerType::Basic});
  } else if (!waiting) {
    engine::log::Warning(
        engine::log::Cat("effects: the queue is full; effect ", effect.id, " dropped"));
  }
  // Sent even when the effect was only queued, merged or dropped here. A proxy doesn't send, so an
  // effect replayed on a copy isn't echoed back.
  PlayerComponent* c = _component.Get();
  if (c && !c->IsProxy())
    if (RPCS* rpcs = c->RPCs()) rpcs->SendEffect(effect);
}

void PlayerEffect::PlayEffect(const EffectProperty& effect) {
  EffectManager* manager = Manager();
  if (!manager) return;
  isPlaying = true;
  // The pool object can outlive this fighter, so the callback goes through a Ref instead of
  // capturing `this`.
  engine::Ref<PlayerEffect> self(this);
  EffectObject* object = manager->DoEffect(effect, transform(), [self](EffectObject*) {
    if (PlayerEffect* player = self.Get()) player->OnFinishEffect();
  });
  // Without an object no callback will come, so the slot is freed here; otherwise later effects
  // would wait for ever.
  if (!object) isPlaying = false;
  if (PlayerEffectManager* playing = _effectManager.Get()) playing->effectData = object;
}

void PlayerEffect::OnFinishEffect() {
  // The slot and the handle must be cleared before PlayEffect, which sets both for the next
  // effect.
  isPlaying = false;
  if (PlayerEffectManager* playing = _effectManager.Get()) playing->effectData.Reset();
  if (waitingList.empty()) return;
  // The record is moved out before the erase, which destroys the list's entry.
  EffectPlayerConfig next = std::move(waitingList.front());
  waitingList.erase(waitingList.begin());
  PlayEffect(next.property);
}

void PlayerEffect::OnDestroy() {
  waitingList.clear();
  if (PlayerEffectManager* playing = _effectManager.Get()) playing->Clear();
}
