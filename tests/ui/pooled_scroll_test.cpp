/*
 * Checks a scroll list that keeps only a few row objects and moves them along a longer list of
 * items. The layout arithmetic is tested on its own first, without a world. The fixture then
 * builds a list of 100 items whose values equal their indices, so the numbers the rows show tell
 * directly which items they stand for. Scrolling sets the normalised position and then calls
 * UpdateElements, which reassigns the rows at once.
 */
#include <string>
#include <vector>

#include "UiTestFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "ui/PooledScrollRect.h"
#include "ui/UiBuild.h"

namespace {

class IntRow : public PooledScrollRectElement<int> {
 public:
  // Starts at -1, which is no item of the fixture's list, so a row that was never set up stands
  // out.
  int shown = -1;
  Click click;
  void Setup(int placement, const std::vector<int>& all) override {
    shown = all[size_t(placement)];
  }
  void SetupEvents(Click c) override { click = std::move(c); }
};

class IntList : public PooledScrollRect<int, IntRow> {
 public:
  // The rows are updated right after the append, so the new item shows without waiting for a
  // scroll or a frame.
  void Insert(const int& item) override {
    elementData.push_back(item);
    UpdateElements();
  }
  void OnForceBottom() override {}
};

TEST(PooledLayoutTest, Arithmetic) {
  struct Case {
    float s, g;
    int n;
    float view, pos;
    int visible, culled, required;
  };
  // Third case: at the end of 100 rows, 94 are culled and 6 required, one more than the 5 visible,
  // and the spacer is 40 * 94 = 3760 with no gaps counted. In the last case a row size of zero
  // makes all 4 rows visible.
  for (Case c : {Case{40, 2, 0, 200, 0, 5, 0, 0}, Case{40, 2, 3, 220, 0, 5, 0, 3},
                 Case{40, 2, 100, 200, 1, 5, 94, 6}, Case{0, 0, 4, 200, 0, 4, 0, 4}}) {
    PooledLayout l = PooledLayout::Compute(c.s, c.g, c.n, 0, c.view, c.pos);
    EXPECT_EQ(l.visible, c.visible) << c.n;
    EXPECT_EQ(l.culled, c.culled) << c.n;
    EXPECT_EQ(l.required, c.required) << c.n;
    EXPECT_FLOAT_EQ(l.spacer, c.s * float(c.culled));
  }
}

class PooledScrollTest : public UiTest {
 protected:
  PooledScrollTest() {
    world.templates().Register("Test/IntRow", [](engine::World&) {
      engine::RectTransform* r = engine::CreateUiObject("IntRow", nullptr);
      auto* le = r->gameObject()->AddComponent<engine::LayoutElement>();
      // The height matches the 40 given to Init below, on which the layout arithmetic relies.
      le->minHeightValue = 40;
      le->preferredHeightValue = 40;
      r->gameObject()->AddComponent<IntRow>();
      return r->gameObject();
    });
    engine::ScrollRect* scroll = uibuild::ScrollView("List", root, {100, 200}, true, 2, false);
    list = scroll->gameObject()->AddComponent<IntList>();
    std::vector<int> data;
    for (int i = 0; i < 100; ++i) data.push_back(i);
    list->Init(40, 2, "Test/IntRow", data, nullptr);
    list->Init();
    list->UpdateElements();
    Frames(1);
  }
  // The 95 is 100 items less 5 visible, so this holds only for the fixture's full list. Half a
  // step is added to land in the middle of row k, away from rounding at its edge; the subtraction
  // is there because the normalised position is 1 at the top. Row 10 gives 1 - 10.5 / 95, about
  // 0.889.
  void ScrollToRow(int k) {
    list->_scrollRect->SetVerticalNormalizedPosition(1 - (float(k) + 0.5f) / 95.f);
    list->UpdateElements();
  }
  std::vector<int> Shown() const {
    std::vector<int> out;
    for (auto& r : list->ActiveElements()) out.push_back(r->shown);
    return out;
  }
  static std::vector<int> Range(int from, int n) {
    std::vector<int> out;
    for (int i = 0; i < n; ++i) out.push_back(from + i);
    return out;
  }
  IntList* list = nullptr;
};

TEST_F(PooledScrollTest, RowsFollowTheScroll) {
  EXPECT_EQ(list->ActiveElementCount(), 6);
  EXPECT_EQ(Shown(), Range(0, 6));
  ScrollToRow(10);
  EXPECT_EQ(list->LastCulledAbove(), 10);
  EXPECT_EQ(Shown(), Range(10, 6));
  IntRow* first = list->ActiveElements()[0].Get();
  ScrollToRow(11);
  // One step down moves the top row object to the bottom, where it takes item 11 + 5 = 16.
  EXPECT_EQ(list->ActiveElements().back().Get(), first);
  EXPECT_EQ(first->shown, 16);
  EXPECT_EQ(Shown(), Range(11, 6));
}

TEST_F(PooledScrollTest, JumpsOfSeveralRowsShowTheRightItems) {
  // The jumps go both ways and reach 94, the last start that still fills six rows (94 to 99).
  for (int k : {3, 7, 40, 38, 94, 0}) {
    ScrollToRow(k);
    EXPECT_EQ(Shown(), Range(k, 6)) << k;
  }
  EXPECT_EQ(list->ActiveElementCount(), 6);
}

TEST_F(PooledScrollTest, OverrideAndPlacementLookups) {
  list->Override(-5, 50);  // no row: data only
  EXPECT_EQ(list->elementData[50], -5);
  EXPECT_EQ(list->GetElement(50), nullptr);
  list->Override(-1, 2);
  EXPECT_EQ(list->GetElement(2)->shown, -1);
  ScrollToRow(10);
  EXPECT_EQ(list->GetElement(9), nullptr);
  // Rows 48 to 53 are shown now, so item 50 gets a row and that row must pick up the value
  // overridden while it had none.
  ScrollToRow(48);
  EXPECT_EQ(list->GetElement(50)->shown, -5);
}

TEST_F(PooledScrollTest, LayoutAfterClearAndEmptyLists) {
  list->Clear();
  Frames(1);
  list->UpdateElements();
  EXPECT_EQ(list->ActiveElementCount(), 0);
  // The list is reset after the clear and before the insert, which must then show exactly one row.
  list->ForceReset();
  list->Insert(7);
  EXPECT_EQ(Shown(), std::vector<int>{7});
}

}  // namespace
