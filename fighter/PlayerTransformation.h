#pragma once
// A fighter's form level and type, on both copies. On a remote copy a form change from the
// owner is applied at once. (A first form: the level, the type and the direct change; the
// transformation sequence of the local fighter is not built yet.)

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "fighter/FighterEnums.h"

class Player;
class PlayerComponents;

class PlayerTransformation : public engine::Component {
 public:
  engine::Ref<::Player> _player;
  engine::Ref<PlayerComponents> _components;
  int currentTransformation = 0;
  TransformationType transformationType = TransformationType::basic;

  int CurrentTransformation() const { return currentTransformation; }
  void CurrentTransformation(int level) { currentTransformation = level; }
  TransformationType Type() const { return transformationType; }
  void UpdateTransformationType(TransformationType type) { transformationType = type; }

  // A form change from the owner (on a remote copy).
  void SetTransformation(int transformation, TransformationType type);
  // Applies the current level and type to the set-up at once.
  void DirectTransformation();

  void Transformation(bool /*forceTransformation*/) {}
  void DeTransformation() {}
  void OverrideTransformation() {}
  void UltimateTransformation() {}
  void UpdateForm(TransformationType /*type*/) {}
  void DeTransformBeast() {}
  void TechniqueBeast() {}
  void PreloadTransformation(TransformationType /*type*/) {}
};
