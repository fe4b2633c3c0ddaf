#pragma once
// The local fighter's two gauges, nominally 0 to 10: energy, which pays for specials,
// techniques, teleports and flight, and ST, which fills towards a transformation. (A first
// form: the gauges and the operations the other parts call; charging is not built yet.)

#include <string>

#include "core/Dispatch.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class Player;

class PlayerEnergize : public engine::Component, public IUpdate {
 public:
  engine::Ref<::Player> _player;
  float energy = 0;
  float st = 0;
  float combatEnergy = 0;
  bool CanEnergize = true;
  float EnergizeDelay = 0.5f;

  float Energy() const { return energy; }
  float ST() const { return st; }
  void Energize() {}
  void DoEnergize() {}
  void StopEnergize() {}
  void OnStopEnergize() {}
  void IncreaseEnergy(float /*value*/) {}
  void IncreaseST(float /*value*/) {}
  void ConfigureST() {}
  void ResetEnergy() {}
  void ResetST() {}
  void OnCombatHit() {}
  void CheckNextAnimation(const std::string& /*animation*/ = {}) {}
  void DoAnimation(const std::string& /*animation*/) {}
  void DoUpdate() override {}
};
