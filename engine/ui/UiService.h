#pragma once
// The UI of one world: the screen size, the live canvases, the event system, running tweens
// and the per-frame work (the input layer's pointer events and typing before Update; tweens,
// layout, scroll views and transform sync after LateUpdate; drawing in the draw phase). The
// back key (Escape) presses the back button of the dialog on top.

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/World.h"

namespace engine {

class Canvas;
class EventSystem;
class Graphic;
class RenderBackend;
class ScrollRect;
class TweenRunner;

class UiService : public WorldService {
 public:
  explicit UiService(World& world);
  ~UiService() override;

  World& world() const { return world_; }

  // Screen size in pixels: the drawing backend's, unless a size was set (tests, tools).
  Vector2 screenSize() const;
  void SetScreenSize(Vector2 size);

  EventSystem& events() { return *events_; }
  TweenRunner& tweens() { return *tweens_; }

  // When set, every panel tween and value tween finishes in the frame it starts (tests and
  // tools that do not want to wait for animations).
  bool instantAnimations = false;

  // Root canvases by drawing order (lowest first), then creation order.
  std::vector<Canvas*> RootCanvases() const;
  // Every visible graphic in drawing order: canvases from the back, and inside a canvas its
  // hierarchy depth first (later siblings over earlier ones).
  std::vector<Graphic*> DrawOrder() const;

  // Rebuilds the layout of every root canvas (also run in every frame where a layout may have
  // changed).
  void RebuildAllLayouts();

  // Called by the components.
  void Register(Canvas* c);
  void Unregister(Canvas* c);
  void Register(ScrollRect* s);
  void Unregister(ScrollRect* s);

 private:
  void PreFrame();
  // Presses the back-key button of the dialog on top (see Button::backKey).
  void PressBackKey();
  void LateFrame();
  // What every layout depends on, as one number that moves on when any of it may have changed.
  uint64_t LayoutInputs() const;
  void Draw(RenderBackend& backend);
  World& world_;
  Vector2 screenSize_{1280, 720};
  bool screenSizeSet_ = false;
  std::unique_ptr<EventSystem> events_;
  std::unique_ptr<TweenRunner> tweens_;
  std::vector<Canvas*> canvases_;
  std::vector<ScrollRect*> scrollRects_;
  std::vector<int> hooks_;
  int drawPass_ = 0;
  class Render* render_ = nullptr;
  uint64_t laidOutFrom_ = 0;    // LayoutInputs after the last rebuild
  bool layoutSettled_ = false;  // the last rebuild changed nothing
};

}  // namespace engine
