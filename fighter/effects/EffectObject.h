#pragma once
// One pooled effect object: an animated sprite that plays an effect record, optionally for
// a life time, and goes back to the pool (`enable` false) when disabled. A disabled object
// starts its next use from a clean state (colour, scale, parent, no pending timer).

#include <functional>
#include <string>

#include "data/Effects.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
class SpriteRenderer;
class Transform;
}  // namespace engine

class EffectObject : public engine::Component {
 public:
  engine::Ref<engine::Animator> animator;
  engine::Transform* myTransform = nullptr;
  engine::Ref<engine::SpriteRenderer> sprRenderer;
  // In use.
  bool enable = false;
  // Run once when the object is disabled.
  std::function<void(EffectObject*)> callback;
  EffectProperty property;

  bool IsEnabled() const { return enable; }
  void Configure(const EffectProperty& effect);
  // With animation variation `variation`, keeping the sorting layer.
  void Configure(const EffectProperty& effect, int variation);
  void ConfigurePosition(const EffectProperty& effect, engine::Vector2 atPosition);
  void ConfigureScale(float direction);
  void ConfigureScale(engine::Vector3 scale);
  void Enable(bool arg);
  void DisableAfterTime();
  void Disable();
  // Back to the pool without callback or scale change.
  void Reset();
  void SetParent(engine::Transform* target);
  void ConfigureCallback(std::function<void(EffectObject*)> onDisable) {
    callback = std::move(onDisable);
  }

  void Awake() override;

 private:
  void Play(const std::string& controllerPath);
};
