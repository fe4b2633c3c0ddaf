#pragma once
// The animated screen base: a screen set (a root object and screens, one shown at a time), the
// controller that opens, closes and swaps sets with a panel tween, and the base component of
// every full screen and modal dialog.
//
// Every set the controller opens joins the screen's modal stack (ui/ModalStack.h) when its
// opening starts and leaves it when its closing starts: it goes to the front of its canvas over
// a dimmed blocker, so nothing behind it takes a click.
//
// The controller keeps the tween's real state: a request that finds the tween already where it
// wants it completes at once instead of toggling the wrong way, and a request that arrives
// while an animation runs towards the state it wants waits for that animation. Each request
// replaces the end listeners of the one before. A controller without a tween (logged) shows
// and hides at once and still runs the follow-ups.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/PanelTween.h"
#include "ui/Interfaces.h"

// Plays a panel tween towards open or closed, or raises its end event at once when it already
// rests there; an animation already running that way is left to end by itself.
void TweenTowards(engine::PanelTween& tween, bool open);

// A screen set. Copies share one set (the way screens and their callers refer to the same
// set), so the screen chosen last is seen by every holder.
class MenuAnimationParams {
 public:
  MenuAnimationParams();
  // A handle that names no set ("none" where an operation takes an optional set).
  static MenuAnimationParams None();
  bool IsSet() const { return static_cast<bool>(d_); }

  engine::GameObject* canvasObject() const;
  void SetCanvasObject(engine::GameObject* root);
  void AddScreen(engine::GameObject* screen);
  int ScreenCount() const;
  bool HasScreen(int index) const;
  // The screen at index, which also becomes the selected screen; null outside the list.
  engine::GameObject* GetScreen(int index);
  engine::GameObject* GetSelectedScreen() const;

  bool operator==(const MenuAnimationParams& o) const { return d_ == o.d_; }

 private:
  struct Data {
    engine::Ref<engine::GameObject> canvasObject;
    std::vector<engine::Ref<engine::GameObject>> screen;
    engine::Ref<engine::GameObject> selectedScreen;
  };
  explicit MenuAnimationParams(std::shared_ptr<Data> d) : d_(std::move(d)) {}
  std::shared_ptr<Data> d_;
};

// A screen set and a screen index to return to.
// Whether a screen is shown, as the screens that track it number it.
enum class MenuStatus { Closed = 0, Opened = 1 };

struct MenuParam {
  MenuAnimationParams AnimationParam;
  int Index = 0;
  MenuParam(MenuAnimationParams param, int index)
      : AnimationParam(std::move(param)), Index(index) {}
  static MenuParam None() { return MenuParam(MenuAnimationParams::None(), 0); }
};

class MenuAnimationController : public engine::Component {
 public:
  engine::Ref<engine::PanelTween> tween;
  // Reset to transparent black and hidden at the end of every closing.
  engine::Ref<engine::Image> tweenImage;

  // Opens screen screenIndex of the set; the screen and the root show when the opening ends,
  // then onOpenEvent runs. A screen index outside the set is refused at once (logged).
  void Open(MenuAnimationParams animationParams, int screenIndex, Action onOpenEvent);
  // The same without choosing a screen: only the root is shown.
  void Open(MenuAnimationParams animationParams, Action onOpenEvent);
  void Close(MenuAnimationParams animationParams, Action onCloseEvent);
  // Closes the set and opens screen screenIndex of it; onCloseEvent runs when the closing ends.
  void ChangeScreen(MenuAnimationParams animationParams, int screenIndex, Action onCloseEvent);
  // Closes one set and opens screen screenIndex of another.
  void ChangeScreen(MenuAnimationParams animationParams, int screenIndex,
                    MenuAnimationParams toOpenParams);

 private:
  // Logs and refuses a screen index outside the set.
  static bool CheckScreen(const MenuAnimationParams& p, int screenIndex);
  // Closes from's screen and opens screen screenIndex of to once the closing ends.
  void SwitchScreen(const MenuAnimationParams& from, const MenuAnimationParams& to, int screenIndex,
                    Action onCloseEvent);
  bool Ready();
  void OpenSteps(MenuAnimationParams p, int screenIndex, bool chooseScreen, Action onOpen);
  void OpenEvent(int request, std::vector<Action> actions);
  void OnFinishAnimation(MenuAnimationParams p);
  void ClearAllEvents();
  // Modal stack: a set whose opening starts goes on top; one whose opening was cut short by
  // another request before it showed comes off again.
  void PushSet(const MenuAnimationParams& p);
  void PopSet(const MenuAnimationParams& p);
  void DropPendingOpen(const MenuAnimationParams& next);
  int request_ = 0;
  engine::Ref<engine::GameObject> pendingOpen_;
};

// Base of the animated screens. Every request that opens this screen's own set (OpenScreen and
// so ExternalOpen, ChangeFromScreen) first calls OnOpenRequest, and every one that closes it
// (CloseScreen and so ExternalClose, ChangeToScreen) first calls OnCloseRequest, so a screen
// that keeps per-opening state sees each opening and closing whichever path the caller took.
class MenuCharacterUpgrade : public engine::Component {
 public:
  MenuAnimationParams animationParams;
  engine::Ref<MenuAnimationController> animationController;

  void ExternalOpen(MenuAnimationParams animationParam, Action onEvent);
  void ExternalClose(MenuAnimationParams animationParam, Action onEvent);
  void Open(MenuAnimationParams param, Action onOpen) {
    ExternalOpen(std::move(param), std::move(onOpen));
  }
  void Close(MenuAnimationParams param, Action onClose) {
    ExternalClose(std::move(param), std::move(onClose));
  }

 protected:
  virtual void OnOpenRequest() {}
  virtual void OnCloseRequest() {}
  void OpenScreen(int screenIndex, Action onOpenEvent);
  void OpenScreen(MenuAnimationParams nAnimationParams);
  void CloseScreen(Action onCloseEvent);
  void ChangeScreen(int toIndex, Action onCloseEvent);
  void ChangeFromScreen(MenuAnimationParams fromMenu, int screenIndex);
  void ChangeToScreen(MenuAnimationParams toMenu, int screenIndex);

 private:
  MenuAnimationController* Controller() const;
};
