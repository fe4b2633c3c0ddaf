/*
 * Exercises a list that scrolls a fixed set of boxes over any number of elements, moving a box
 * that leaves at one end to the other and giving it new content. Make builds a list, a test moves
 * it by call, drag or wheel, and Frames lets the slide run out before anything is read. Shown and
 * Units then tell which element each box holds and how far it is from the centre. Slides are
 * counted in frames, so the tests can check their exact length.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "UiTestFixture.h"
#include "engine/core/GameObject.h"
#include "ui/CircularList.h"
#include "ui/UiBuild.h"

namespace {

// A box that only remembers what it was told to show. -1 means it has not been given an element,
// as the elements used here are never negative.
class IntBox : public ListBox<int> {
 public:
  int shown = -1;
  float alpha = 1;
  void SetAlpha(float a) override { alpha = a; }
  void UpdateDisplayContent(const int& c) override { shown = c; }
};

class IntCtrl : public ListPositionCtrl<int> {
 public:
  std::vector<int> selected;
  void OnSelect(int index) override { selected.push_back(index); }
};

class CircularListTest : public UiTest {
 protected:
  // Type and direction are set before Initialize, which lays the boxes out by them. The boxes are
  // only created under the list's rect and never handed over, so they must exist by then too. The
  // elements are 0, 1, 2 and so on, so content and index are the same number.
  IntCtrl* Make(int boxes, int elements, ListType type, Direction dir) {
    engine::RectTransform* r = uibuild::Rect("List", root, {100, 100});
    auto* ctrl = r->gameObject()->AddComponent<IntCtrl>();
    ctrl->listType = type;
    ctrl->direction = dir;
    for (int i = 0; i < boxes; ++i) {
      engine::Button* b = uibuild::CaptionButton("Box", r, {40, 40});
      b->gameObject()->AddComponent<IntBox>();
    }
    std::vector<int> data;
    for (int i = 0; i < elements; ++i) data.push_back(i);
    ctrl->Configure(data);
    ctrl->Initialize();
    return ctrl;
  }
  // Goes by box, not by place on the screen: once a box has wrapped, the first entry may be the
  // lowest box.
  static std::vector<int> Shown(IntCtrl* c) {
    std::vector<int> out;
    for (auto& b : c->listBoxes) out.push_back(static_cast<IntBox*>(b.Get())->shown);
    return out;
  }
  // Positions in multiples of the distance between boxes, with 0 for the centre, so the tests do
  // not depend on pixel sizes.
  static std::vector<float> Units(IntCtrl* c, bool vertical) {
    std::vector<float> out;
    for (auto& b : c->listBoxes) {
      engine::Vector2 p = b->Position();
      out.push_back(vertical ? p.y / c->unitPos_L.y : p.x / c->unitPos_L.x);
    }
    return out;
  }
};

TEST_F(CircularListTest, BoxesStartAroundTheCentredElement) {
  IntCtrl* c = Make(5, 8, ListType::Circular, Direction::Vertical);
  // The middle box starts with element 0, and the two before it wrap round to the end of the
  // eight, 6 and 7.
  EXPECT_EQ(Shown(c), (std::vector<int>{6, 7, 0, 1, 2}));
  EXPECT_EQ(Units(c, true), (std::vector<float>{2, 1, 0, -1, -2}));
  EXPECT_FLOAT_EQ(c->upperBoundPos_L.y, 450);
  EXPECT_NEAR(c->listBoxes[2]->GetComponent<engine::RectTransform>()->localScale().x, 1.32f, 1e-4);
  IntCtrl* h = Make(4, 8, ListType::Circular, Direction::Horizontal);
  // With an even number of boxes none sits in the centre, and the middle two are half a unit to
  // either side.
  EXPECT_EQ(Units(h, false), (std::vector<float>{-1.5f, -0.5f, 0.5f, 1.5f}));
}

TEST_F(CircularListTest, MovingUpWrapsTheTopBoxToTheBottomWithTheNextElement) {
  IntCtrl* c = Make(5, 8, ListType::Circular, Direction::Vertical);
  c->MoveOneUnitUp();
  Frames(40);
  EXPECT_EQ(c->slidingFramesLeft(), 0);
  // Box 0 was at the top, two units up. One more step takes it past the end, so it reappears at -2
  // with the element after 2, which is 3.
  EXPECT_EQ(Shown(c)[0], 3);
  EXPECT_NEAR(Units(c, true)[0], -2, 1e-3);
  EXPECT_EQ(c->GetCenteredContentID(), 1);
  // Two quick presses slide two units in total.
  c->MoveOneUnitUp();
  // The second press comes while the first slide is still running, and what was left of it must
  // not be lost: from element 1 the two presses lead to 3.
  Frames(2);
  c->MoveOneUnitUp();
  Frames(40);
  EXPECT_EQ(c->GetCenteredContentID(), 3);
}

TEST_F(CircularListTest, ALinearListStopsAtItsEnds) {
  IntCtrl* c = Make(5, 3, ListType::Linear, Direction::Vertical);
  // The middle box holds element 0 and a linear list has nothing before that, so the two boxes
  // above are hidden instead of wrapping.
  EXPECT_EQ(c->numOfUpperDisabledBoxes, 2);
  EXPECT_FALSE(c->listBoxes[0]->Shown());
  EXPECT_FALSE(c->listBoxes[1]->Shown());
  c->MoveOneUnitDown();  // towards the hidden start: turned into a slide to the centre
  Frames(80);
  EXPECT_EQ(c->GetCenteredContentID(), 0);
  EXPECT_NEAR(c->listBoxes[2]->Position().y, 0, 1e-3);
}

TEST_F(CircularListTest, DragsFollowTheSwitchAndClicksForwardOnceAfterResets) {
  IntCtrl* c = Make(5, 8, ListType::Circular, Direction::Vertical);
  // The switch stops drags only. The drag of 50 below starts no slide, while a move by call still
  // does and takes 35 frames.
  c->IsDraggable = false;
  engine::PointerEventData e;
  e.position = {0, 0};
  c->OnBeginDrag(e);
  e.delta = {0, 50};
  c->OnDrag(e);
  EXPECT_EQ(c->slidingFramesLeft(), 0);
  c->MoveOneUnitUp();
  EXPECT_EQ(c->slidingFramesLeft(), 35);
  Frames(40);

  std::vector<int> clicks;
  c->onBoxClick.AddListener([&](int i) { clicks.push_back(i); });
  // Two resets in a row must not hook the boxes up a second time: one press gives one click. It
  // reports 0, because the reset also brought element 0 back to the middle box.
  c->Reset();
  c->Reset();
  c->listBoxes[2]->GetComponent<engine::Button>()->Press();
  EXPECT_EQ(clicks, std::vector<int>{0});
  EXPECT_EQ(c->numOfUpperDisabledBoxes, 0);
}

// Each case scrolls a fresh list of eight, so it starts at element 0. A wheel step of 1 leads to
// element 1 and a step of -1 wraps back to 7. Without wheel mode, without dragging allowed, or
// with no wheel movement, it stays at 0.
TEST_F(CircularListTest, TheWheelMovesOneUnitOnlyInWheelModeAndWhileDraggable) {
  struct Case {
    Direction dir;
    ControlMode mode;
    bool draggable;
    float wheel;
    int centred;
  };
  for (Case c : {Case{Direction::Vertical, ControlMode::MouseWheel, true, 1, 1},
                 Case{Direction::Vertical, ControlMode::MouseWheel, true, -1, 7},
                 Case{Direction::Horizontal, ControlMode::MouseWheel, true, 1, 1},
                 Case{Direction::Vertical, ControlMode::MouseWheel, false, 1, 0},
                 Case{Direction::Vertical, ControlMode::Drag, true, 1, 0},
                 Case{Direction::Vertical, ControlMode::MouseWheel, true, 0, 0}}) {
    IntCtrl* ctrl = Make(5, 8, ListType::Circular, c.dir);
    ctrl->controlMode = c.mode;
    ctrl->IsDraggable = c.draggable;
    engine::PointerEventData e;
    // The wheel is given on the vertical axis in every case, and the horizontal list must follow
    // it too.
    e.scrollDelta = {0, c.wheel};
    ctrl->OnScroll(e);
    Frames(40);
    EXPECT_EQ(ctrl->GetCenteredContentID(), c.centred)
        << int(c.dir) << " " << int(c.mode) << " " << c.draggable << " " << c.wheel;
  }
}

// Letting go leaves the list between two boxes, so it moves in two stages: 8 frames of running
// out, then a second slide of 35 that brings the nearest box to the centre.
TEST_F(CircularListTest, ASlowFlickWithAlignMiddleSettlesOnTheNearestBox) {
  IntCtrl* c = Make(5, 8, ListType::Circular, Direction::Vertical);
  c->alignMiddle = true;
  engine::PointerEventData e;
  e.position = {0, 0};
  c->OnBeginDrag(e);
  e.delta = {0, 40};
  e.position = {0, 40};
  c->OnDrag(e);
  c->OnEndDrag(e);
  EXPECT_EQ(c->slidingFramesLeft(), 8);
  // Exactly the first slide and not a frame more, as the aligning slide has to be in place as soon
  // as the first one ends.
  Frames(8);
  EXPECT_EQ(c->slidingFramesLeft(), 35);
  Frames(35);
  EXPECT_EQ(c->slidingFramesLeft(), 0);
  ListBox<int>* centre = c->GetCenteredBox();
  EXPECT_NEAR(centre->Position().y, 0, 1e-3);
}

TEST_F(CircularListTest, BadSetUpsAndDeveloperKeys) {
  engine::RectTransform* r = uibuild::Rect("Empty", root, {100, 100});
  auto* empty = r->gameObject()->AddComponent<IntCtrl>();
  uibuild::Rect("Box", r, {10, 10})->gameObject()->AddComponent<IntBox>();
  empty->Initialize();  // no elements: refused, no endless loop
  EXPECT_FALSE(empty->initialized);
  EXPECT_TRUE(Logged("no elements"));

  IntCtrl* c = Make(5, 8, ListType::Circular, Direction::Vertical);
  // A wrong value put in by hand. It stays as long as the key does nothing and turns back into 6
  // once the key makes the list refresh its boxes.
  static_cast<IntBox*>(c->listBoxes[0].Get())->shown = 99;
  auto& input = world.Service<engine::Input>();
  input.InjectKeyDown(engine::KeyCode::P);
  Frames(1);
  EXPECT_EQ(Shown(c)[0], 99);  // developer keys are off
  // Released in between, so that the second key down is a new press.
  input.InjectKeyUp(engine::KeyCode::P);
  world.Service<UiHooks>().developerKeys = true;
  input.InjectKeyDown(engine::KeyCode::P);
  Frames(1);
  EXPECT_EQ(Shown(c)[0], 6);
  // The geometry helper never divides by a zero axis.
  EXPECT_EQ(IntCtrl::DivideComponent({6, 4}, {3, 0}), (engine::Vector2{2, 0}));
}

TEST_F(CircularListTest, ElementsReplacedWithoutAResetNeverShowAMissingOne) {
  IntCtrl* c = Make(5, 8, ListType::Circular, Direction::Vertical);
  c->elementData = {10, 11};  // the owner swaps in a shorter list and keeps scrolling
  // Marks every box as untouched, so that afterwards only those given content since the swap show
  // something else.
  for (auto& b : c->listBoxes) static_cast<IntBox*>(b.Get())->shown = -1;
  for (int i = 0; i < 4; ++i) {
    c->MoveOneUnitUp();
    Frames(40);
  }
  // Four boxes re-entered, each with an element of the new list.
  std::vector<int> shownNow = Shown(c);
  // Each of the four moves sends one box round the end, and only such a box gets new content. The
  // fifth never wrapped and keeps its -1.
  EXPECT_EQ(std::count(shownNow.begin(), shownNow.end(), -1), 1);
  for (int shown : shownNow) EXPECT_TRUE(shown == -1 || shown == 10 || shown == 11) << shown;
  // With no elements left a move must not start a slide at all.
  c->elementData.clear();
  c->MoveOneUnitDown();
  Frames(2);
  EXPECT_EQ(c->slidingFramesLeft(), 0);
}

}  // namespace
