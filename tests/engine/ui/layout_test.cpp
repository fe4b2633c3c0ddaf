#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "UiFixture.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

using namespace engine;
using engine::testing::ExpectRect;

namespace {

class LayoutTest : public engine::testing::UiFixture {
 protected:
  LayoutElement* Sized(RectTransform* parent, float minW, float prefW, float minH, float prefH) {
    RectTransform* r = CreateUiObject("Item", parent);
    auto* le = r->gameObject()->AddComponent<LayoutElement>();
    le->minWidthValue = minW;
    le->preferredWidthValue = prefW;
    le->minHeightValue = minH;
    le->preferredHeightValue = prefH;
    return le;
  }
  static RectTransform* RectOf(Component* c) { return c->GetComponent<RectTransform>(); }
};

TEST_F(LayoutTest, AnchorsAndPivotsAtTheCorners) {
  struct Case {
    Vector2 anchorMin, anchorMax, pivot, sizeDelta, pos;
    Rect screen;
  } cases[] = {
      {{0, 0}, {0, 0}, {0, 0}, {100, 50}, {10, 20}, {10, 20, 100, 50}},
      {{1, 1}, {1, 1}, {1, 1}, {100, 50}, {-10, -20}, {690, 530, 100, 50}},
      {{1, 0}, {1, 0}, {1, 0}, {100, 50}, {0, 0}, {700, 0, 100, 50}},
      {{0, 1}, {0, 1}, {0, 1}, {100, 50}, {0, 0}, {0, 550, 100, 50}},
      // Pivot in the middle on a corner anchor: the box straddles the corner.
      {{1, 1}, {1, 1}, {0.5f, 0.5f}, {100, 50}, {0, 0}, {750, 575, 100, 50}},
      // Stretched on both axes with a margin of 10 and 20.
      {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -40}, {0, 0}, {10, 20, 780, 560}},
      // Stretched across the top edge, 40 high.
      {{0, 1}, {1, 1}, {0.5f, 1}, {0, 40}, {0, 0}, {0, 560, 800, 40}},
  };
  for (const Case& c : cases) {
    RectTransform* r = CreateUiObject("Box", root);
    r->SetAnchors(c.anchorMin, c.anchorMax);
    r->SetPivot(c.pivot);
    r->SetSizeDelta(c.sizeDelta);
    r->SetAnchoredPosition(c.pos);
    SCOPED_TRACE(::testing::Message() << "pivot " << c.pivot.x << "," << c.pivot.y);
    ExpectRect(c.screen, r->screenRect());
  }
}

TEST_F(LayoutTest, NestedRectsFollowTheirParentAndScale) {
  RectTransform* parent = Box(root, {200, 100}, {0, 0}, {0, 0}, {100, 100});
  RectTransform* child = Box(parent, {20, 10}, {1, 1}, {1, 1});
  ExpectRect({280, 190, 20, 10}, child->screenRect());
  parent->SetLocalScale({2, 2});
  // The parent grows around its pivot (lower left); the child keeps its place in it.
  ExpectRect({100, 100, 400, 200}, parent->screenRect());
  ExpectRect({460, 280, 40, 20}, child->screenRect());
  EXPECT_NEAR(child->ScreenToLocal({460, 280}).x, -20, 1e-3);
  EXPECT_NEAR(child->ScreenToLocal({460, 280}).y, -10, 1e-3);
  EXPECT_EQ(child->canvas(), canvas);
  EXPECT_EQ(child->rootCanvas(), canvas);
}

