#include "ui/WindowAnimation.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "ui/MenuAnimation.h"
#include "ui/ModalStack.h"
#include "ui/UiSupport.h"

WindowParam::WindowParam(engine::GameObject* nCanvas, engine::GameObject* nWindow)
    : canvas(nCanvas), windowObject(nWindow) {}

void WindowParam::ActiveCanvas(bool active) const {
  SetShown(canvas.Get(), active);
}

namespace {

// A window joins the screen's modal stack by its surface (the window itself when it has none);
// the surface dims, so its blocker is clear.
engine::GameObject* StackKey(const WindowParam& param) {
  return param.canvas ? param.canvas.Get() : param.windowObject.Get();
}

void PushWindow(engine::Component& owner, const WindowParam& param) {
  owner.gameObject()->world().Service<ModalStack>().Push(StackKey(param), ModalStack::Veil::Clear);
}

void PopWindow(engine::Component& owner, const WindowParam& param) {
  owner.gameObject()->world().Service<ModalStack>().Pop(StackKey(param));
}

}  // namespace

// ---- motor

void WindowAnimationMotor::ResetEvents() {
  eventData.clear();
  if (!mainTween) return;
  mainTween->onIntroEnd.RemoveAllListeners();
  mainTween->onExitEnd.RemoveAllListeners();
}

void WindowAnimationMotor::Open(const WindowParam& param, int /*windowIndex*/, Action onOpen) {
  PushWindow(*this, param);
  if (!mainTween) {
    // Without a tween there is nothing to animate: the window shows at once and the caller's
    // step still runs, so the caller never waits for an end that cannot come.
    engine::log::Error(engine::log::Cat("window motor '", name(), "' has no tween"));
    ++request_;
    eventData.clear();
    SetShown(param.windowObject.Get(), true);
    SetShown(param.canvas.Get(), true);
    if (onOpen) onOpen();
    return;
  }
  int request = ++request_;
  ResetEvents();
  // The surface blocks the screen behind from the start, so that no click passes under a
  // window that is still coming in; the window shows when its animation ends.
  SetShown(param.canvas.Get(), true);
  engine::Ref<engine::GameObject> window = param.windowObject;
  eventData.push_back([window] { SetShown(window.Get(), true); });
  if (onOpen) eventData.push_back(std::move(onOpen));
  mainTween->SetEnabled(true);
  engine::Ref<WindowAnimationMotor> self(this);
  mainTween->onIntroEnd.AddListener([self, request] {
    if (self) self->OnOpenTween(request);
  });
  TweenTowards(*mainTween, true);
}

void WindowAnimationMotor::OnOpenTween(int request) {
  // Take this request's steps and listeners first, so that a step that starts a new request
  // keeps what that request registers.
  std::vector<Action> steps = std::move(eventData);
  ResetEvents();
  engine::Ref<WindowAnimationMotor> self(this);
  for (size_t i = 0; i < steps.size(); ++i) {
    steps[i]();
    if (!self) return;
  }
  if (request == request_ && mainTween) mainTween->SetEnabled(false);
}

void WindowAnimationMotor::Close(const WindowParam& param, Action onClose) {
  PopWindow(*this, param);
  if (!mainTween) {
    engine::log::Error(engine::log::Cat("window motor '", name(), "' has no tween"));
    ++request_;
    eventData.clear();
    SetShown(param.canvas.Get(), false);
    SetShown(param.windowObject.Get(), false);
    ResetCanvas();
    if (onClose) onClose();
    return;
  }
  ++request_;
  ResetEvents();
  mainTween->SetEnabled(true);
  SetShown(param.canvas.Get(), false);
  SetShown(param.windowObject.Get(), false);
  engine::Ref<WindowAnimationMotor> self(this);
  WindowParam p = param;
  mainTween->onExitEnd.AddListener([self, p] {
    if (self) self->OnCloseTween(p);
  });
  if (onClose) mainTween->onExitEnd.AddListener(std::move(onClose));
  TweenTowards(*mainTween, false);
}

void WindowAnimationMotor::OnCloseTween(const WindowParam& param) {
  SetShown(param.canvas.Get(), false);
  if (mainTween) mainTween->SetEnabled(false);
  ResetCanvas();
}

void WindowAnimationMotor::ResetCanvas() {
  if (engine::Image* img = canvasImage.Get()) {
    img->color = engine::Color{0, 0, 0, 0};
    SetShown(img->gameObject(), false);
  }
}

void WindowAnimationMotor::OverrideOrder(int defaultValue) {
  if (canvas) canvas->sortingOrder = defaultValue == -1 ? defaultOrder : defaultValue;
}

void WindowAnimationMotor::OverrideState(bool opnened) {
  if (mainTween) mainTween->SetState(opnened);
}

void WindowAnimationMotor::OverrideEndValue(float value) {
  if (mainTween) mainTween->SetFadeValues(0, value);
}

// ---- window animation

void WindowAnimation::ExternalOpen(const WindowParam& nParam, Action onOpen) {
  param = nParam;
  BaseOpen(0, std::move(onOpen));
}

