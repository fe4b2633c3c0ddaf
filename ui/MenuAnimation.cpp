/*
 * Carries a screen's open, close and swap requests through to a panel tween and the modal stack. A
 * request updates the stack, takes a new number from request_, replaces the tween's end listeners
 * and then starts the tween. Opening shows the objects when the intro ends, while closing hides
 * them before the exit plays. A swap is a closing whose end listener calls Open for the other set.
 * Without a tween the steps run straight through inside the call.
 */
#include "ui/MenuAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "ui/ModalStack.h"
#include "ui/UiSupport.h"

using engine::GameObject;

MenuAnimationParams::MenuAnimationParams() : d_(std::make_shared<Data>()) {}

// Holds a null pointer, so the readers answer null or zero and the setters do nothing on it.
MenuAnimationParams MenuAnimationParams::None() {
  return MenuAnimationParams(std::shared_ptr<Data>());
}

GameObject* MenuAnimationParams::canvasObject() const {
  return d_ ? d_->canvasObject.Get() : nullptr;
}

void MenuAnimationParams::SetCanvasObject(GameObject* root) {
  if (d_) d_->canvasObject = root;
}

void MenuAnimationParams::AddScreen(GameObject* screen) {
  if (d_) d_->screen.emplace_back(screen);
}

int MenuAnimationParams::ScreenCount() const {
  return d_ ? int(d_->screen.size()) : 0;
}

bool MenuAnimationParams::HasScreen(int index) const {
  return index >= 0 && index < ScreenCount();
}

// Reading is also selecting: selectedScreen is written into the shared data, and a later closing
// hides that screen. HasScreen also refuses a set of None, whose count is 0, so d_ can be
// dereferenced below.
GameObject* MenuAnimationParams::GetScreen(int index) {
  if (!HasScreen(index)) return nullptr;
  d_->selectedScreen = d_->screen[size_t(index)];
  return d_->selectedScreen.Get();
}

GameObject* MenuAnimationParams::GetSelectedScreen() const {
  return d_ ? d_->selectedScreen.Get() : nullptr;
}

// ---- controller

bool MenuAnimationController::Ready() {
  if (tween) return true;
  engine::log::Error(engine::log::Cat("MenuAnimationController on '", name(), "' has no tween"));
  return false;
}

void MenuAnimationController::ClearAllEvents() {
  if (!tween) return;
  tween->onIntroEnd.RemoveAllListeners();
  tween->onExitEnd.RemoveAllListeners();
}

// The interrupted opening is settled before pendingOpen_ is overwritten; the other order would
// lose the root that still has to leave the stack.
void MenuAnimationController::PushSet(const MenuAnimationParams& p) {
  DropPendingOpen(p);
  pendingOpen_ = p.canvasObject();
  gameObject()->world().Service<ModalStack>().Push(p.canvasObject());
}

void MenuAnimationController::PopSet(const MenuAnimationParams& p) {
  DropPendingOpen(p);
  gameObject()->world().Service<ModalStack>().Pop(p.canvasObject());
}

void MenuAnimationController::DropPendingOpen(const MenuAnimationParams& next) {
  GameObject* pending = pendingOpen_.Get();
  pendingOpen_ = nullptr;
  // A root that is already active stays on the stack, and so does the root that the next request
  // uses itself.
  if (pending && pending != next.canvasObject() && !pending->activeSelf())
    gameObject()->world().Service<ModalStack>().Pop(pending);
}

// The end event can fire before this call returns, as it does when the panel already rests where
// it is wanted, so callers register their listeners first.
void TweenTowards(engine::PanelTween& t, bool open) {
  if (t.isOpen() != open) {
    t.Toggle();
  } else if (!t.isAnimating()) {
    if (open)
      t.onIntroEnd.Invoke();
    else
      t.onExitEnd.Invoke();
  }
}

