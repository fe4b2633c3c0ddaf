/*
 * Sizes and places a dialog around its scroll view, and drives its opening, closing, back button
 * and scroll direction. The window passes lengths and offsets to its controller, which writes them
 * to the background and scroll rects. Sizes have to be set before centring, because both centring
 * methods compute positions from the current rect sizes. A change of direction is stored first and
 * applied by a routine at the end of the frame.
 */
#include "ui/DynamicScrollWindow.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Layout.h"
#include "ui/UiSupport.h"

using engine::Vector2;

// ---- controller

float ScrollWindowController::CanvasHeight() const {
  if (rootScreen) return rootScreen->size().y;
  auto* c = GetComponentInParent<engine::Canvas>();
  if (!c) return 0;
  // In the units the window is laid out in (a scaled window has fewer of them).
  float scale = 1;
  engine::RectTransform* root = c->rootCanvas() ? c->rootCanvas()->rectTransform() : nullptr;
  if (backgroundRect && root && root->lossyScale().y > 0)
    if (engine::Transform* parent = backgroundRect->transform()->parent())
      if (auto* r = parent->gameObject()->GetComponent<engine::RectTransform>())
        scale = r->lossyScale().y / root->lossyScale().y;
  // With a root height of 800 and a parent scaled to twice the root, scale is 2 and the result is
  // 400 layout units. A scale of zero or less falls back to the undivided height.
  return scale > 0 ? c->rootHeight() / scale : c->rootHeight();
}

void ScrollWindowController::Configure(float width) {
  // A negative width keeps the stored one and applies it again. A width of 90 with scrollPadding.x
  // of 10 leaves the scroll view 80 wide.
  if (width >= 0) backgroundWidth = width;
  if (backgroundRect) backgroundRect->SetSizeWithCurrentAnchors(0, backgroundWidth);
  if (scrollRect) scrollRect->SetSizeWithCurrentAnchors(0, backgroundWidth - scrollPadding.x);
}

// The flag is the scroll direction, so value goes to the other axis: a vertical list gets its
// width here and a horizontal one its height. UpdateWindowRenderer sets the length along the
// scroll axis.
void ScrollWindowController::Configure(float value, bool vertical) {
  if (vertical) {
    Configure(value);
    return;
  }
  if (value >= 0) backgroundHeight = value;
  if (backgroundRect) backgroundRect->SetSizeWithCurrentAnchors(1, backgroundHeight);
  if (scrollRect) scrollRect->SetSizeWithCurrentAnchors(1, backgroundHeight - scrollPadding.y);
}

void ScrollWindowController::UpdateWindowRenderer(float c) {
  if (!backgroundRect || !scrollRect) return;
  if (IsVertical()) {
    // A default height of 90, content of 100 and padding of 10 give a background of 200, while the
    // scroll view gets just the 100.
    backgroundRect->SetSizeWithCurrentAnchors(1, defaultBackgroundHeight + c + backgroundPadding.y);
    scrollRect->SetSizeWithCurrentAnchors(1, c);
  } else {
    backgroundRect->SetSizeWithCurrentAnchors(0, backgroundPadding.x + defaultBackgroundWidth + c);
    scrollRect->SetSizeWithCurrentAnchors(0, c);
  }
  // Layout is rebuilt now, before CentralizeScroll reads the sizes.
  engine::LayoutRebuilder::ForceRebuildLayoutImmediate(scrollRect.Get());
  CentralizeScroll();
}

void ScrollWindowController::CentralizeScroll() {
  if (!backgroundRect || !scrollRect) return;
  scrollRect->SetAnchoredPosition({0, 0});
  float sh = scrollRect->size().y, bh = backgroundRect->size().y;
  // The sum comes to half the background height: heights of 150 and 200 give 75 + 25 = 100, so y
  // is -100 before scrollOffset is added.
  scrollRect->SetAnchoredPosition(Vector2{0, -(sh * 0.5f + (bh - sh) * 0.5f)} + scrollOffset);
}

void ScrollWindowController::CentralizeWindow(Vector2 offset) {
  if (!backgroundRect) return;
  float th = tittleRect ? tittleRect->size().y : 0;
  // A background of 200 and a title of 40 give (200 - 20) / 2 = 90; without a title rect th is 0
  // and the result is 100.
  backgroundRect->SetAnchoredPosition(Vector2{0, (backgroundRect->size().y - th * 0.5f) * 0.5f} +
                                      offset);
}

namespace {
void OverrideVectorValue(Vector2& v, float x, float y, OverrideVector how) {
  switch (how) {
    case OverrideVector::Both:
      v = {x, y};
      break;
    case OverrideVector::Y:
      v.y = y;
      break;
    case OverrideVector::X:
      v.x = x;
      break;
  }
}
}  // namespace

// Changes only the stored padding; the rects follow at the next UpdateWindowRenderer. The flag
// tells Clear to restore the default.
void ScrollWindowController::OverrideBackgroundPadding(float x, float y, OverrideVector how) {
  OverrideVectorValue(backgroundPadding, x, y, how);
  backgroundPaddingOverrided = true;
}

void ScrollWindowController::OverrideOffset(float x, float y, OverrideVector how) {
  OverrideVectorValue(scrollOffset, x, y, how);
  offsetOverrided = true;
}

void ScrollWindowController::Clear() {
  if (backgroundPaddingOverrided) {
    backgroundPadding = defaultBackgroundPadding;
    backgroundPaddingOverrided = false;
  }
  if (offsetOverrided) {
    scrollOffset = defaultOffset;
    offsetOverrided = false;
  }
}

void ScrollWindowController::ResetComponent() {
  UpdateWindowRenderer(0);
  engine::log::Info("reset");
}