void WindowAnimation::BaseOpen(int targetWindow, Action onOpen) {
  if (_motor) {
    _motor->Open(param, targetWindow, std::move(onOpen));
    return;
  }
  // No motor: the window shows at once and the caller's step still runs.
  engine::log::Error(engine::log::Cat("window animation '", name(), "' has no motor"));
  PushWindow(*this, param);
  SetShown(param.windowObject.Get(), true);
  SetShown(param.canvas.Get(), true);
  if (onOpen) onOpen();
}

void WindowAnimation::ExternalClose(const WindowParam& nParam, Action onClose) {
  param = nParam;
  BaseClose(std::move(onClose));
}

void WindowAnimation::BaseClose(Action onClose) {
  if (_motor) {
    _motor->Close(param, std::move(onClose));
    return;
  }
  engine::log::Error(engine::log::Cat("window animation '", name(), "' has no motor"));
  PopWindow(*this, param);
  SetShown(param.canvas.Get(), false);
  SetShown(param.windowObject.Get(), false);
  if (onClose) onClose();
}

void WindowAnimation::OverrideOrder(int value) {
  if (_motor) _motor->OverrideOrder(value);
}

void WindowAnimation::OverrideState(bool opnened) {
  if (_motor) _motor->OverrideState(opnened);
}

void WindowAnimation::OverrideEndValue(float value) {
  if (_motor) _motor->OverrideEndValue(value);
}

// ---- one-shot fade

void UiAnimationSingle::Awake() {
  if (bound_ || !tween) return;
  bound_ = true;
  engine::Ref<UiAnimationSingle> self(this);
  tween->onIntroEnd.AddPersistentListener([self] {
    if (self) self->OnFadeInEnd();
  });
  tween->onExitEnd.AddPersistentListener([self] {
    if (self) self->OnFadeOutEnd();
  });
}

void UiAnimationSingle::FadeIn(float nTimeToReload, std::vector<Action> nActions) {
  if (!tween) {
    // Nothing to fade: the notice's follow-up still runs, so its caller goes on.
    engine::log::Error(engine::log::Cat("fade on '", name(), "' has no tween"));
    for (auto& a : nActions)
      if (a) a();
    return;
  }
  Awake();
  timeToReload = std::isfinite(nTimeToReload) && nTimeToReload > 0 ? nTimeToReload : 0;
  tween->SetEnabled(true);
  if (fadeOutPending_) {
    // The last fade has ended: its follow-up runs now, before this one takes its place.
    StopRoutine("ReloadFadeOut");
    fadeOutPending_ = false;
    std::vector<Action> run = std::move(actions);
    for (auto& a : run)
      if (a) a();
  }
  actions = std::move(nActions);
  if (!tween->isOpen()) {
    tween->Toggle();  // closed, or fading out: fade in (again)
  } else if (!tween->isAnimating()) {
    // Shown and holding: the hold starts over; the element stays shown until it ends.
    StopRoutine("ReloadFadeIn");
    StartRoutine(ReloadFadeIn(), "ReloadFadeIn");
  }
  // Still fading in: the hold starts when the fade ends.
}

void UiAnimationSingle::PlayAnimation() {
  if (tween) tween->Toggle();
}

void UiAnimationSingle::FadeOut() {
  if (tween) tween->Toggle();
}

void UiAnimationSingle::OnFadeInEnd() {
  StartRoutine(ReloadFadeIn(), "ReloadFadeIn");
}

void UiAnimationSingle::OnFadeOutEnd() {
  fadeOutPending_ = true;
  StartRoutine(ReloadFadeOut(), "ReloadFadeOut");
}

engine::Routine UiAnimationSingle::ReloadFadeIn() {
  co_await engine::WaitForSeconds{timeToReload};
  if (tween) tween->Toggle();
}

engine::Routine UiAnimationSingle::ReloadFadeOut() {
  co_await engine::WaitForSeconds{0.1f};
  fadeOutPending_ = false;
  if (tween) tween->SetEnabled(false);
  std::vector<Action> run = actions;
  for (auto& a : run)
    if (a) a();
}

// ---- radial bar

void RadialProgressBar::Init() {
  isDone_ = false;
  if (fillImage) fillImage->SetFillAmount(0);
}

void RadialProgressBar::Update() {
  if (isDone_) {
    if (OnDoneEvent.listenerCount() > 0) OnDoneEvent.Invoke();
    OnDoneEvent.RemoveAllListeners();
    OnChangeEvent.RemoveAllListeners();
    return;
  }
  float v = std::isfinite(value_) ? value_ : 0;
  if (fillImage) fillImage->SetFillAmount(v);
  if (textLabel)
    textLabel->SetText(std::to_string(static_cast<long long>(std::trunc(v * 100))) + "%");
  isDone_ = v >= 1;
}

// ---- mirror

void MirrorRect::LateUpdate() {
  auto* own = GetComponent<engine::ScrollRect>();
  if (own && Other) own->SetNormalizedPosition(Other->normalizedPosition());
}
