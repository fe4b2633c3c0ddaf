#pragma once
// Replays the owner's actions on a remote copy: animations, aura, teleport effect and melee
// strikes, and runs the copy's death and reset. It also answers what the local fighter's
// hit detection asks about the copy that hit it.
//
// `OnCombat` is true from a melee strike ("OnEnableMelee") until the strike is withdrawn
// ("OnDisableMelee") or the copy is reset. A copy is reset at most once (death, then
// destruction, reset it once). A dead copy's hit box is never armed again.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class Proxy;
class PlayerComponents;
class PlayerComponent;
class ProxySpecialController;
class PlayerAttributes;

class ProxyActionManager : public engine::Component {
 public:
  engine::Ref<::Proxy> _proxy;
  engine::Ref<PlayerComponents> _components;
  engine::Ref<PlayerComponent> _component;
  engine::Ref<ProxySpecialController> _special;
  std::string currentAnimation;
  int performanceInt = 0;  // not used
  bool checkCombat = false;
  std::string meleeHash;
  bool IsReseted = false;
  bool IsDead = false;
  bool onTechniqueSpecial = false;
  bool AuraEnabled = false;

  // Plays the trigger on every outfit piece of the copy.
  void UpdateComponent(const std::string& animation);
  void EnableAura(bool arg);
  void TeleportEffect();
  // Re-arms the hit box for a strike: hidden first when shown, then shown.
  void EnableMelee(bool arg, const std::string& hash);
  void DisableMelee();
  void OnInstanceDeath();
  void ResetInstance();
  void ResetComboByCallback();
  void SetAnimation(const std::string& /*animation*/) {}

  float Direction() const;
  int NetworkId() const;
  bool OnCombat() const { return onCombat_; }
  PlayerAttributes* Attributes() const;
  const std::string& MeleeHash() const { return meleeHash; }
  const std::string& LastAction() const { return currentAnimation; }
  ProxySpecialController* Special() const { return _special.Get(); }

 private:
  bool onCombat_ = false;
};

// On a remote copy's animator object; it does nothing of its own.
class ProxyAnimatorConfig : public engine::Component {};
