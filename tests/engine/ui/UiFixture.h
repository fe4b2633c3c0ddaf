#pragma once
// A headless world with a root canvas of 800 × 600 pixels (scale 1) and helpers to build
// and poke UI objects.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiService.h"

namespace engine::testing {

class UiFixture : public ::testing::Test {
 protected:
  UiFixture() {
    ui.SetScreenSize({800, 600});
    canvas = world.CreateObject("Canvas")->AddComponent<Canvas>();
    root = canvas->rectTransform();
  }

  // A child rectangle with fixed anchors, pivot, size and position.
  RectTransform* Box(RectTransform* parent, Vector2 size, Vector2 anchor = {0.5f, 0.5f},
                     Vector2 pivot = {0.5f, 0.5f}, Vector2 pos = {}) {
    RectTransform* r = CreateUiObject("Box", parent);
    r->SetAnchors(anchor, anchor);
    r->SetPivot(pivot);
    r->SetSizeDelta(size);
    r->SetAnchoredPosition(pos);
    return r;
  }
  // A box that touches hit (an image).
  Image* Panel(RectTransform* parent, Vector2 size, Vector2 anchor = {0.5f, 0.5f},
               Vector2 pivot = {0.5f, 0.5f}, Vector2 pos = {}) {
    return Box(parent, size, anchor, pivot, pos)->gameObject()->AddComponent<Image>();
  }

  // A child's rectangle measured from its parent's upper-left corner: x from the left edge,
  // y from the top edge (the way layout groups place children).
  static Rect InParent(RectTransform* child) {
    Rect p = child->parentRect()->screenRect();
    Rect c = child->screenRect();
    return {c.x - p.x, p.yMax() - c.yMax(), c.width, c.height};
  }

  void Press(Vector2 at, int id = 0) { Feed(PointerInput::Kind::Down, at, id); }
  void Move(Vector2 to, int id = 0) { Feed(PointerInput::Kind::Move, to, id); }
  void Release(Vector2 at, int id = 0) { Feed(PointerInput::Kind::Up, at, id); }
  void Wheel(Vector2 at, Vector2 delta) {
    PointerInput in;
    in.kind = PointerInput::Kind::Wheel;
    in.position = at;
    in.scrollDelta = delta;
    ui.events().Feed(in);
  }
  void Feed(PointerInput::Kind kind, Vector2 at, int id) {
    PointerInput in;
    in.kind = kind;
    in.position = at;
    in.pointerId = id;
    ui.events().Feed(in);
  }
  // A tap: press and release in one frame.
  void Tap(Vector2 at) {
    Press(at);
    Release(at);
    Frame();
  }
  void Frame(float dt = 1.f / 60) { world.Step(dt); }

  World world;
  UiService& ui = world.Service<UiService>();
  Canvas* canvas = nullptr;
  RectTransform* root = nullptr;
};

inline void ExpectRect(const Rect& expected, const Rect& actual, float tolerance = 0.01f) {
  EXPECT_NEAR(expected.x, actual.x, tolerance);
  EXPECT_NEAR(expected.y, actual.y, tolerance);
  EXPECT_NEAR(expected.width, actual.width, tolerance);
  EXPECT_NEAR(expected.height, actual.height, tolerance);
}

}  // namespace engine::testing
