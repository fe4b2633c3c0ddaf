#pragma once
// The common base of a fighter's two kinds of copy: the local fighter (`Player`, on the
// owner's client) and the remote copy (`Proxy`, on every other client). It holds the parts
// both kinds carry, wired on the fighter templates, and applies the fighter's team once the
// server reports the spawn complete (`InitializePlayer`).
//
// Until `Initialized` is set the local input gate drops every command.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class PlayerTransformController;
class PlayerEffect;
class PlayerLife;
class BasePlayerSpecial;
class PlayerAttributes;
class PlayerNetworkSync;
class AnimationController;
class RPCS;
class PlayerTechnique;
class PlayerInspector;
class CharacterAura;
class PlayerSpecialCondition;
class CharacterRenderer;
class CharacterOutfit;
struct TransformationSettings;

class PlayerComponent : public engine::Component {
 public:
  engine::Ref<PlayerTransformController> _transformController;
  engine::Ref<PlayerEffect> _effectManager;
  engine::Ref<PlayerLife> _life;
  engine::Ref<BasePlayerSpecial> _special;
  engine::Ref<PlayerAttributes> _attributes;
  engine::Ref<PlayerNetworkSync> _networkSync;
  engine::Ref<AnimationController> _animation;
  engine::Ref<RPCS> _rpcs;
  engine::Ref<PlayerTechnique> _techniques;
  engine::Ref<PlayerInspector> _inspector;
  engine::Ref<CharacterAura> _aura;
  engine::Ref<PlayerSpecialCondition> _specialCondition;
  engine::Ref<CharacterRenderer> _renderer;
  engine::Ref<CharacterOutfit> _outfit;
  // The look rules of the current form level; set by the set-up on every form change.
  const ::TransformationSettings* TransformationSettings = nullptr;
  bool isProxy = false;
  float transformationTime = 0.5f;
  std::string userTeam;
  bool Initialized = false;

  CharacterOutfit* Outfit() const { return _outfit.Get(); }
  PlayerTransformController* TransformController() const { return _transformController.Get(); }
  PlayerEffect* EffectManager() const { return _effectManager.Get(); }
  PlayerLife* Life() const { return _life.Get(); }
  BasePlayerSpecial* Special() const { return _special.Get(); }
  PlayerAttributes* Attributes() const { return _attributes.Get(); }
  PlayerNetworkSync* NetworkSync() const { return _networkSync.Get(); }
  AnimationController* Animation() const { return _animation.Get(); }
  RPCS* RPCs() const { return _rpcs.Get(); }
  PlayerTechnique* Techniques() const { return _techniques.Get(); }
  PlayerInspector* Inspector() const { return _inspector.Get(); }
  CharacterAura* Aura() const { return _aura.Get(); }
  PlayerSpecialCondition* Condition() const { return _specialCondition.Get(); }
  CharacterRenderer* Renderer() const { return _renderer.Get(); }
  bool IsProxy() const { return isProxy; }

  // Applies `userTeam`: object layer, team tag, combat layer and the transform controller's
  // team (a code other than "NT", "T1" or "T2" changes none of them); then `Initialized`.
  void InitializePlayer();

  // While ignoreKnock is set, melee hits from copies cause no hit reaction (the local fighter).
  virtual void ConfigureDamage(bool /*ignoreKnock*/) {}
  // Adds a layer to the melee test (the local fighter) or moves the hit box (a copy).
  virtual void ConfigureCombatLayer(int /*layer*/) {}
};
