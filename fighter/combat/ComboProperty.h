#pragma once
// One step of a melee combo: its animation (also its identity on the network), its timing
// and reach, the reaction it imposes on the victim and its effects. The fighter's ordered
// list of steps is template data of its attributes.

#include <string>
#include <vector>

#include "data/Effects.h"
#include "data/Specials.h"
#include "data/Values.h"

struct AdditionalSpeed {
  bool enable = false;
  float speed = 0;
  template <class V>
  void Fields(V& v) {
    v("enable", enable);
    v("speed", speed);
  }
};

struct ComboProxyVariables {
  bool keepEnableCollider = false;
  template <class V>
  void Fields(V& v) {
    v("keepEnableCollider", keepEnableCollider);
  }
};

struct ComboClientVariables {
  bool moveOnCombo = false;
  bool stopMovement = false;
  AdditionalSpeed additionalSpeed;
  float totalTime = 0;    // seconds of the step
  float hitAtTime = 0;    // remaining step time at which the hit moment comes
  float hitDistance = 0;  // reach
  template <class V>
  void Fields(V& v) {
    v("moveOnCombo", moveOnCombo);
    v("stopMovement", stopMovement);
    v("additionalSpeed", additionalSpeed);
    v("totalTime", totalTime);
    v("hitAtTime", hitAtTime);
    v("hitDistance", hitDistance);
  }
};

struct DamageEffectConfiguration {
  Vec2Value effectPosition;  // relative to the facing
  bool overrideEffect = false;
  std::string effectId;
  template <class V>
  void Fields(V& v) {
    v("effectPosition", effectPosition);
    v("overrideEffect", overrideEffect);
    v("effectId", effectId);
  }
};

struct ComboProperty {
  std::string animationHash;
  bool finishOnCallback = false;
  bool vibrate = false;
  DamageProperty damageProperty;
  ComboProxyVariables proxyVariables;
  ComboClientVariables clientVariables;
  DamageEffectConfiguration effectConfig;
  EffectProperty effect;    // the swing
  std::string soundEffect;  // clip path of a landed hit

  const std::string& Hash() const { return animationHash; }
  template <class V>
  void Fields(V& v) {
    v("animationHash", animationHash);
    v("finishOnCallback", finishOnCallback);
    v("vibrate", vibrate);
    v("damageProperty", damageProperty);
    v("proxyVariables", proxyVariables);
    v("clientVariables", clientVariables);
    v("effectConfig", effectConfig);
    v("effect", effect);
    v("soundEffect", soundEffect);
  }
};

// The fighter template's ordered combo list, as a data asset.
struct ComboList {
  std::vector<ComboProperty> comboList;
  template <class V>
  void Fields(V& v) {
    v("comboList", comboList);
  }
};
