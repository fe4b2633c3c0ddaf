#pragma once
// Animation of a single window and its UI surface, a one-shot fade of one element, a radial
// progress bar and a scroll view that follows another.
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Event.h"
#include "engine/ui/Image.h"
#include "engine/ui/PanelTween.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "ui/Interfaces.h"

// A window and its UI surface.
struct WindowParam {
  engine::Ref<engine::GameObject> canvas;
  engine::Ref<engine::GameObject> windowObject;
  WindowParam() = default;
  WindowParam(engine::GameObject* nCanvas, engine::GameObject* nWindow);
  engine::GameObject* Canvas() const { return canvas.Get(); }
  engine::GameObject* Object() const { return windowObject.Get(); }
  engine::GameObject* GetWindow(int /*index*/) const { return windowObject.Get(); }
  void ActiveCanvas(bool active) const;
};

// Plays the opening and closing of one window. Like the screen controller it keeps the
// tween's real state and lets each request replace the one before.
class WindowAnimationMotor : public engine::Component {
 public:
  engine::Ref<engine::PanelTween> mainTween;
  engine::Ref<engine::Image> canvasImage;
  std::vector<Action> eventData;
  int defaultOrder = 3;
  engine::Ref<engine::Canvas> canvas;

  void Open(const WindowParam& param, int windowIndex, Action onOpen);
  void Close(const WindowParam& param, Action onClose);
  void OverrideOrder(int defaultValue);
  void OverrideState(bool opnened);
  void OverrideEndValue(float value);
  void ResetEvents();

 private:
  void OnOpenTween(int request);
  void OnCloseTween(const WindowParam& param);
  void ResetCanvas();
  int request_ = 0;
};

class WindowAnimation : public engine::Component {
 public:
  engine::Ref<WindowAnimationMotor> _motor;
  WindowParam param;

  void ExternalOpen(const WindowParam& nParam, Action onOpen);
  void BaseOpen(int targetWindow, Action onOpen);
  void ExternalClose(const WindowParam& nParam, Action onClose);
  void BaseClose(Action onClose);
  void OverrideOrder(int value);
  void OverrideState(bool opnened);
  void OverrideEndValue(float value);
};

// Fades one element in, holds it, fades it out, then runs its actions. A FadeIn while the
// element is shown restarts its hold with the new time and actions; one while it fades out
// fades it in again; the element always ends hidden.
class UiAnimationSingle : public engine::Component {
 public:
  engine::Ref<engine::PanelTween> tween;
  float timeToReload = 0;
  std::vector<Action> actions;

  void Awake() override;
  void FadeIn(float nTimeToReload, std::vector<Action> nActions);
  void PlayAnimation();
  void FadeOut();
  void OnFadeInEnd();
  void OnFadeOutEnd();

 private:
  engine::Routine ReloadFadeIn();
  engine::Routine ReloadFadeOut();
  bool bound_ = false;
  bool fadeOutPending_ = false;
};

// A radial fill with a percentage label that reports once when it is full.
class RadialProgressBar : public engine::Component {
 public:
  using ValueChange = std::function<void(float)>;
  using ProgressDone = std::function<void()>;

  engine::Ref<engine::Image> fillImage;
  engine::Ref<engine::Text> textLabel;
  engine::UiEvent<float> OnChangeEvent;
  engine::UiEvent<> OnDoneEvent;

  void Init();
  float Value() const { return value_; }
  void SetValue(float v) { value_ = v; }
  bool isDone() const { return isDone_; }
  // Subscriptions return an id that unsubscribes one of them.
  int OnChange(ValueChange handler) { return OnChangeEvent.AddListener(std::move(handler)); }
  int OnDone(ProgressDone handler) { return OnDoneEvent.AddListener(std::move(handler)); }
  void RemoveOnChange(int id) { OnChangeEvent.RemoveListener(id); }
  void RemoveOnDone(int id) { OnDoneEvent.RemoveListener(id); }
  void Update() override;

 private:
  float value_ = 0;
  bool isDone_ = false;
};

// Keeps this object's scroll view at the normalised position of another.
class MirrorRect : public engine::Component {
 public:
  engine::Ref<engine::ScrollRect> Other;
  void LateUpdate() override;
};