void MenuAnimationController::OpenSteps(MenuAnimationParams p, int screenIndex, bool chooseScreen,
                                        Action onOpen) {
  // Refused before anything changes: with 2 screens, index 2 returns here with the stack, the
  // request number and the listeners untouched.
  if (chooseScreen && !p.HasScreen(screenIndex)) {
    engine::log::Error(engine::log::Cat("screen index ", screenIndex, " is outside a set of ",
                                        p.ScreenCount(), " screens; the opening is refused"));
    return;
  }
  if (!p.IsSet()) return;
  int request = ++request_;
  PushSet(p);
  // The chosen screen is made active before its root, and the follow-up finds both shown.
  // GetScreen runs inside the action, so the selection changes when the opening ends, not when it
  // is asked for.
  std::vector<Action> actions;
  if (chooseScreen)
    actions.push_back([p, screenIndex]() mutable { SetShown(p.GetScreen(screenIndex), true); });
  actions.push_back([p] { SetShown(p.canvasObject(), true); });
  if (onOpen) actions.push_back(std::move(onOpen));
  if (!Ready()) {
    // Nothing to animate: the set shows at once and the follow-up still runs.
    OpenEvent(request, actions);
    return;
  }
  ClearAllEvents();
  tween->SetEnabled(true);
  engine::Ref<MenuAnimationController> self(this);
  tween->onIntroEnd.AddListener([self, request, actions] {
    if (self) self->OpenEvent(request, actions);
  });
  TweenTowards(*tween, true);
}

void MenuAnimationController::Open(MenuAnimationParams animationParams, int screenIndex,
                                   Action onOpenEvent) {
  OpenSteps(std::move(animationParams), screenIndex, true, std::move(onOpenEvent));
}

void MenuAnimationController::Open(MenuAnimationParams animationParams, Action onOpenEvent) {
  OpenSteps(std::move(animationParams), 0, false, std::move(onOpenEvent));
}

// The actions are taken by value, so they outlive the listener that ClearAllEvents removes while
// it may still be running.
void MenuAnimationController::OpenEvent(int request, std::vector<Action> actions) {
  // This request's listeners go first, so that an action that starts a new request keeps the
  // listeners that request registers.
  if (request == request_) {
    ClearAllEvents();
    pendingOpen_ = nullptr;
  }
  engine::Ref<MenuAnimationController> self(this);
  for (size_t i = 0; i < actions.size(); ++i) {
    actions[i]();
    // An action may destroy this controller; past that point no member can be touched.
    if (!self) return;
  }
  // An action may have started another request. If this is request 4 and the action calls Close,
  // request_ is 5 and the tween stays enabled for the closing animation.
  if (request == request_ && tween) tween->SetEnabled(false);
}

void MenuAnimationController::OnFinishAnimation(MenuAnimationParams p) {
  SetShown(p.canvasObject(), false);
  if (tween) tween->SetEnabled(false);
  if (engine::Image* img = tweenImage.Get()) {
    img->color = engine::Color{0, 0, 0, 0};
    SetShown(img->gameObject(), false);
  }
}

void MenuAnimationController::Close(MenuAnimationParams p, Action onCloseEvent) {
  if (!p.IsSet()) return;
  PopSet(p);
  if (!Ready()) {
    ++request_;
    SetShown(p.GetSelectedScreen(), false);
    OnFinishAnimation(p);
    if (onCloseEvent) onCloseEvent();
    return;
  }
  ++request_;
  ClearAllEvents();
  tween->SetEnabled(true);
  SetShown(p.canvasObject(), false);
  SetShown(p.GetSelectedScreen(), false);
  engine::Ref<MenuAnimationController> self(this);
  // Registered ahead of onCloseEvent, so that the clean-up is in line before a follow-up that may
  // open a set again.
  tween->onExitEnd.AddListener([self, p] {
    if (self) self->OnFinishAnimation(p);
  });
  if (onCloseEvent) tween->onExitEnd.AddListener(std::move(onCloseEvent));
  TweenTowards(*tween, false);
}

bool MenuAnimationController::CheckScreen(const MenuAnimationParams& p, int screenIndex) {
  if (p.HasScreen(screenIndex)) return true;
  engine::log::Error(engine::log::Cat("screen index ", screenIndex, " is outside a set of ",
                                      p.ScreenCount(), " screens; the change is refused"));
  return false;
}

void MenuAnimationController::ChangeScreen(MenuAnimationParams p, int screenIndex,
                                           Action onCloseEvent) {
  if (!CheckScreen(p, screenIndex)) return;
  SwitchScreen(p, p, screenIndex, std::move(onCloseEvent));
}

