#pragma once
// The dash and teleport settings of a character form. How a fighter dashes and teleports
// comes with the fighter; these records only say how each form does it.

#include "data/Effects.h"
#include "engine/core/AssetRef.h"

struct DashProperty {
  bool useEffect = false;
  engine::AssetRef<EffectProperty> effect;  // the dash trail
  bool onAir = false;                       // a dash started in the air ignores gravity
  bool UseEffect() const { return useEffect; }
  const EffectProperty* Effect() const { return effect.Get(); }
  bool OnAir() const { return onAir; }
  template <class V>
  void Fields(V& v) {
    v("useEffect", useEffect);
    v("effect", effect);
    v("onAir", onAir);
  }
};

struct TeleportProperty {
  bool recomposeFly = false;  // recovery from a knock-back flies instead of teleporting back
  bool useEffect = false;
  int effectIndex = 0;  // the player effect played at departure and at arrival
  bool onAir = false;
  bool RecompenseFly() const { return recomposeFly; }
  bool UseEffect() const { return useEffect; }
  int EffectIndex() const { return effectIndex; }
  bool OnAir() const { return onAir; }
  template <class V>
  void Fields(V& v) {
    v("recomposeFly", recomposeFly);
    v("useEffect", useEffect);
    v("effectIndex", effectIndex);
    v("onAir", onAir);
  }
};