void ScrollWindowController::SetHorizontal() {
  if (scroll && scroll->vertical) {
    scroll->vertical = false;
    scroll->horizontal = true;
  }
}

void ScrollWindowController::SetVertical() {
  if (scroll && scroll->horizontal) {
    scroll->horizontal = false;
    scroll->vertical = true;
  }
}

// ---- window

void DynamicScrollWindow::ReleaseActive() {
  if (componentInterface && activeList_) {
    componentInterface->Clear();
    componentInterface->Disable();
  }
  componentInterface = nullptr;
  activeList_.Reset();
  type.reset();
}

void DynamicScrollWindow::OverrideLimit(Limit nType, float value) {
  limit = nType;
  limitValue = value;
  overrideLimit = true;
}

void DynamicScrollWindow::Request(float value, bool vertical) {
  if (!_window) return;
  _window->Configure(value, vertical);
  _window->CentralizeWindow(backgroundOffset);
}

void DynamicScrollWindow::RequestWindow(float width, bool centralize) {
  if (!_window) return;
  _window->Configure(width);
  if (centralize) _window->CentralizeWindow(backgroundOffset);
}

// Unlike Request, this zeroes backgroundOffset afterwards, so the offset is used up by the call.
void DynamicScrollWindow::Centralize() {
  if (_window) _window->CentralizeWindow(backgroundOffset);
  backgroundOffset = {0, 0};
}

void DynamicScrollWindow::SetVertical() {
  pendingVertical_ = true;
  // One routine serves the whole frame: SetVertical followed by SetHorizontal starts a single
  // routine, which then reads false from pendingVertical_.
  if (!switchQueued_) {
    switchQueued_ = true;
    StartRoutine(SwitchAtEndOfFrame(), "OrientationSwitch");
  }
}

void DynamicScrollWindow::SetHorizontal() {
  pendingVertical_ = false;
  if (!switchQueued_) {
    switchQueued_ = true;
    StartRoutine(SwitchAtEndOfFrame(), "OrientationSwitch");
  }
}

engine::Routine DynamicScrollWindow::SwitchAtEndOfFrame() {
  co_await engine::EndOfFrame{};
  switchQueued_ = false;
  ApplyOrientation();
}

void DynamicScrollWindow::ApplyOrientation() {
  if (!pendingVertical_ || !_window || !_window->scroll) return;
  bool vertical = *pendingVertical_;
  pendingVertical_.reset();
  engine::ScrollRect* s = _window->scroll.Get();
  engine::RectTransform* content = s->content.Get();
  if (!content) return;
  auto* group = content->GetComponent<engine::HorizontalOrVerticalLayoutGroup>();
  bool isVertical = dynamic_cast<engine::VerticalLayoutGroup*>(group) != nullptr;
  bool isHorizontal = dynamic_cast<engine::HorizontalLayoutGroup*>(group) != nullptr;
  // Both the group type and the scroll flag must match to skip the work; a matching flag with the
  // wrong group still rebuilds.
  if ((vertical && isVertical && s->vertical) || (!vertical && isHorizontal && s->horizontal))
    return;
  // Destroyed at once, so the old group is gone when its replacement is added below.
  if (group) gameObject()->world().DestroyImmediate(group);
  s->vertical = vertical;
  s->horizontal = !vertical;
  if (vertical) {
    // Anchors and pivot sit on the top edge, so the content spans its parent's width and grows
    // downward.
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    auto* g = content->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
    g->spacing = 2;
    g->childAlignment = engine::TextAnchor::UpperLeft;
    g->childControlWidth = g->childControlHeight = true;
    g->childForceExpandHeight = false;
  } else {
    content->SetAnchors({0, 0}, {0, 1});
    content->SetPivot({0, 0.5f});
    auto* g = content->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
    g->spacing = 2;
    g->childAlignment = engine::TextAnchor::UpperLeft;
    g->childControlWidth = g->childControlHeight = true;
    g->childForceExpandWidth = false;
  }
  content->SetSizeDelta({0, 0});
  content->SetAnchoredPosition({0, 0});
}

void DynamicScrollWindow::ConfigureBackButton(Action action) {
  onBackButtonEvent = std::move(action);
  if (ui.backButton) {
    ui.backButton->SetInteractable(static_cast<bool>(onBackButtonEvent));
    SetShown(ui.backButton.Get(), static_cast<bool>(onBackButtonEvent));
  }
}

void DynamicScrollWindow::OnClickBackButton() {
  Hooks().PlayButtonSound();
  if (onBackButtonEvent) {
    // Runs a copy, because the action may call ConfigureBackButton and replace onBackButtonEvent
    // while it is still executing.
    Action run = onBackButtonEvent;
    run();
  }
}

void DynamicScrollWindow::ExternalOpen(Action then) {
  oppened_ = true;
  // Closing disabled the back button; an opening with a back action can be left again.
  if (ui.backButton) ui.backButton->SetInteractable(static_cast<bool>(onBackButtonEvent));
  if (_animationMotor)
    _animationMotor->ExternalOpen(animationParam, std::move(then));
  else if (then)
    then();
}

void DynamicScrollWindow::ExternalClose(Action then) {
  oppened_ = false;
  // No second back press while the window closes.
  if (ui.backButton) ui.backButton->SetInteractable(false);
  if (_animationMotor)
    _animationMotor->ExternalClose(animationParam, std::move(then));
  else if (then)
    then();
}

// Unlike ReleaseActive, this leaves the list registered as the active one, so InsertElement still
// reaches it.
void DynamicScrollWindow::ResetComponent() {
  if (componentInterface && activeList_) {
    componentInterface->Clear();
    componentInterface->Disable();
  }
  if (_window) _window->ResetComponent();
}
