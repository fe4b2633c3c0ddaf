/*
 * Applies a life change in two steps: `IncreaseLife` bounds, rounds and broadcasts the new value,
 * then `CheckLife` shows it or starts the death. `DoDamage`, `ExternalIncrease` and
 * `SmoothDecreaseLife` run both in that order and differ in sign and in whom they name as the
 * killer.
 */
#include "fighter/combat/PlayerLife.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "fighter/ArenaLinks.h"
#include "fighter/Player.h"
#include "fighter/setup/PlayerComponents.h"
#include "fighter/sync/RPCS.h"
#include "multiplayer/hud/HUD.h"

namespace {
// Two decimals, a midpoint to the even neighbour.
float Round2(float value) {
  // Under the default rounding mode 0.125 gives 12.5, then 12, so 0.12, while 0.375 gives 0.38.
  return float(std::nearbyint(double(value) * 100) / 100);
}
}  // namespace

int PlayerLife::OwnId() const {
  ::Player* p = _player.Get();
  PlayerComponents* components = p ? p->_components.Get() : nullptr;
  return components ? components->ownerID : 0;
}

bool PlayerLife::Alive() const {
  ::Player* p = _player.Get();
  return p && !p->isDead;
}

void PlayerLife::IncreaseLife(float value) {
  if (!std::isfinite(value)) {
    engine::log::Warning("fighter: a life change that is not a number; ignored");
    return;
  }
  life = std::clamp(life + value, 0.f, 1.f);
  networkReference = Round2(life);
  // `life` keeps its full precision, so small drains add up unsent: falling by 0.002 a step from
  // 1, 0.998 and 0.996 still round to 1, and 0.994 is sent as 0.99. The comparison uses
  // `lastSent_` because `UpdateLifeBar` overwrites `networkReference` with the unrounded life.
  if (networkReference == lastSent_) return;
  lastSent_ = networkReference;
  ::Player* p = _player.Get();
  if (RPCS* rpcs = p ? p->RPCs() : nullptr) rpcs->UpdateLife(networkReference);
}

void PlayerLife::UpdateLifeBar(float value) {
  networkReference = value;
  if (lifeBar) lifeBar->SetLocalScale({value, 1, 1});
}

void PlayerLife::DoDamage(float value, int playerId) {
  if (!Alive()) return;
  IncreaseLife(-value);
  CheckLife(playerId);
}

void PlayerLife::CheckLife(int playerId) {
  ::Player* p = _player.Get();
  if (!p || p->isDead) return;
  HUD* hud = arenalinks::Hud();
  if (life <= minValue) {
    life = 0;
    // Raised before the death sequence starts, so `DoDamage` ignores a hit arriving during it.
    p->isDead = true;
    UpdateLifeBar(0);
    if (hud) hud->AtualizarHP(0);
    if (PlayerComponents* components = p->_components.Get()) components->Death(playerId);
    return;
  }
  UpdateLifeBar(life);
  if (hud) hud->AtualizarHP(life);
}

void PlayerLife::ExternalIncrease(float value) {
  if (!Alive()) return;
  IncreaseLife(value);
  CheckLife(OwnId());
}

void PlayerLife::SmoothDecreaseLife(float value) {
  if (!Alive()) return;
  // The rate is added, so a drain has to be negative.
  IncreaseLife(value * gameObject()->world().time().deltaTime);
  CheckLife(OwnId());
}
