/*
 * Runs timed changes of UI properties. The typed starters read the current value, wrap the
 * interpolation in a function and hand it to Start, which queues it under a new id. Advance moves
 * the queue forward once per call, passing eased progress to that function, and Complete makes the
 * last step and calls the completion callback. Tweens belong to a target object and are dropped
 * when it is gone. Several may run on one property; the one started last then writes last in each
 * step.
 */
#include "engine/ui/Tween.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiService.h"

namespace engine {

// Maps progress from 0 to 1 onto the eased curve; input outside that range is clamped first.
float Evaluate(Ease ease, float t) {
  t = mathf::Clamp01(t);
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return t * (2 - t);
    case Ease::InOutQuad:
      // Both halves meet at 0.5: the first gives 2 * 0.25, the second -1 + 3 * 0.5.
      return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
    case Ease::OutBack: {
      const float c1 = 1.70158f, c3 = c1 + 1;
      float u = t - 1;
      // Overshoots the end before settling: t = 0.5 gives about 1.09, and t = 1 gives exactly 1.
      return 1 + c3 * u * u * u + c1 * u * u;
    }
  }
  return t;
}

// An empty handle counts as not running, and so does one whose tween has ended, since its id is no
// longer in the list.
bool TweenHandle::IsRunning() const {
  return runner_ && runner_->IsRunning(id_);
}
void TweenHandle::Kill() const {
  if (runner_) runner_->Kill(id_);
}
void TweenHandle::Complete() const {
  if (runner_) runner_->Complete(id_);
}

TweenHandle TweenRunner::Start(Object* target, float duration, Ease ease,
                               std::function<void(float)> apply, Callback onComplete) {
  if (!target) return {};
  // Written this way round so that NaN becomes 0 as well as negative numbers. A zero duration
  // still waits for the next Advance before it applies anything.
  if (!(duration >= 0)) duration = 0;
  uint64_t id = nextId_++;
  tweens_.push_back(
      Running{id, Ref<Object>(target), duration, 0, ease, std::move(apply), std::move(onComplete)});
  return {this, id};
}

TweenHandle TweenRunner::Fade(Graphic* g, float toAlpha, float duration, Ease ease,
                              Callback onComplete) {
  if (!g) return {};
  // The start value is taken now, not at the first step, so later changes by other code are
  // overwritten.
  float from = g->color.a;
  Ref<Graphic> ref(g);
  return Start(
      g, duration, ease,
      [ref, from, toAlpha](float t) {
        if (Graphic* x = ref.Get()) x->color.a = from + (toAlpha - from) * t;
      },
      std::move(onComplete));
}

TweenHandle TweenRunner::Fade(CanvasGroup* g, float toAlpha, float duration, Ease ease,
                              Callback onComplete) {
  if (!g) return {};
  float from = g->alpha;
  Ref<CanvasGroup> ref(g);
  return Start(
      g, duration, ease,
      [ref, from, toAlpha](float t) {
        if (CanvasGroup* x = ref.Get()) x->alpha = from + (toAlpha - from) * t;
      },
      std::move(onComplete));
}

// With OutBack the position passes its goal: from 100 to 200, a progress of 1.09 gives 209.
TweenHandle TweenRunner::Move(RectTransform* r, Vector2 to, float duration, Ease ease,
                              Callback onComplete) {
  if (!r) return {};
  Vector2 from = r->anchoredPosition();
  Ref<RectTransform> ref(r);
  return Start(
      r, duration, ease,
      [ref, from, to](float t) {
        if (RectTransform* x = ref.Get()) x->SetAnchoredPosition(from + (to - from) * t);
      },
      std::move(onComplete));
}

TweenHandle TweenRunner::Scale(RectTransform* r, Vector2 to, float duration, Ease ease,
                               Callback onComplete) {
  if (!r) return {};
  Vector2 from = r->localScale();
  Ref<RectTransform> ref(r);
  return Start(
      r, duration, ease,
      [ref, from, to](float t) {
        if (RectTransform* x = ref.Get()) x->SetLocalScale(from + (to - from) * t);
      },
      std::move(onComplete));
}

TweenHandle TweenRunner::Fill(Image* image, float toAmount, float duration, Ease ease,
                              Callback onComplete) {
  if (!image) return {};
  float from = image->fillAmount();
  Ref<Image> ref(image);
  return Start(
      image, duration, ease,
      [ref, from, toAmount](float t) {
        if (Image* x = ref.Get()) x->SetFillAmount(from + (toAmount - from) * t);
      },
      std::move(onComplete));
}

// The owner only ties the tween to a lifetime; the values go to the given function. A null owner
// yields an empty handle through Start.
TweenHandle TweenRunner::Value(Object* owner, float from, float to, float duration,
                               std::function<void(float)> apply, Ease ease, Callback onComplete) {
  if (!apply) return {};
  return Start(
      owner, duration, ease,
      [apply = std::move(apply), from, to](float t) { apply(from + (to - from) * t); },
      std::move(onComplete));
}

void TweenRunner::Advance(float dt) {
  if (!(dt >= 0)) dt = 0;
  // Works from a copy of the ids because completion callbacks can add or remove tweens and shift
  // the list. Tweens started during this call first move in the next one.
  std::vector<uint64_t> ids;
  ids.reserve(tweens_.size());
  for (auto& t : tweens_) ids.push_back(t.id);
  for (uint64_t id : ids) {
    auto it = std::find_if(tweens_.begin(), tweens_.end(), [id](auto& t) { return t.id == id; });
    // An earlier callback in this same pass has ended this tween.
    if (it == tweens_.end()) continue;
    // The target is gone, so the tween ends without its completion callback.
    if (!it->target.Get()) {
      tweens_.erase(it);
      continue;
    }
    it->elapsed += dt;
    // Testing for a zero duration here also keeps the division below valid. With a duration of 0.5
    // and steps of 0.2, progress is 0.4, then 0.8, and the third step completes.
    bool done = ui_.instantAnimations || it->duration <= 0 || it->elapsed >= it->duration;
    if (!done) {
      it->apply(Evaluate(it->ease, it->elapsed / it->duration));
      continue;
    }
    Complete(id);
  }
}

bool TweenRunner::IsRunning(uint64_t id) const {
  return std::any_of(tweens_.begin(), tweens_.end(), [id](auto& t) { return t.id == id; });
}

// Leaves the property at its last value and does not call onComplete.
void TweenRunner::Kill(uint64_t id) {
  std::erase_if(tweens_, [id](auto& t) { return t.id == id; });
}

void TweenRunner::Complete(uint64_t id) {
  auto it = std::find_if(tweens_.begin(), tweens_.end(), [id](auto& t) { return t.id == id; });
  if (it == tweens_.end()) return;
  // Taken out of the list before any callback runs, so a callback sees this tween as finished and
  // can start others without disturbing the one being completed.
  Running r = std::move(*it);
  tweens_.erase(it);
  if (!r.target.Get()) return;
  // Passes 1 directly, without the easing, so the end value does not depend on the curve.
  r.apply(1.f);
  if (r.onComplete) r.onComplete();
}

// Matches the object given to Start: a fade belongs to its graphic and is not found through the
// graphic's RectTransform. A null target removes the tweens whose target no longer exists.
void TweenRunner::KillAll(const Object* target) {
  std::erase_if(tweens_, [target](auto& t) { return t.target.Get() == target; });
}

}  // namespace engine
