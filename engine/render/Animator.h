#pragma once
// Plays an AnimatorController on an object: each frame (after LateUpdate) it takes at most one
// transition, advances the state's clip and sets the sprite of every track's renderer, so a
// renderer whose sprite was cleared gets it back on the next frame.
//
// Triggers stay set until a transition uses them (or ResetTrigger). Giving the animator a
// controller, or enabling it again, starts the default state from its beginning; int
// parameters keep their values.

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/AnimatorController.h"

namespace engine {

class SpriteRenderer;

class Animator final : public Component {
 public:
  const std::shared_ptr<AnimatorController>& runtimeAnimatorController() const {
    return controller_;
  }
  // A controller or an override; null stops the animation (sprites stay as they are).
  void SetController(std::shared_ptr<AnimatorController> controller);

  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  // Clears every trigger still set.
  void ResetTriggers() { triggers_.clear(); }
  bool IsTriggerSet(std::string_view name) const;
  void SetInteger(std::string_view name, int value);
  // An int that was never set reads as the controller's default, else 0.
  int GetInteger(std::string_view name) const;

  // The state playing now; empty without a controller.
  std::string currentStateName() const;
  // Time in the state over its clip's length (1 = one pass; grows past 1).
  float normalizedTime() const;

  // Called with the clip's name each time the playing clip reaches its end (every pass of a
  // looping clip, once for the others). Returns an id for RemoveClipEndListener.
  int AddClipEndListener(std::function<void(const std::string& clip)> listener);
  void RemoveClipEndListener(int id);

  // Advances by dt seconds and samples; the world calls it every frame.
  void Tick(float dt);

  void Awake() override;
  void OnEnable() override;

 private:
  void Enter(int state);
  bool ConditionsHold(const AnimatorController::Transition& t) const;
  void Sample();
  SpriteRenderer* Target(const std::string& path);

  std::shared_ptr<AnimatorController> controller_;
  std::map<std::string, int, std::less<>> ints_;
  std::set<std::string, std::less<>> triggers_;
  int state_ = -1;
  float time_ = 0;
  std::map<std::string, Ref<SpriteRenderer>, std::less<>> targets_;
  std::vector<std::pair<int, std::function<void(const std::string&)>>> listeners_;
  int nextListener_ = 1;
};

}  // namespace engine