TEST_F(LayoutTest, RootCanvasScalesToTheReferenceResolution) {
  canvas->scaleMode = Canvas::ScaleMode::ScaleWithScreenSize;
  canvas->referenceResolution = {800, 600};
  struct Case {
    Vector2 screen;
    float match;
    float scale;
    float rootHeight;
  } cases[] = {
      {{1600, 1200}, 0, 2, 600},
      {{1280, 720}, 1, 1.2f, 600},
      {{1280, 720}, 0, 1.6f, 450},
      {{1280, 720}, 0.5f, std::sqrt(1.6f * 1.2f), 720 / std::sqrt(1.6f * 1.2f)},
  };
  for (const Case& c : cases) {
    ui.SetScreenSize(c.screen);
    canvas->matchWidthOrHeight = c.match;
    EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4);
    EXPECT_NEAR(canvas->rootHeight(), c.rootHeight, 1e-2);
  }
  // A box anchored at the upper right keeps its canvas size and is scaled onto the screen.
  ui.SetScreenSize({1600, 1200});
  canvas->matchWidthOrHeight = 0;
  RectTransform* r = Box(root, {100, 50}, {1, 1}, {1, 1});
  ExpectRect({1400, 1100, 200, 100}, r->screenRect());
}

// Reads are cached: every change that moves a rectangle must reach the reads of everything
// below it. A tree read before a change reads as a twin built with the change from the start.
TEST_F(LayoutTest, CachedRectsFollowEveryChangeAboveThem) {
  struct Tree {
    Canvas* canvas;
    RectTransform *outer, *mid, *leaf, *other;
  };
  auto build = [&](const std::function<void(Tree&)>& change) {
    Tree t;
    t.canvas = world.CreateObject("Canvas")->AddComponent<Canvas>();
    t.canvas->scaleMode = Canvas::ScaleMode::ScaleWithScreenSize;
    t.canvas->referenceResolution = {400, 300};
    t.outer = Box(t.canvas->rectTransform(), {300, 200}, {0.25f, 0.5f}, {0.5f, 0.5f}, {10, -5});
    t.mid = Box(t.outer, {100, 80}, {0, 0}, {0, 0}, {20, 20});
    t.leaf = Box(t.mid, {30, 20}, {1, 1}, {1, 1}, {-4, -6});
    t.other = Box(t.canvas->rectTransform(), {120, 90}, {0.75f, 0.25f});
    if (change) change(t);
    return t;
  };
  struct Case {
    const char* what;
    std::function<void(Tree&)> change;
  };
  const Case cases[] = {
      {"anchors",
       [](Tree& t) {
         t.outer->SetAnchors({0.1f, 0.1f}, {0.6f, 0.9f});
       }},
      {"pivot",
       [](Tree& t) {
         t.mid->SetPivot({1, 0.5f});
       }},
      {"size",
       [](Tree& t) {
         t.outer->SetSizeDelta({250, 150});
       }},
      {"position",
       [](Tree& t) {
         t.mid->SetAnchoredPosition({5, 40});
       }},
      {"inset and size", [](Tree& t) { t.mid->SetInsetAndSize(0, 12, 60); }},
      {"size along the anchors", [](Tree& t) { t.mid->SetSizeWithCurrentAnchors(1, 120); }},
      {"local position",
       [](Tree& t) {
         t.mid->SetLocalPosition({-30, 10});
       }},
      {"scale",
       [](Tree& t) {
         t.mid->SetLocalScale({1.5f, 1.5f});
       }},
      {"scale of the transform",
       [](Tree& t) {
         t.outer->transform()->SetLocalScale({2, .5f, 1});
       }},
      {"parent", [](Tree& t) { t.mid->transform()->SetParent(t.other->transform(), false); }},
      {"reference resolution",
       [](Tree& t) {
         t.canvas->referenceResolution = {800, 400};
       }},
      {"match", [](Tree& t) { t.canvas->matchWidthOrHeight = 1; }},
      {"scale mode", [](Tree& t) { t.canvas->scaleMode = Canvas::ScaleMode::ConstantPixelSize; }},
      {"screen size",
       [this](Tree&) {
         ui.SetScreenSize({1000, 500});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ui.SetScreenSize({800, 450});  // wider than the reference: the match counts
    Tree cached = build(nullptr);
    const Rect before = cached.leaf->screenRect();
    c.change(cached);
    const Rect leaf = cached.leaf->screenRect(), mid = cached.mid->screenRect();
    Tree twin = build(c.change);  // (new elements make every cached read stale: read first)
    const Rect expected = twin.leaf->screenRect();
    EXPECT_FALSE(before == expected);  // the change does move the leaf
    ExpectRect(expected, leaf, 1e-3f);
    ExpectRect(twin.mid->screenRect(), mid, 1e-3f);
    world.DestroyImmediate(cached.canvas->gameObject());
    world.DestroyImmediate(twin.canvas->gameObject());
  }

  // Outside a canvas an element sits where its object's transform puts it.
  RectTransform* loose = CreateUiObject("Loose", nullptr);
  RectTransform* inLoose = Box(loose, {10, 10});
  EXPECT_NEAR(inLoose->LocalToScreen({}).x, 0, 1e-4);
  loose->transform()->SetLocalPosition({7, 3, 0});
  EXPECT_NEAR(inLoose->LocalToScreen({}).x, 7, 1e-4);
}

TEST_F(LayoutTest, VerticalGroupAgainstHandComputedRects) {
  RectTransform* group = Box(root, {200, 300});
  auto* v = group->gameObject()->AddComponent<VerticalLayoutGroup>();
  v->padding = {10, 10, 5, 5};
  v->spacing = 4;
  v->childForceExpandHeight = false;
  auto* a = Sized(group, -1, -1, -1, 40);
  auto* b = Sized(group, -1, -1, -1, 60);
  auto* c = Sized(group, -1, -1, 20, -1);
  LayoutRebuilder::ForceRebuildLayoutImmediate(group);
  ExpectRect({10, 5, 180, 40}, InParent(RectOf(a)));
  ExpectRect({10, 49, 180, 60}, InParent(RectOf(b)));
  ExpectRect({10, 113, 180, 20}, InParent(RectOf(c)));
  EXPECT_FLOAT_EQ(v->preferredHeight(), 138);
  EXPECT_FLOAT_EQ(v->minHeight(), 10 + 20 + 8);

  // Centred content starts half the free space lower; a hidden child takes no room.
  v->childAlignment = TextAnchor::MiddleCenter;
  b->gameObject()->SetActive(false);
  LayoutRebuilder::ForceRebuildLayoutImmediate(group);
  float free = 300 - (10 + 40 + 4 + 20);
  ExpectRect({10, 5 + free / 2, 180, 40}, InParent(RectOf(a)));
  ExpectRect({10, 5 + free / 2 + 44, 180, 20}, InParent(RectOf(c)));

  // Children that keep their own size are aligned inside their cell.
  v->childControlWidth = false;
  v->childForceExpandWidth = false;
  RectOf(a)->SetSizeDelta({50, 40});
  LayoutRebuilder::ForceRebuildLayoutImmediate(group);
  EXPECT_NEAR(InParent(RectOf(a)).x, 75, 1e-3);
  EXPECT_NEAR(InParent(RectOf(a)).width, 50, 1e-3);
}

TEST_F(LayoutTest, HorizontalGroupSharesSpaceByMinPreferredAndFlexible) {
  RectTransform* group = Box(root, {300, 100});
  auto* h = group->gameObject()->AddComponent<HorizontalLayoutGroup>();
  h->spacing = 10;
  auto* a = Sized(group, 50, 80, -1, -1);
  auto* b = Sized(group, -1, 40, -1, -1);
  struct Case {
    float width;
    Rect a, b;
  } cases[] = {
      // Room to spare: preferred sizes, plus the surplus shared by the flexible weights.
      {300, {0, 0, 165, 100}, {175, 0, 125, 100}},
      // Between the minimum and preferred totals: sizes halfway from min to preferred.
      {95, {0, 0, 65, 100}, {75, 0, 20, 100}},
      // Below the minimum: minimum sizes, overflowing.
      {40, {0, 0, 50, 100}, {60, 0, 0, 100}},
  };
  for (const Case& c : cases) {
    group->SetSizeDelta({c.width, 100});
    LayoutRebuilder::ForceRebuildLayoutImmediate(group);
    SCOPED_TRACE(c.width);
    ExpectRect(c.a, InParent(RectOf(a)));
    ExpectRect(c.b, InParent(RectOf(b)));
  }
  // Without force-expand and no flexible sizes the row is aligned as a block.
  h->childForceExpandWidth = false;
  h->childAlignment = TextAnchor::UpperRight;
  group->SetSizeDelta({300, 100});
  LayoutRebuilder::ForceRebuildLayoutImmediate(group);
  ExpectRect({170, 0, 80, 100}, InParent(RectOf(a)));
  ExpectRect({260, 0, 40, 100}, InParent(RectOf(b)));
}

TEST_F(LayoutTest, GridFillsRowsWithAFixedColumnCount) {
  RectTransform* grid = Box(root, {250, 200});
  auto* g = grid->gameObject()->AddComponent<GridLayoutGroup>();
  g->cellSize = {60, 40};
  g->spacing = {5, 5};
  g->padding = {10, 0, 10, 0};
  g->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  g->constraintCount = 3;
  std::vector<RectTransform*> cells;
  for (int i = 0; i < 7; ++i) cells.push_back(Box(grid, {1, 1}));
  auto* fit = grid->gameObject()->AddComponent<ContentSizeFitter>();
  fit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  LayoutRebuilder::ForceRebuildLayoutImmediate(grid);
  EXPECT_FLOAT_EQ(g->preferredWidth(), 10 + 3 * 65 - 5);
  EXPECT_NEAR(grid->size().y, 10 + 3 * 45 - 5, 1e-3);
  ExpectRect({10, 10, 60, 40}, InParent(cells[0]));
  ExpectRect({140, 10, 60, 40}, InParent(cells[2]));
  ExpectRect({75, 55, 60, 40}, InParent(cells[4]));
  ExpectRect({10, 100, 60, 40}, InParent(cells[6]));

  // Flexible: as many columns as fit the width (3 of 65 in 250 - 10), centred.
  g->constraint = GridLayoutGroup::Constraint::Flexible;
  g->childAlignment = TextAnchor::UpperCenter;
  g->padding = {};
  grid->SetSizeDelta({250, 200});
  fit->verticalFit = ContentSizeFitter::FitMode::Unconstrained;
  LayoutRebuilder::ForceRebuildLayoutImmediate(grid);
  float start = (250 - (3 * 60 + 2 * 5)) / 2.f;
  ExpectRect({start, 0, 60, 40}, InParent(cells[0]));
  ExpectRect({start + 65, 45, 60, 40}, InParent(cells[4]));
  ExpectRect({start, 90, 60, 40}, InParent(cells[6]));
}

TEST_F(LayoutTest, SizesCombineByPriorityAndPreferredIsNeverBelowMin) {
  RectTransform* item = Box(root, {10, 10});
  auto* group = item->gameObject()->AddComponent<VerticalLayoutGroup>();
  Sized(item, -1, -1, -1, 70);
  LayoutRebuilder::ForceRebuildLayoutImmediate(item);
  EXPECT_FLOAT_EQ(group->preferredHeight(), 70);
  EXPECT_FLOAT_EQ(layout::PreferredSize(item, 1), 70);
  // A layout element on the object overrides the group for the sizes it sets, not others.
  auto* le = item->gameObject()->AddComponent<LayoutElement>();
  le->preferredHeightValue = 30;
  le->minHeightValue = 45;
  EXPECT_FLOAT_EQ(layout::MinSize(item, 1), 45);
  EXPECT_FLOAT_EQ(layout::PreferredSize(item, 1), 45);
  le->minHeightValue = -1;
  EXPECT_FLOAT_EQ(layout::PreferredSize(item, 1), 30);
  le->preferredHeightValue = -1;
  EXPECT_FLOAT_EQ(layout::PreferredSize(item, 1), 70);
  // A disabled layout element has no say; an ignoring child is left out of its group.
  le->preferredHeightValue = 5;
  le->SetEnabled(false);
  EXPECT_FLOAT_EQ(layout::PreferredSize(item, 1), 70);
  auto* ignored = Sized(item, -1, -1, -1, 500);
  ignored->ignoreLayout = true;
  LayoutRebuilder::ForceRebuildLayoutImmediate(item);
  EXPECT_FLOAT_EQ(group->preferredHeight(), 70);
}

TEST_F(LayoutTest, NestedGroupsAndFittersRebuildEachFrameOrAtOnce) {
  // A fitted column of two rows, each row a fitted horizontal group of fixed-size items.
  RectTransform* column = Box(root, {0, 0}, {0, 1}, {0, 1});
  auto* v = column->gameObject()->AddComponent<VerticalLayoutGroup>();
  v->spacing = 2;
  v->childForceExpandHeight = false;
  v->childForceExpandWidth = false;
  auto* fit = column->gameObject()->AddComponent<ContentSizeFitter>();
  fit->horizontalFit = fit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  for (int row = 0; row < 2; ++row) {
    RectTransform* r = CreateUiObject("Row", column);
    auto* h = r->gameObject()->AddComponent<HorizontalLayoutGroup>();
    h->spacing = 3;
    for (int i = 0; i < 2 + row; ++i) Sized(r, -1, 20, -1, 15 + 5 * row);
  }
  // Nothing is laid out before a rebuild.
  EXPECT_FLOAT_EQ(column->size().y, 0);
  Frame();
  EXPECT_NEAR(column->size().x, 3 * 20 + 2 * 3, 1e-3);
  EXPECT_NEAR(column->size().y, 15 + 2 + 20, 1e-3);

  // Added content shows after the next frame, or at once with an immediate rebuild.
  RectTransform* row = CreateUiObject("Row", column);
  row->gameObject()->AddComponent<HorizontalLayoutGroup>();
  Sized(row, -1, 100, -1, 10);
  LayoutRebuilder::ForceRebuildLayoutImmediate(column);
  EXPECT_NEAR(column->size().x, 100, 1e-3);
  EXPECT_NEAR(column->size().y, 15 + 2 + 20 + 2 + 10, 1e-3);
  ExpectRect({0, 39, 100, 10}, InParent(row));
}

// The frame's rebuild runs only when something a layout depends on may have changed, whoever
// changed it and however: a public setting, a text, a child turned off, a size.
TEST_F(LayoutTest, LayoutsRebuildWhenTheirInputsChangeAndOnlyThen) {
  static int rebuilds = 0;
  rebuilds = 0;
  struct Counting : Component, ILayoutController {
    void SetLayoutHorizontal() override { ++rebuilds; }
    void SetLayoutVertical() override {}
  };
  RectTransform* group = Box(root, {200, 300});
  auto* v = group->gameObject()->AddComponent<VerticalLayoutGroup>();
  v->childForceExpandHeight = false;
  group->gameObject()->AddComponent<Counting>();
  LayoutElement* a = Sized(group, -1, -1, -1, 40);
  LayoutElement* b = Sized(group, -1, -1, -1, 60);
  Text* label = CreateUiObject("Label", group)->gameObject()->AddComponent<Text>();
  label->SetText("Kael");
  auto settled = [&] {
    for (int i = 0; i < 3; ++i) Frame();
    const int before = rebuilds;
    for (int i = 0; i < 5; ++i) Frame();
    return rebuilds == before;
  };
  EXPECT_TRUE(settled());
  EXPECT_NEAR(InParent(RectOf(b)).y, 40, 1e-3);

  struct Change {
    const char* what;
    std::function<void()> apply;
  } changes[] = {
      {"a public setting", [&] { a->preferredHeightValue = 50; }},
      {"the group's spacing", [&] { v->spacing = 5; }},
      {"a text", [&] { label->SetText("Kael Nova, of the north"); }},
      {"a child turned off", [&] { a->gameObject()->SetActive(false); }},
      {"a size",
       [&] {
         group->SetSizeDelta({250, 300});
       }},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    const int before = rebuilds;
    c.apply();
    Frame();
    EXPECT_GT(rebuilds, before);
    EXPECT_TRUE(settled());
  }
  EXPECT_NEAR(InParent(RectOf(b)).y, 0, 1e-3);  // a is off
  EXPECT_NEAR(InParent(RectOf(b)).width, 250, 1e-3);
  a->gameObject()->SetActive(true);
  Frame();
  EXPECT_NEAR(InParent(RectOf(b)).y, 55, 1e-3);
}

}  // namespace
