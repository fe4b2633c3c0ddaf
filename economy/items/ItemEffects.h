#pragma once
// What an item does to the local fighter in a match, as data records: a bar refilled, every
// condition ended, a teleport or an attribute factor asked of the game server, or the highest
// unlocked transformation. Each kind acts through ItemEffectTarget, which the arena implements
// over its own fighter; a bar of an unknown type does nothing.

#include "data/Items.h"

enum class BarType { HP = 0, MP = 1, ST = 2 };

// The local fighter's operations an item may use.
class ItemEffectTarget {
 public:
  virtual ~ItemEffectTarget() = default;
  // Life is a fraction of the full bar: 0.5 adds half of it.
  virtual void ExternalIncrease(float life) = 0;
  virtual void IncreaseEnergy(float value) = 0;
  virtual void IncreaseST(float value) = 0;
  virtual void StopAllConditions() = 0;
  virtual void Teleport() = 0;
  virtual void UltimateTransformation() = 0;
  virtual void UpdateAttribute(int type, float value) = 0;
  virtual bool LifeFull() const = 0;
};

struct ItemEffectBar : BaseItemEffect {
  BarType type = BarType::HP;
  int value = 0;
  void DoEffect(ItemEffectTarget& fighter) const override;
  bool Helps(const ItemEffectTarget& fighter) const override {
    return type != BarType::HP || !fighter.LifeFull();
  }
  template <class V>
  void Fields(V& v) {
    v("type", type);
    v("value", value);
  }
};

struct ItemEffectCondition : BaseItemEffect {
  void DoEffect(ItemEffectTarget& fighter) const override { fighter.StopAllConditions(); }
};

struct ItemEffectTeleport : BaseItemEffect {
  void DoEffect(ItemEffectTarget& fighter) const override { fighter.Teleport(); }
};

struct ItemEffectTransformation : BaseItemEffect {
  void DoEffect(ItemEffectTarget& fighter) const override { fighter.UltimateTransformation(); }
};

struct ItemEffectAttribute : BaseItemEffect {
  int type = 0;  // power 0, defense 1, energy 2, speed 3
  float value = 0;
  void DoEffect(ItemEffectTarget& fighter) const override { fighter.UpdateAttribute(type, value); }
  template <class V>
  void Fields(V& v) {
    v("type", type);
    v("value", value);
  }
};

// Makes the kinds readable from the item database (again is harmless).
void RegisterItemEffects();
