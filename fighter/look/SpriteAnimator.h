#pragma once
// Frame-by-frame animation of custom sprite sets at 12 frames per second: sets of frames by
// animation type and id, a component that shows one set on a sprite renderer, and an
// animator that plays every such component together.

#include <string>
#include <vector>

#include "data/Outfit.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class SpriteRenderer;
}

enum class AnimationType {
  Energize = 0,
  Idle,
  Run,
  Jump,
  DoubleJump,
  Defense,
  Damage,
  Death,
  Teleport,
  Dash,
  DashOut,
  Combat,
  Special
};

struct CustomAnimation {
  int id = 0;
  std::vector<std::string> frames;  // sprite paths
  bool loop = false;
  template <class V>
  void Fields(V& v) {
    v("id", id);
    v("frames", frames);
    v("loop", loop);
  }
};

struct CustomAnimationData {
  AnimationType type = AnimationType::Energize;
  std::vector<CustomAnimation> data;
  const CustomAnimation* GetData(int index) const;
  template <class V>
  void Fields(V& v) {
    v("type", type);
    v("data", data);
  }
};

// Indexed by the numeric value of AnimationType.
struct CustomAnimationObject {
  std::vector<CustomAnimationData> data;
  int GetDataCount(AnimationType type) const;
  const CustomAnimation* GetAnimation(AnimationType type, int index) const;
  template <class V>
  void Fields(V& v) {
    v("data", data);
  }
};

class AnimationComponent : public engine::Component {
 public:
  OutfitType type = OutfitType::body;
  engine::Ref<engine::SpriteRenderer> sprRenderer;
  const CustomAnimationObject* animationObject = nullptr;
  int currentFrame = 0;
  bool loop = true;
  const CustomAnimation* currentAnimation = nullptr;

  // The first animation of the type whose id is index, or null.
  const CustomAnimation* GetAnimation(AnimationType type, int index) const;
  void Configure(const CustomAnimationObject* object) { animationObject = object; }
  void Configure(const CustomAnimation* animation);
  void SetAnimation(AnimationType type, int index);
  void UpdateRenderer();
  // The next frame; past the last one back to 0 when looping, else it stays on the last.
  void NextFrame();
};

class SpriteAnimator : public engine::Component {
 public:
  std::vector<engine::Ref<AnimationComponent>> rendererList;
  bool playing = false;
  bool loop = false;
  float speedMultiplier = 1;

  void SetAnimation(AnimationType type, int id);
  void Play(int startIndex);
  void OnDeath();

 private:
  static engine::Routine Playing(engine::Ref<SpriteAnimator> self);
  std::string Tag() const;
};
