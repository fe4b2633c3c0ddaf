#pragma once
// The remote copy of another player's fighter: it reads no input and replays what the
// owner's remote calls and position samples say. Its melee hit box is a child object whose
// trigger carries the extra tag "ProxyCollider"; it is shown while the owner strikes.

#include "engine/core/Object.h"
#include "fighter/PlayerComponent.h"

class Proxy : public PlayerComponent {
 public:
  engine::Ref<engine::GameObject> damageObj;
  bool isDamage = false;

  // Shows or hides the melee hit box.
  void ShowDamage(bool isShow);
  // Puts the hit box on layer.
  void ConfigureCombatLayer(int layer) override;
};
