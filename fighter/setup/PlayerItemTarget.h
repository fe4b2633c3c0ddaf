#pragma once
// The local fighter as the target of the in-match items: each operation reaches the fighter's
// own component (life, energy, conditions, transformation, its remote calls); one the fighter
// lacks does nothing.

#include "economy/items/ItemEffects.h"
#include "engine/core/Object.h"

class Player;

class PlayerItemTarget : public ItemEffectTarget {
 public:
  explicit PlayerItemTarget(Player* player) : player_(player) {}

  void ExternalIncrease(float life) override;
  void IncreaseEnergy(float value) override;
  void IncreaseST(float value) override;
  void StopAllConditions() override;
  void Teleport() override;
  void UltimateTransformation() override;
  void UpdateAttribute(int type, float value) override;
  bool LifeFull() const override;

 private:
  engine::Ref<Player> player_;
};
