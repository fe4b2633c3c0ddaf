#pragma once
// Easing curves and value tweens of single UI elements (fade, move, scale, fill) with end
// callbacks. Tweens run on unscaled time after LateUpdate; a tween whose target is destroyed
// ends silently. Killing a tween drops it without its callback; completing it jumps to the
// end value and runs the callback at once.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;
class UiService;
class TweenRunner;

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, OutBack };
// The eased fraction for t in [0, 1].
float Evaluate(Ease ease, float t);

class TweenHandle {
 public:
  TweenHandle() = default;
  TweenHandle(TweenRunner* runner, uint64_t id) : runner_(runner), id_(id) {}
  bool IsRunning() const;
  void Kill() const;
  void Complete() const;
  explicit operator bool() const { return id_ != 0; }

 private:
  TweenRunner* runner_ = nullptr;
  uint64_t id_ = 0;
};

class TweenRunner {
 public:
  using Callback = std::function<void()>;
  explicit TweenRunner(UiService& ui) : ui_(ui) {}

  // Alpha of a graphic's colour, or of a canvas group.
  TweenHandle Fade(Graphic* g, float toAlpha, float duration, Ease ease = Ease::Linear,
                   Callback onComplete = {});
  TweenHandle Fade(CanvasGroup* g, float toAlpha, float duration, Ease ease = Ease::Linear,
                   Callback onComplete = {});
  // Anchored position.
  TweenHandle Move(RectTransform* r, Vector2 to, float duration, Ease ease = Ease::Linear,
                   Callback onComplete = {});
  TweenHandle Scale(RectTransform* r, Vector2 to, float duration, Ease ease = Ease::Linear,
                    Callback onComplete = {});
  TweenHandle Fill(Image* image, float toAmount, float duration, Ease ease = Ease::Linear,
                   Callback onComplete = {});
  // Any value: apply receives the eased value between from and to.
  TweenHandle Value(Object* owner, float from, float to, float duration,
                    std::function<void(float)> apply, Ease ease = Ease::Linear,
                    Callback onComplete = {});

  void Advance(float dt);
  bool IsRunning(uint64_t id) const;
  void Kill(uint64_t id);
  void Complete(uint64_t id);
  // Kills every tween on a target.
  void KillAll(const Object* target);
  int runningCount() const { return int(tweens_.size()); }

 private:
  struct Running {
    uint64_t id;
    Ref<Object> target;
    float duration;
    float elapsed = 0;
    Ease ease;
    std::function<void(float)> apply;  // eased fraction 0..1
    Callback onComplete;
  };
  TweenHandle Start(Object* target, float duration, Ease ease, std::function<void(float)> apply,
                    Callback onComplete);
  UiService& ui_;
  std::vector<Running> tweens_;
  uint64_t nextId_ = 1;
};

}  // namespace engine
