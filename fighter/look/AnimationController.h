#pragma once
// A fighter's animation triggers: every action plays a named trigger on the animator of
// each drawn piece of the fighter's outfit (the aura piece excepted); on the owner's copy the name
// is also sent to the remote copies, which play it when it arrives.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
class Transform;
}  // namespace engine
class PlayerComponent;
class CharacterRenderer;
class AnimatorComponent;

class AnimationController : public engine::Component {
 public:
  engine::Ref<PlayerComponent> _instance;
  engine::Transform* parentTransform = nullptr;
  // Animators played besides the outfit's pieces.
  std::vector<engine::Ref<AnimatorComponent>> animators;
  std::string currentAnimation;
  engine::Ref<CharacterRenderer> characterRenderer;

  // Plays the trigger here, then sends it to the copies.
  void SetAnimation(const std::string& action);
  // Plays the trigger on every drawn piece.
  void ExecuteAnimation(const std::string& animation);
};
