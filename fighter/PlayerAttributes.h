#pragma once
// The working copy of the numbers of a fighter's current form: speeds, jumps, flight,
// energy and ST rates, defence, damage, dash, the specials of the current skin and the melee
// combo list. Filled from the roster record at every form change; the speed and energy
// factors (`additionalSpeed`, `additionalEnergyRate`) outlive form changes.
//
// Lookups by position answer none outside their lists. The dash of a high form level keeps
// a floor of time and speed, so that it never lasts 0 s or crawls.

#include <string>
#include <vector>

#include "data/Roster.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "fighter/combat/ComboProperty.h"

class Player;
class PlayerComponents;

class PlayerAttributes : public engine::Component {
 public:
  // Floors of the dash at high form levels.
  static constexpr float kMinDashTime = 0.3f;
  static constexpr float kMinDashFactor = 1.f;

  engine::Ref<::Player> _player;
  engine::Ref<PlayerComponents> _components;
  const ::Character* character = nullptr;
  float moveSpeed = 0;
  float comboSpeed = 0;
  float speed = 0;
  float flyUpSpeed = 2;
  float flyEnergyRate = 0;
  float jumpMax = 0;
  float defense = 0;
  float dashTime = 1;
  float dashSpeed = 0;
  // The form's own list.
  const std::vector<float>* jumpSpeed = nullptr;
  float energyRate = 0;
  float stRate = 0;
  bool canTeleport = false;
  bool isBeast = false;
  bool canFly = false;
  float damage = 0;
  // The current skin's specials.
  const std::vector<PlayerSpecialProperty>* specialList = nullptr;
  std::vector<ComboProperty> comboList;
  bool ignoreEnergy = false;
  float additionalSpeed = 1;
  float additionalEnergyRate = 1;
  float transformationFactor = 0;

  // Fills the numbers from the form record and the skin's specials.
  void Configure(const ::Character& character, int skinId);
  // The owner's dash from the transformation level.
  void ConfigureLocalAttributes();
  // Hands the player's owned techniques to the fighter's technique part.
  void ConfigureTechniques(const ::Character& character, int skinId);

  void ConfigureSpeed(bool onCombat);
  void ConfigureSpeed(float factor) { speed *= factor; }
  void ConfigureDashSpeed(bool arg);
  void ResetSpeed() { speed = moveSpeed * additionalSpeed; }
  void SetFlySpeed() { speed = moveSpeed * additionalSpeed / 1.3f; }
  void IncreaseAdditionalSpeed(float factor);
  void ResetAdditionalSpeed();
  void IncreaseAdditionalEnergy(float factor);
  void IgnoreEnergy(bool arg) { ignoreEnergy = arg; }
  // Applies or removes each factor (energy entries are skipped).
  void UpdateTechniqueAttribute(const std::vector<AttributeReferenceClass>& data);
  void ResetTechniqueAttribute(const std::vector<AttributeReferenceClass>& data);
  // Clears ignoreEnergy after 2 s.
  void StartIgnoreEnergyDelay();
  void OnInstanceDeath();

  // Slots count from 1; none outside the list.
  const PlayerSpecialProperty* GetSpecialByIndex(int index) const;
  const PlayerSpecialProperty* GetSpecial(const std::string& hash) const;
  const ComboProperty* GetComboData(const std::string& hash) const;
  // 0 (logged) outside the list.
  float GetJumpSpeed(int index) const;

  const ::Character* Character() const { return character; }
  float FlyUpSpeed() const { return flyUpSpeed; }
  float MoveSpeed() const { return speed + 1; }
  float JumpMax() const { return jumpMax; }
  float Defense() const { return defense; }
  float EnergyRate() const { return energyRate; }
  float StRate() const { return stRate; }
  bool CanTeleport() const { return canTeleport; }
  bool IsBeast() const { return isBeast; }
  bool CanFly() const { return canFly; }
  float FlyEnergyRate() const { return flyEnergyRate; }
  float DashTime() const { return dashTime; }
  float TotalDamage() const { return damage; }
  const std::vector<ComboProperty>& Combo() const { return comboList; }
  bool IsIgnoreEnergy() const { return ignoreEnergy; }
  const ::TeleportProperty* TeleportProperty() const;
  const ::DashProperty* DashProperty() const;
  bool CanDash() const { return character && character->canDash; }
  bool CanDefense() const { return character && character->canDefense; }
  bool IgnoreThrown() const { return character && character->IgnoreThrown; }

 private:
  static engine::Routine IgnoreEnergyDelay(engine::Ref<PlayerAttributes> self);
};