void MenuAnimationController::ChangeScreen(MenuAnimationParams p, int screenIndex,
                                           MenuAnimationParams toOpenParams) {
  // The index belongs to the set being opened, not to the one being closed.
  if (!CheckScreen(toOpenParams, screenIndex) || !p.IsSet()) return;
  SwitchScreen(p, toOpenParams, screenIndex, nullptr);
}

void MenuAnimationController::SwitchScreen(const MenuAnimationParams& from,
                                           const MenuAnimationParams& to, int screenIndex,
                                           Action onCloseEvent) {
  // The comparison is by shared data, not by content, so a change of screen within one set does
  // not take that set off the stack.
  if (!(from == to)) PopSet(from);
  // The new set joins the stack before the exit plays. Open pushes it again later; DropPendingOpen
  // then sees the same root and leaves it in place.
  PushSet(to);
  if (!Ready()) {
    ++request_;
    SetShown(from.canvasObject(), false);
    SetShown(from.GetSelectedScreen(), false);
    Open(to, screenIndex, nullptr);
    if (onCloseEvent) onCloseEvent();
    return;
  }
  ++request_;
  ClearAllEvents();
  tween->SetEnabled(true);
  SetShown(from.canvasObject(), false);
  SetShown(from.GetSelectedScreen(), false);
  engine::Ref<MenuAnimationController> self(this);
  tween->onExitEnd.AddListener([self, to, screenIndex] {
    if (self) self->Open(to, screenIndex, nullptr);
  });
  if (onCloseEvent) tween->onExitEnd.AddListener(std::move(onCloseEvent));
  TweenTowards(*tween, false);
}

// ---- screen base

MenuAnimationController* MenuCharacterUpgrade::Controller() const {
  MenuAnimationController* c = animationController.Get();
  if (!c) engine::log::Error(engine::log::Cat("screen '", name(), "' has no animation controller"));
  return c;
}

// The hook runs before the controller is looked up, so it also runs for an index that the
// controller then refuses.
void MenuCharacterUpgrade::OpenScreen(int screenIndex, Action onOpenEvent) {
  OnOpenRequest();
  if (auto* c = Controller()) c->Open(animationParams, screenIndex, std::move(onOpenEvent));
}

// Opens the set handed in and leaves animationParams alone, so OnOpenRequest is not called.
void MenuCharacterUpgrade::OpenScreen(MenuAnimationParams nAnimationParams) {
  if (auto* c = Controller()) c->Open(std::move(nAnimationParams), 0, nullptr);
}

void MenuCharacterUpgrade::CloseScreen(Action onCloseEvent) {
  OnCloseRequest();
  if (auto* c = Controller()) c->Close(animationParams, std::move(onCloseEvent));
}

// The passed set replaces the screen's own and stays in use for later calls that name no set.
void MenuCharacterUpgrade::ExternalOpen(MenuAnimationParams animationParam, Action onEvent) {
  animationParams = std::move(animationParam);
  OpenScreen(0, std::move(onEvent));
}

void MenuCharacterUpgrade::ExternalClose(MenuAnimationParams animationParam, Action onEvent) {
  animationParams = std::move(animationParam);
  CloseScreen(std::move(onEvent));
}

void MenuCharacterUpgrade::ChangeScreen(int toIndex, Action onCloseEvent) {
  if (auto* c = Controller()) c->ChangeScreen(animationParams, toIndex, std::move(onCloseEvent));
}

// The index picks a screen of this component's own set; in ChangeToScreen it picks one of toMenu.
void MenuCharacterUpgrade::ChangeFromScreen(MenuAnimationParams fromMenu, int screenIndex) {
  OnOpenRequest();
  if (auto* c = Controller()) c->ChangeScreen(std::move(fromMenu), screenIndex, animationParams);
}

void MenuCharacterUpgrade::ChangeToScreen(MenuAnimationParams toMenu, int screenIndex) {
  OnCloseRequest();
  if (auto* c = Controller()) c->ChangeScreen(animationParams, screenIndex, std::move(toMenu));
}
