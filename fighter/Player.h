#pragma once
// The local fighter: the owner's copy, which reads input and decides everything about
// itself. Its parts reach each other through the references below (wired on the template)
// and coordinate through the state flags, which the parts named beside each flag write.

#include <cstdint>
#include <string>

#include "engine/core/Object.h"
#include "fighter/PlayerComponent.h"

class PlayerComponents;
class PlayerInput;
class BasePlayerMovement;
class PlayerRigidbodyController;
class PlayerJump;
class PlayerEnergize;
class LocalUpdate;
class PlayerDeath;
class PlayerDefense;
class PlayerTransformation;
class PlayerFly;
class PlayerSpecial;
class PlayerDash;
class PlayerTeleport;
class PlayerCombat;
class PlayerDamage;

class Player : public PlayerComponent {
 public:
  // The layers the melee reach test hits.
  uint32_t combatLayer = 0;

  engine::Ref<PlayerComponents> _components;
  engine::Ref<PlayerInput> _input;
  engine::Ref<BasePlayerMovement> _movement;
  engine::Ref<PlayerRigidbodyController> _rigidbody;
  engine::Ref<PlayerJump> _jump;
  engine::Ref<PlayerEnergize> _energize;
  engine::Ref<LocalUpdate> _update;
  engine::Ref<PlayerDeath> _death;
  engine::Ref<PlayerDefense> _defense;
  engine::Ref<PlayerTransformation> _transformation;
  engine::Ref<PlayerFly> _fly;
  engine::Ref<::PlayerSpecial> PlayerSpecial;
  engine::Ref<PlayerDash> _dash;
  engine::Ref<PlayerTeleport> _teleport;
  engine::Ref<PlayerCombat> _combat;
  engine::Ref<PlayerDamage> _damage;

  // State flags, all false at creation.
  bool onSpecial = false;                // specials
  bool controlSpecial = false;           // specials: left and right steer the special
  bool waitiningSpecialCalback = false;  // specials; only ever cleared
  bool isGrounded = false;               // jump
  bool isJump = false;                   // jump
  bool isEnergizing = false;             // energy charge
  bool isDead = false;                   // life and death
  bool buttonLeftPressed = false;        // input
  bool buttonRightPressed = false;       // input
  bool onTransformation = false;         // transformations
  bool defensePressed = false;           // input
  bool buttonEnergyPressed = false;      // input
  bool jumpPressed = false;              // input
  bool isDefending = false;              // defence
  bool isFlying = false;                 // flight
  bool onCombat = false;                 // melee
  bool onDash = false;                   // dash
  bool onDashReverse = false;            // dash
  bool canDash = false;                  // dash: the double-tap window is open
  bool onTeleport = false;               // teleport
  bool onDamage = false;                 // hit reaction
  bool onDamageEffect = false;           // hit reaction
  bool onDamageEffectOver = false;       // hit reaction
  bool buttonUpPressed = false;          // input; only ever cleared
  bool onSpecialCondition = false;       // special conditions
  bool paralised = false;                // special conditions
  bool onTechnique = false;              // never written
  bool onTechniqueCallback = false;      // techniques

  uint32_t CombatLayer() const { return combatLayer; }
  // Plays an animation trigger here and on the copies.
  void DoAnimation(const std::string& animation) const;
  // The idle animation of the current form (or the given one when it is not empty).
  void DoIdleAnimation(const std::string& animation = {}) const;
  // Stops the fighter where it is: a dash ends at once, else a flight, else the walk.
  void StopMoving() const;
  float Energy() const;
  float ST() const;

  // Stored in the fighter's hit detector.
  void ConfigureDamage(bool ignoreKnock) override;
  // Adds layer (taken modulo 32) to the melee mask.
  void ConfigureCombatLayer(int nextLayer) override;
};
