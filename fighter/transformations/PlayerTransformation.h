#pragma once
// A fighter's form: its level (0 = the first form) and type (basic, beast, an ability's), on
// both copies. On the owner's copy a change plays the transformation sequence: the fighter
// stops with its aura on (`onTransformation` set), the new form shows after one
// transformation time, and control returns after a second one; the level and type go to the
// copies 0.2 s before the form changes. A remote copy plays the same sequence when the owner's
// change arrives, or changes at once in arenas with direct transformation.
//
// One sequence at a time: a new one replaces the running one. Its routines are bound to this
// component ("DoTransformation", "SyncTransformation"), so a destroyed copy stops them; a
// fighter that dies during one ends with its aura off and never completes it.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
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

  // One level up (the transformation button, or forced by the gadget with a full ST gauge).
  void Transformation(bool forceTransformation);
  void DeTransformation();
  // The gadget: up when below the player's owned level.
  void OverrideTransformation();
  // The item: straight to the player's owned level.
  void UltimateTransformation();
  // Switches the type at the same level.
  void UpdateForm(TransformationType type);
  void DeTransformBeast();
  // The moon technique: beast on, or off again.
  void TechniqueBeast();
  // An ability's form (or back to basic) at the same level.
  void PreloadTransformation(TransformationType type);
  void PreloadTransformation(bool increase, TransformationType type);
  // A form change from the owner (on a remote copy); a level or type the fighter lacks is
  // refused.
  void SetTransformation(int transformation, TransformationType type);
  // Applies the current level and type to the set-up at once.
  void DirectTransformation();
  void StartTransformation();
  void OnTransformation();
  void TransformationComplete();

 private:
  bool Owner() const;
  void StopCharging();
  // The number of forms of that type the fighter has (0 when none is known).
  int FormCount(TransformationType type) const;
  static engine::Routine DoTransformation(engine::Ref<PlayerTransformation> self, float duration);
  static engine::Routine SyncTransformation(engine::Ref<PlayerTransformation> self, float delay,
                                            int level, TransformationType type);
};
