#pragma once
// The panel tween: an open/closed animation of one panel (fade of a canvas group, and
// optionally its anchored position and scale) with a duration and an easing.
//
// Toggle shows the animated object and plays the opening when the tween is closed and the
// closing when it is open; the state flips at once, at toggle time. When an animation ends,
// the frame update (never Toggle itself) raises onIntroEnd after an opening and onExitEnd
// after a closing; each runs a snapshot of the listeners registered at that moment, so a
// listener that removes listeners or toggles again does not disturb the call.
// The component's enabled flag lets the animation advance each frame.

#include "engine/core/Component.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Event.h"
#include "engine/ui/Tween.h"

namespace engine {

class PanelTween : public Component {
 public:
  // Shown by Toggle; the tween's own object when not set.
  Ref<GameObject> animatedObject;
  // Moved and scaled; the animated object's rectangle when not set.
  Ref<RectTransform> target;
  // Faded; the animated object's canvas group (added when missing) when not set.
  Ref<CanvasGroup> fadeGroup;

  float duration = 0.25f;
  Ease ease = Ease::OutQuad;
  bool animateFade = true;
  bool animatePosition = false;
  Vector2 closedPosition{}, openPosition{};
  bool animateScale = false;
  Vector2 closedScale{1, 1}, openScale{1, 1};

  UiEvent<> onIntroEnd;
  UiEvent<> onExitEnd;

  bool isOpen() const { return open_; }
  bool isAnimating() const { return animating_; }
  float fadeStart() const { return fadeStart_; }
  float fadeEnd() const { return fadeEnd_; }
  // The alpha of the closed state and of the open state.
  void SetFadeValues(float start, float end);

  void Toggle();
  // Puts the tween in a state at once: no animation, no end event.
  void SetState(bool open);
  // Jumps the running animation to its end; its end event is raised by the next frame update.
  void Complete();

  void Update() override;

 private:
  GameObject* Animated() const;
  void Apply();
  bool open_ = false;
  bool animating_ = false;
  float progress_ = 0;  // 0 closed, 1 open
  float fadeStart_ = 0, fadeEnd_ = 1;
};

}  // namespace engine
