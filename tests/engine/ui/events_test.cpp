/*
 * Checks how pointer input reaches UI objects: which graphic is hit, who gets the click, when a
 * drag starts and how a scroll view reacts. Tests feed presses, moves and releases in screen
 * pixels, then run a frame, and compare click counters, a probe's log or the content's position.
 * Feeding alone is not enough: the results are read after a Frame, and several moves fed before
 * one frame count as one. The screen is 800 x 600 with its centre at (400, 300), and y grows
 * upwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"

using namespace engine;

namespace {

// Records the drag and scroll notifications it receives.
struct DragProbe : Component, IBeginDragHandler, IDragHandler, IEndDragHandler, IScrollHandler {
  std::vector<std::string> log;
  std::vector<Vector2> deltas;
  Vector2 lastScroll;
  void OnBeginDrag(PointerEventData&) override { log.push_back("begin"); }
  void OnDrag(PointerEventData& e) override {
    log.push_back("drag");
    deltas.push_back(e.delta);
  }
  void OnEndDrag(PointerEventData&) override { log.push_back("end"); }
  void OnScroll(PointerEventData& e) override {
    log.push_back("scroll");
    lastScroll = e.scrollDelta;
  }
};

class EventsTest : public engine::testing::UiFixture {
 protected:
  // The listener keeps the raw clicks pointer, so the counter must live as long as the button can
  // be clicked.
  Button* MakeButton(RectTransform* parent, Vector2 size, Vector2 pos, int* clicks) {
    Image* img = Panel(parent, size, {0.5f, 0.5f}, {0.5f, 0.5f}, pos);
    auto* b = img->gameObject()->AddComponent<Button>();
    b->onClick.AddListener([clicks] { ++*clicks; });
    return b;
  }
};

TEST_F(EventsTest, ClickGoesToTheTopmostGraphicAndNeedsReleaseOverIt) {
  int back = 0, front = 0;
  // Covers x 200 to 600 and y 100 to 500; the small button made after it covers 350 to 450 and 250
  // to 350 and lies on top.
  MakeButton(root, {400, 400}, {}, &back);
  Button* top = MakeButton(root, {100, 100}, {}, &front);
  Tap({400, 300});
  EXPECT_EQ(front, 1);
  EXPECT_EQ(back, 0);
  Tap({250, 300});  // only the big button is there
  EXPECT_EQ(back, 1);
  // Released elsewhere: no click.
  Press({400, 300});
  // Still over the big button, which ends at x 600, yet that one gets no click either: press and
  // release must meet on the same button.
  Release({590, 300});
  Frame();
  EXPECT_EQ(front, 1);
  EXPECT_EQ(back, 1);
  // A raycast-transparent graphic lets the touch through; a child with no handler passes
  // the click up to its parent button.
  top->GetComponent<Image>()->raycastTarget = false;
  Tap({400, 300});
  EXPECT_EQ(back, 2);
  top->GetComponent<Image>()->raycastTarget = true;
  // Now the topmost graphic at the centre, but without a click handler of its own.
  Panel(top->GetComponent<RectTransform>(), {20, 20});
  Tap({400, 300});
  EXPECT_EQ(front, 2);

  // Drawing order across canvases: a root canvas sorted behind never gets the touch; a
  // nested canvas that overrides its order lifts its subtree above later siblings.
  auto* behind = world.CreateObject("Behind")->AddComponent<Canvas>();
  behind->sortingOrder = -1;
  int hidden = 0;
  MakeButton(behind->rectTransform(), {100, 100}, {}, &hidden);
  RectTransform* early = Box(root, {60, 60});
  // Moved before the two buttons, so it draws under them until its canvas overrides the sorting.
  early->gameObject()->transform()->SetAsFirstSibling();
  auto* lifted = early->gameObject()->AddComponent<Canvas>();
  int raised = 0;
  MakeButton(early, {60, 60}, {}, &raised);
  Tap({400, 300});
  EXPECT_EQ(raised, 0) << "first in the hierarchy draws first";
  // The count is up from 2, so the tap went to the small button through its child panel.
  EXPECT_EQ(front, 3);
  lifted->overrideSorting = true;
  // Above the root canvas, so the subtree is hit first although it is still the first sibling.
  lifted->sortingOrder = 5;
  Tap({400, 300});
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(hidden, 0);
}

TEST_F(EventsTest, CanvasGroupsBlockTouchesAndInteraction) {
  int back = 0, front = 0;
  MakeButton(root, {400, 400}, {}, &back);
  Button* top = MakeButton(root, {100, 100}, {}, &front);
  RectTransform* holder = top->GetComponent<RectTransform>();
  auto* group = holder->gameObject()->AddComponent<CanvasGroup>();

  group->interactable = false;
  Tap({400, 300});
  EXPECT_EQ(front, 0);
  EXPECT_EQ(back, 0) << "a non-interactable button still catches the touch";
  EXPECT_EQ(top->state(), Selectable::State::Disabled);
  // Pressing from code is refused in the same way as a touch.
  top->Press();
  EXPECT_EQ(front, 0);

  group->interactable = true;
  group->blocksRaycasts = false;
  Tap({400, 300});
  EXPECT_EQ(front, 0);
  EXPECT_EQ(back, 1) << "touches pass through a group that does not block them";

  // A child group cannot undo its parent's settings unless it ignores them.
  group->blocksRaycasts = true;
  group->interactable = false;
  // Centred in the small button, so taps at the screen centre reach this inner button first.
  RectTransform* inner = Box(holder, {50, 50});
  inner->gameObject()->AddComponent<Image>();
  int innerClicks = 0;
  inner->gameObject()->AddComponent<Button>()->onClick.AddListener([&] { ++innerClicks; });
  auto* innerGroup = inner->gameObject()->AddComponent<CanvasGroup>();
  Tap({400, 300});
  EXPECT_EQ(innerClicks, 0);
  innerGroup->ignoreParentGroups = true;
  Tap({400, 300});
  EXPECT_EQ(innerClicks, 1);
  group->alpha = 0.5f;
  // Inheritance is switched back on, so both alphas multiply: 0.5 x 0.5 = 0.25.
  innerGroup->ignoreParentGroups = false;
  innerGroup->alpha = 0.5f;
  EXPECT_FLOAT_EQ(inner->GetComponent<Image>()->EffectiveColor().a, 0.25f);
}

TEST_F(EventsTest, DragsBeginPastTheThresholdAndAreMergedPerFrame) {
  Image* area = Panel(root, {400, 400});
  auto* probe = area->gameObject()->AddComponent<DragProbe>();
  Press({400, 300});
  Move({405, 300});  // under the 10-pixel threshold
  Frame();
  EXPECT_TRUE(probe->log.empty());
  // These three moves fall into one frame and give one begin and one drag. The delta is measured
  // from the press at (400, 300), not from the earlier move to 405, so the 5 pixels below the
  // threshold are not lost.
  Move({415, 300});
  Move({420, 304});
  Move({430, 310});
  Frame();
  ASSERT_EQ(probe->log, (std::vector<std::string>{"begin", "drag"}));
  EXPECT_EQ(probe->deltas.back(), Vector2(30, 10)) << "one merged drag from the press point";
  Move({431, 310});
  Move({440, 320});
  Frame();
  Frame();  // no movement: no notification
  EXPECT_EQ(probe->deltas.size(), 2u);
  // From (430, 310), where the last drag ended, to (440, 320).
  EXPECT_EQ(probe->deltas.back(), Vector2(10, 10));
  Release({440, 320});
  Frame();
  EXPECT_EQ(probe->log.back(), "end");

  Wheel({400, 300}, {0.5f, -1});
  Frame();
  EXPECT_EQ(probe->log.back(), "scroll");
  EXPECT_EQ(probe->lastScroll, Vector2(0.5f, -1));
}

// A scroll view 200 high over a content column of ten 60-high rows, each a button.
class ScrollTest : public EventsTest {
 protected:
  void SetUp() override {
    // Centred on the screen, so the view covers x 250 to 550 and y 200 to 400.
    view = Panel(root, {300, 200})->rectTransform();
    scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    view->gameObject()->AddComponent<Mask>();
    content = Box(view, {0, 600}, {0, 1}, {0, 1});
    // Widens the anchors to the whole top edge; with a size delta of 0 the content is as wide as
    // the view and hangs 600 down from its top.
    content->SetAnchorMax({1, 1});
    auto* column = content->gameObject()->AddComponent<VerticalLayoutGroup>();
    column->childForceExpandHeight = false;
    for (int i = 0; i < 10; ++i) {
      auto* row = Panel(content, {0, 0});
      row->gameObject()->AddComponent<LayoutElement>()->preferredHeightValue = 60;
      row->gameObject()->AddComponent<Button>()->onClick.AddListener(
          [this, i] { clicked.push_back(i); });
    }
    scroll->content = content;
    // Lays the rows out before a test taps them: row i then spans 400 - 60i down to 340 - 60i on
    // screen.
    Frame();
  }
  // Drags vertically by dy pixels in steps of one frame each.
  void Drag(Vector2 from, float dy, int steps) {
    Press(from);
    Frame();
    // The move is split evenly, e.g. 50 pixels in 5 steps are 10 per frame, which also sets the
    // speed that inertia carries on with.
    for (int s = 1; s <= steps; ++s) {
      Move({from.x, from.y + dy * s / steps});
      Frame();
    }
    // Only fed, not yet handled: the caller runs the next Frame, and can read the content's
    // position before the release takes effect.
    Release({from.x, from.y + dy});
  }
  RectTransform* view = nullptr;
  RectTransform* content = nullptr;
  ScrollRect* scroll = nullptr;
  std::vector<int> clicked;
};

TEST_F(ScrollTest, ADragStartedOnARowButtonMovesTheViewAndCancelsTheClick) {
  Tap({400, 370});  // the first row: 400..340 on screen
  EXPECT_EQ(clicked, std::vector<int>{0});
  clicked.clear();
  Drag({400, 370}, 50, 5);
  Frame();
  EXPECT_TRUE(clicked.empty());
  EXPECT_GT(content->anchoredPosition().y, 40);
  // Rows scrolled out of the view are clipped: a tap above the view hits nothing.
  scroll->StopMovement();
  // With the content about 50 higher, the first row spans roughly 390 to 450 and would lie under
  // this point if the mask did not clip it at 400.
  Tap({400, 410});
  EXPECT_TRUE(clicked.empty());
}

TEST_F(ScrollTest, ElasticPullBeyondTheTopSettlesBack) {
  std::vector<Vector2> changes;
  scroll->onValueChanged.AddListener([&](Vector2 p) { changes.push_back(p); });
  Drag({400, 300}, -120, 4);  // pull the content down past its top
  // Read before the release is handled, so it shows the full pull and not a position already
  // springing back. Negative means the content's top is below the view's top.
  float pulled = content->anchoredPosition().y;
  EXPECT_LT(pulled, 0);
  EXPECT_GT(pulled, -120) << "the rubber band gives less than the finger moved";
  // Three seconds at 60 frames per second.
  for (int i = 0; i < 180; ++i) Frame();
  EXPECT_NEAR(content->anchoredPosition().y, 0, 0.01);
  EXPECT_EQ(scroll->velocity(), Vector2());
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-3);
  // A view creeping ever closer to its rest position would keep adding entries after this.
  size_t settled = changes.size();
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_EQ(changes.size(), settled) << "a settled view raises no more changes";
}

TEST_F(ScrollTest, TheBarShowsWhichPartIsInViewOnlyWhenThereIsMore) {
  // A strip 6 wide along the right edge; raising the upper anchor below stretches it over the
  // view's height.
  RectTransform* track = Box(view, {6, 0}, {1, 0}, {1, 0.5f});
  track->SetAnchorMax({1, 1});
  // Has no size of its own, so its anchors alone give its place and length, and these are what the
  // test reads.
  RectTransform* handle = Box(track, {0, 0}, {0, 0}, {0.5f, 0.5f});
  scroll->verticalBar = {track, handle};
  scroll->movementType = ScrollRect::MovementType::Clamped;
  Frame();
  ASSERT_TRUE(track->gameObject()->activeSelf());
  // 200 of 600 in view, at the top.
  EXPECT_NEAR(handle->anchorMax().y - handle->anchorMin().y, 1.f / 3, 1e-3);
  EXPECT_NEAR(handle->anchorMax().y, 1, 1e-3);
  // 0 is the bottom end and 1 the top, so the handle's lower edge must reach the track's.
  scroll->SetVerticalNormalizedPosition(0);
  Frame();
  EXPECT_NEAR(handle->anchorMin().y, 0, 1e-3);
  content->SetSizeDelta({0, 150});  // shorter than the view: no bar
  Frame();
  EXPECT_FALSE(track->gameObject()->activeSelf());
}

TEST_F(ScrollTest, InertiaCarriesAFlickAndClampedBoundsHold) {
  Drag({400, 250}, 100, 5);
  Frame();
  float atRelease = content->anchoredPosition().y;
  // Positive y means the content moves up, the way the finger went.
  EXPECT_GT(scroll->velocity().y, 100);
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_GT(content->anchoredPosition().y, atRelease);
  // Ten seconds later the speed must be exactly zero, not just small.
  for (int i = 0; i < 600; ++i) Frame();
  EXPECT_EQ(scroll->velocity(), Vector2());

  scroll->movementType = ScrollRect::MovementType::Clamped;
  scroll->SetVerticalNormalizedPosition(0);
  // The furthest scroll is content minus view: 600 - 200 = 400.
  EXPECT_NEAR(content->anchoredPosition().y, 400, 0.01);
  // Would carry the content to about 550 if it were not clamped.
  Drag({400, 250}, 150, 3);
  Frame();
  EXPECT_NEAR(content->anchoredPosition().y, 400, 0.01);
  // The wheel scrolls by its sensitivity; wheel up shows what lies above.
  Wheel({400, 300}, {0, 2});
  Frame();
  EXPECT_NEAR(content->anchoredPosition().y, 400 - 2 * scroll->scrollSensitivity, 0.01);
  // The wheel moved the content back from the bottom end, so its distance from there over the 400
  // range is the normalised position.
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 2 * scroll->scrollSensitivity / 400, 1e-4);
}

}  // namespace
