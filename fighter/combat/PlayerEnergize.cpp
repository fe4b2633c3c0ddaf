/*
 * Fills and lowers the energy and ST gauges. `Energize` registers the component with the fighter's
 * frame update, which then drives `DoEnergize` until `StopEnergize` removes it. Signed changes
 * pass through `IncreaseEnergy` and `IncreaseST`, which bound the value before the display sees
 * it.
 */
#include "fighter/combat/PlayerEnergize.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "fighter/ArenaLinks.h"
#include "fighter/LocalUpdate.h"
#include "fighter/Player.h"
#include "fighter/PlayerAttributes.h"
#include "fighter/look/AnimationController.h"
#include "fighter/look/CharacterAura.h"
#include "fighter/movement/BasePlayerMovement.h"
#include "fighter/setup/PlayerComponents.h"
#include "fighter/techniques/PlayerTechnique.h"
#include "multiplayer/hud/HUD.h"

namespace {
// A sum that is not finite becomes 0, infinity included. Without this a NaN would pass through the
// clamp and stay: `energy < kMax` would be false from then on and charging would cease. Otherwise
// 9.9 + 0.3 gives 10 and 0.5 - 2 gives 0.
float Bounded(float value) {
  return std::isfinite(value) ? std::clamp(value, 0.f, PlayerEnergize::kMax) : 0.f;
}
}  // namespace

engine::Routine PlayerEnergize::EnergizeLock(engine::Ref<PlayerEnergize> self) {
  co_await engine::WaitForSeconds{self->EnergizeDelay};
  if (PlayerEnergize* e = self.Get()) e->CanEnergize = true;
}

void PlayerEnergize::Energize() {
  ::Player* p = _player.Get();
  if (!CanEnergize || !p) return;
  // The lock counts from the start of the charge, not its end: with a delay of 0.5, releasing
  // after 0.2 s leaves 0.3 s of refusal, and releasing after 0.8 s leaves none.
  CanEnergize = false;
  StartRoutine(EnergizeLock(this), "EnergizeDelay");
  if (BasePlayerMovement* movement = p->_movement.Get()) movement->StopMove();
  p->isEnergizing = true;
  if (LocalUpdate* update = p->_update.Get()) update->RegisterUpdate(this);
  if (CharacterAura* aura = p->Aura()) aura->EnableAura(true);
  if (AnimationController* animation = p->Animation()) animation->ExecuteAnimation("E");
  // Charges a first step at once instead of waiting for the registered update.
  DoEnergize();
}

void PlayerEnergize::DoEnergize() {
  ::Player* p = _player.Get();
  PlayerAttributes* attributes = p ? p->Attributes() : nullptr;
  if (!attributes) return;
  const float dt = gameObject()->world().time().deltaTime;
  // A full gauge is skipped, which spares the display and the transformation button a call every
  // frame.
  if (energy < kMax) IncreaseEnergy(attributes->EnergyRate() * dt);
  if (st < kMax) IncreaseST(attributes->StRate() * dt);
}

void PlayerEnergize::StopEnergize() {
  ::Player* p = _player.Get();
  if (!p) return;
  p->isEnergizing = false;
  if (LocalUpdate* update = p->_update.Get()) update->DeRegisterUpdate(this);
}

void PlayerEnergize::OnStopEnergize() {
  ::Player* p = _player.Get();
  if (!p) return;
  StopEnergize();
  if (CharacterAura* aura = p->Aura()) aura->EnableAura(false);
  if (PlayerTechnique* techniques = p->Techniques()) techniques->OnChangeEnergy();
  BasePlayerMovement* movement = p->_movement.Get();
  if (!movement || !movement->ResumeHeldDirection()) CheckNextAnimation();
}

void PlayerEnergize::IncreaseEnergy(float value) {
  energy = Bounded(energy + value);
  if (HUD* hud = arenalinks::Hud()) hud->AtualizarKI(energy);
}

void PlayerEnergize::IncreaseST(float value) {
  st = Bounded(st + value);
  ConfigureST();
}

void PlayerEnergize::ConfigureST() {
  if (st >= kMax) {
    st = kMax;
    ::Player* p = _player.Get();
    if (PlayerComponents* components = p ? p->_components.Get() : nullptr)
      components->EnableTransformationButton();
  }
  if (HUD* hud = arenalinks::Hud()) hud->AtualizarST(st);
}

void PlayerEnergize::ResetEnergy() {
  energy = 0;
  if (HUD* hud = arenalinks::Hud()) hud->AtualizarKI(energy);
}

void PlayerEnergize::ResetST() {
  st = 0;
  if (HUD* hud = arenalinks::Hud()) hud->AtualizarST(st);
}

void PlayerEnergize::CheckNextAnimation(const std::string& animation) {
  if (::Player* p = _player.Get()) p->DoIdleAnimation(animation);
}

void PlayerEnergize::DoAnimation(const std::string& animation) {
  if (::Player* p = _player.Get()) p->DoAnimation(animation);
}
