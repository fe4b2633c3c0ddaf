/*
 * Moves one progress value between 0 (closed) and 1 (open) and writes its eased result to a
 * panel's alpha, position and scale. Toggle only picks the goal and starts the run; Update takes
 * the steps and raises the end event. Apply does the writing, for Update and for the calls that
 * jump.
 */
#include "engine/ui/PanelTween.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiService.h"

namespace engine {

GameObject* PanelTween::Animated() const {
  if (GameObject* g = animatedObject.Get()) return g;
  return gameObject();
}

void PanelTween::SetFadeValues(float start, float end) {
  if (std::isfinite(start)) fadeStart_ = mathf::Clamp01(start);
  if (std::isfinite(end)) fadeEnd_ = mathf::Clamp01(end);
  if (!animating_) Apply();
}

void PanelTween::Toggle() {
  GameObject* g = Animated();
  if (g && !g->activeSelf()) g->SetActive(true);
  open_ = !open_;
  animating_ = true;
}

void PanelTween::SetState(bool open) {
  open_ = open;
  animating_ = false;
  progress_ = open ? 1.f : 0.f;
  Apply();
}

void PanelTween::Complete() {
  if (!animating_) return;
  // animating_ stays set, so the next Update finds progress_ at its goal and raises the end event.
  progress_ = open_ ? 1.f : 0.f;
  Apply();
}

void PanelTween::Update() {
  if (!animating_) return;
  float goal = open_ ? 1.f : 0.f;
  bool instant = gameObject()->world().Service<UiService>().instantAnimations;
  float dt = gameObject()->world().time().unscaledDeltaTime;
  // With a duration of 0.25, a frame of 0.05 moves a fifth of the way; a step of 1 covers the
  // whole range.
  float step = (instant || duration <= 0) ? 1.f : dt / duration;
  progress_ = mathf::MoveTowards(progress_, goal, step);
  Apply();
  if (progress_ != goal) return;
  // Cleared before the listeners run, so a Toggle from one of them starts a run that is not
  // cancelled here.
  animating_ = false;
  if (open_)
    onIntroEnd.Invoke();
  else
    onExitEnd.Invoke();
}

void PanelTween::Apply() {
  float e = Evaluate(ease, progress_);
  GameObject* g = Animated();
  if (animateFade) {
    CanvasGroup* group = fadeGroup.Get();
    if (!group && g) {
      group = g->GetComponent<CanvasGroup>();
      if (!group) group = g->AddComponent<CanvasGroup>();
      fadeGroup = group;
    }
    if (group) group->alpha = fadeStart_ + (fadeEnd_ - fadeStart_) * e;
  }
  RectTransform* r = target.Get();
  if (!r && g) r = g->GetComponent<RectTransform>();
  if (!r) return;
  if (animatePosition) r->SetAnchoredPosition(closedPosition + (openPosition - closedPosition) * e);
  if (animateScale) r->SetLocalScale(closedScale + (openScale - closedScale) * e);
}

}  // namespace engine
