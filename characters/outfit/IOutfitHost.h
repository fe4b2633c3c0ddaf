#pragma once
// What the outfit compositor asks of the fighter that wears it: the current form level, that
// level's transformation rules, and the aura's state. The fighter implements it; headless
// tests and the menus implement it with fixed values.

struct TransformationSettings;

class IOutfitHost {
 public:
  virtual ~IOutfitHost() = default;
  virtual int CurrentTransformation() const = 0;
  // The rules of the current level; null when the fighter has no look.
  virtual const TransformationSettings* CurrentSettings() const = 0;
  // The aura is shown.
  virtual bool AuraEnabled() const = 0;
  // The aura's colours are replaced for now (a transformation ability).
  virtual bool IsAuraOverrided() const = 0;
};
