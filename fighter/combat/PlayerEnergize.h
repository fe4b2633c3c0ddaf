#pragma once
// The local fighter's two gauges, each from 0 to 10: energy, which pays for specials,
// techniques, teleports and flight, and ST, which fills towards a transformation. Holding
// the energy button on the ground charges both at the form's rates; a melee hit that
// connects adds `combatEnergy`. Every change shows on the head-up display; the gauges are
// not sent to the other players.
//
// Both gauges stay within [0, 10] whatever is added or taken. After a charge starts a new
// one is refused for `EnergizeDelay` seconds.

#include <string>

#include "core/Dispatch.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

class Player;

class PlayerEnergize : public engine::Component, public IUpdate {
 public:
  static constexpr float kMax = 10;

  engine::Ref<::Player> _player;
  float energy = 0;
  float st = 0;
  float combatEnergy = 0.5f;
  bool CanEnergize = true;
  float EnergizeDelay = 0.5f;

  float Energy() const { return energy; }
  float ST() const { return st; }
  // Starts charging (from the input gate, or on landing with the button held).
  void Energize();
  // One charging step of the frame's length.
  void DoEnergize();
  // Stops charging and leaves aura and animation alone (another action takes over).
  void StopEnergize();
  // Ends charging by the player's choice: aura off, the held direction resumes.
  void OnStopEnergize();
  void IncreaseEnergy(float value);
  void IncreaseST(float value);
  // A full ST gauge enables the transformation button; the bar shows the gauge.
  void ConfigureST();
  void ResetEnergy();
  void ResetST();
  void OnCombatHit() { IncreaseEnergy(combatEnergy); }
  // The given animation, or the idle animation when none is given.
  void CheckNextAnimation(const std::string& animation = {});
  void DoAnimation(const std::string& animation);

  void DoUpdate() override { DoEnergize(); }

 private:
  static engine::Routine EnergizeLock(engine::Ref<PlayerEnergize> self);
};
