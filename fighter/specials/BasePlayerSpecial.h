#pragma once
// The fighter's special-attack part: `PlayerSpecial` on the owner's copy, which fires
// specials, and `ProxySpecialController` on a remote copy, which replays them. Every
// operation here does nothing; each kind overrides what it carries out.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

struct PlayerSpecialProperty;
struct SpecialProperty;
struct SpecialTechnique;

// One object of a special to spawn: where, which way it moves and its x scale (normally the
// fighter's facing).
struct SpecialInstantiateData {
  engine::Vector2 instantiatePosition;
  engine::Vector2 moveDirection;
  float scale = 1;
  float posX = 0, posY = 0;
  SpecialInstantiateData() = default;
  SpecialInstantiateData(engine::Vector2 position, float scale, engine::Vector2 direction)
      : instantiatePosition(position), moveDirection(direction), scale(scale) {}
  // The direction follows the facing.
  void OverrideConfiguration() { moveDirection.x *= scale; }
};

class BasePlayerSpecial : public engine::Component {
 public:
  // Starts the special of the slot (counted from 1).
  virtual void DoSpecial(int /*id*/) {}
  virtual void DoSpecial(const PlayerSpecialProperty& /*property*/) {}
  // Starts the special of a special technique; true when it started.
  virtual bool DoTechniqueSpecial(const SpecialTechnique& /*technique*/) { return false; }
  virtual void ExecuteSpecial(const SpecialProperty& /*property*/, float /*time*/,
                              const SpecialInstantiateData& /*instantiateData*/,
                              bool /*enableMovement*/) {}
  virtual void ExecuteSpecial(const SpecialProperty& /*property*/,
                              const std::vector<SpecialInstantiateData>& /*instantiateData*/) {}
  virtual void ExecuteSpecial(const SpecialProperty& /*property*/,
                              const SpecialInstantiateData& /*instantiateData*/) {}
  virtual void FinishByCallback() {}
  virtual void OnInstanceDeath() {}
  // The special is cancelled by movement or a hit.
  virtual void DisableOnMovement() {}
};
