/*
 * Drives a DynamicScrollWindow through string lists and checks its row layout, content length,
 * limits, orientation and back button. The fixture registers a row template, instantiates the
 * window and ties the row class to that template; a request then names a list class, a row class
 * and the data to show. Limits are plain fields on the shared window, so a test sets them before
 * it requests. Layout and orientation are read after frames have run, while limits, counts and
 * return values are read straight after the call.
 */
#include <string>
#include <vector>

#include "UiTestFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "ui/DynamicScrollWindow.h"
#include "ui/UiBuild.h"
#include "ui/UiSupport.h"
#include "ui/UiTemplates.h"

namespace {

// Keeps a copy of its element's text, so a test can read which entry a row was given. Setup
// indexes without a bounds check, so placement must lie within the list.
class NameRow : public PooledScrollRectElement<std::string> {
 public:
  std::string shown;
  void Setup(int placement, const std::vector<std::string>& all) override {
    shown = all[size_t(placement)];
  }
  void SetupEvents(Click) override {}
};

class NameList : public PooledScrollRect<std::string, NameRow> {
 public:
  // The data grows first and the rows are updated from it afterwards; in the other order the new
  // entry would have no row until some later update.
  void Insert(const std::string& item) override {
    elementData.push_back(item);
    UpdateElements();
  }
  void OnForceBottom() override {}
};

// Behaves like NameList but is a separate type. The window tells lists apart by their class, so
// this gives the tests a list that is not the one shown.
class OtherList : public NameList {};

class DynamicScrollTest : public UiTest {
 protected:
  DynamicScrollTest() {
    uitemplates::Register(world);
    world.templates().Register("Test/NameRow", [](engine::World&) {
      engine::RectTransform* r = engine::CreateUiObject("NameRow", nullptr);
      auto* le = r->gameObject()->AddComponent<engine::LayoutElement>();
      // Minimum and preferred height are both 40, the same figure that AddTemplate receives below.
      // Change them together, or the window would reckon with a height its rows do not have.
      le->minHeightValue = le->preferredHeightValue = 40;
      r->gameObject()->AddComponent<NameRow>();
      return r->gameObject();
    });
    w = world.templates()
            .Instantiate(uitemplates::kDynamicScrollWindow, root->transform())
            ->GetComponent<DynamicScrollWindow>();
    w->AddTemplate<NameRow>("Test/NameRow", 40);
    Frames(1);
  }
  static std::vector<std::string> Names(int n) {
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i) out.push_back("n" + std::to_string(i));
    return out;
  }
  bool Request(int n) {
    return w->RequestWindow<NameList, NameRow, std::string>(Names(n), nullptr);
  }
  DynamicScrollWindow* w = nullptr;
};

// While the bar shows, the rows stop short of it; a list that fits has no bar and its rows
// take the scroll area's whole width.
TEST_F(DynamicScrollTest, TheRowsLeaveTheScrollBarUncovered) {
  struct Case {
    int rows;
    bool bar;
  };
  // The long list comes back after the short one, so the bar has to reappear after being hidden,
  // and rows that were widened to the full area have to shrink again.
  for (Case c : {Case{20, true}, Case{2, false}, Case{20, true}}) {
    SCOPED_TRACE(c.rows);
    w->limit = Limit::ElementCount;  // three rows shown at most
    w->limitValue = 3;
    ASSERT_TRUE(Request(c.rows));
    w->ExternalOpen(nullptr);
    Frames();
    engine::ScrollRect* scroll = w->Window()->Scroll();
    ASSERT_TRUE(scroll);
    engine::RectTransform* bar = scroll->verticalBar.track.Get();
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->gameObject()->activeInHierarchy(), c.bar);
    // The boundary is the bar's left edge when it shows, otherwise the right edge of the scroll
    // area. With a bar the rows may end short of it; without one they must also reach the edge,
    // within 0.01.
    const float right = c.bar ? bar->screenRect().x
                              : scroll->GetComponent<engine::RectTransform>()->screenRect().xMax();
    int rows = 0;
    for (NameRow* row : world.FindObjectsOfType<NameRow>()) {
      const engine::Rect r = row->GetComponent<engine::RectTransform>()->screenRect();
      EXPECT_LE(r.xMax(), right + 0.01f);
      if (!c.bar) {
        EXPECT_GE(r.xMax(), right - 0.01f);
      }
      ++rows;
    }
    // Without this check the loop would pass even if no row had been found.
    EXPECT_GT(rows, 0);
    w->ExternalClose(nullptr);
    Frames();
  }
}

TEST_F(DynamicScrollTest, ContentLengthAndItsLimits) {
  struct Case {
    Limit limit;
    float value;
    float length;
  };
  // The 600-high screen is 600 / kWindowScale high in the window's own units.
  const float screen = 600 / uibuild::kWindowScale;
  // The lengths fit 42 per row plus 4.2: ten rows give 424.2 and three give 130.2. A count of 30
  // stops at the ten rows held, -2 counts as no rows and leaves 4.2, and a size of -1000 ends at 0
  // instead of going negative.
  for (Case c : {Case{Limit::None, 0, 424.2f}, Case{Limit::ElementCount, 3, 130.2f},
                 Case{Limit::ElementCount, 30, 424.2f},
                 Case{Limit::Size, 240, screen - 339.4f + (240 - w->Window()->DefaultHeight())},
                 Case{Limit::Size, -1000, 0}, Case{Limit::ElementCount, -2, 4.2f}}) {
    w->limit = c.limit;
    w->limitValue = c.value;
    ASSERT_TRUE(Request(10));
    // Both fields are written again after the request, so the length measured below depends on
    // this case's limit whatever the request did to them.
    w->limit = c.limit;
    w->limitValue = c.value;
    EXPECT_NEAR(w->CalculeContentSize<NameList>(), c.length, 0.01f)
        << int(c.limit) << " " << c.value;
  }
  // OtherList was not requested here, so there is nothing to measure. The answer is -1 with a log
  // line, distinct from the valid length 0.
  EXPECT_EQ(w->CalculeContentSize<OtherList>(), -1);
  EXPECT_TRUE(Logged("Component not initialized!"));
}

TEST_F(DynamicScrollTest, AnOverriddenLimitLastsOneRequest) {
  w->limit = Limit::None;
  w->OverrideLimit(Limit::ElementCount, 3);
  Request(10);
  EXPECT_EQ(w->limit, Limit::ElementCount);
  // The second request has no override left and falls back to a Size limit of 220, not to the None
  // set at the start. The third shows that this fallback stays.
  Request(10);
  EXPECT_EQ(w->limit, Limit::Size);
  EXPECT_FLOAT_EQ(w->limitValue, 220);
  Request(10);
  EXPECT_EQ(w->limit, Limit::Size);
}

TEST_F(DynamicScrollTest, AFailedRequestChangesNothing) {
  ASSERT_TRUE(Request(4));
  w->OverrideLimit(Limit::ElementCount, 2);
  // NameList stands where a row class belongs and has no template, so the request fails. It must
  // fail before using up the override or replacing the four elements, which the checks below
  // confirm. The extra parentheses keep the template commas out of the macro's arguments.
  EXPECT_FALSE((w->RequestWindow<OtherList, NameList, std::string>(Names(2), nullptr)));
  EXPECT_TRUE(Logged("template null"));
  EXPECT_TRUE(w->overrideLimit);
  ASSERT_NE(w->componentInterface, nullptr);
  EXPECT_EQ(w->componentInterface->ElementDataCount(), 4);
}

TEST_F(DynamicScrollTest, InsertActsOnlyOnTheShownList) {
  ASSERT_TRUE(Request(3));
  ASSERT_TRUE((w->RequestWindow<OtherList, NameRow, std::string>(Names(2), nullptr)));
  // OtherList replaced NameList, so this insert is refused and logged. The next one names the
  // shown list and takes it from two elements to three, with the new text at index 2.
  w->InsertElement<NameList, NameRow, std::string>("late", false);
  EXPECT_TRUE(Logged("not the one shown"));
  w->InsertElement<OtherList, NameRow, std::string>("late", false);
  EXPECT_EQ(w->componentInterface->ElementDataCount(), 3);
  EXPECT_EQ((w->GetTemplateElement<OtherList, NameRow, std::string>(2)->shown), "late");
}

TEST_F(DynamicScrollTest, OrientationSwitchesOncePerFrame) {
  engine::RectTransform* content = w->Window()->scroll->content.Get();
  // Three switches within one frame must end as a single change to the last direction asked for.
  w->SetHorizontal();
  w->SetVertical();
  w->SetHorizontal();
  EXPECT_TRUE(w->Window()->scroll->vertical);  // not before the frame ends
  Frames(1);
  EXPECT_TRUE(w->Window()->scroll->horizontal);
  EXPECT_FALSE(w->Window()->scroll->vertical);
  // Counting by the shared base class finds horizontal and vertical groups alike, so an old group
  // left beside the new one would give 2.
  EXPECT_EQ(content->gameObject()->GetComponents<engine::HorizontalOrVerticalLayoutGroup>().size(),
            1u);
  EXPECT_NE(content->GetComponent<engine::HorizontalLayoutGroup>(), nullptr);
  w->SetVertical();
  Frames(1);
  EXPECT_EQ(content->gameObject()->GetComponents<engine::HorizontalOrVerticalLayoutGroup>().size(),
            1u);
  EXPECT_NE(content->GetComponent<engine::VerticalLayoutGroup>(), nullptr);
}

TEST_F(DynamicScrollTest, BackButtonSoundWidthAndClosing) {
  std::vector<std::string> events;
  world.Service<UiHooks>().playButtonSound = [&] { events.push_back("sound"); };
  w->ExternalOpen(nullptr);
  Frames();
  w->ConfigureBackButton(nullptr);
  EXPECT_FALSE(w->ui.backButton->gameObject()->activeSelf());
  // The sound is expected before the action. The action also closes the window, after which the
  // button no longer accepts presses until the window is opened again.
  w->ConfigureBackButton([&] {
    events.push_back("back");
    w->ExternalClose(nullptr);
  });
  w->ui.backButton->Press();
  EXPECT_EQ(events, (std::vector<std::string>{"sound", "back"}));
  EXPECT_FALSE(w->ui.backButton->interactable());
  Frames();
  // Reopened with its back action kept, the window can be left again.
  w->ExternalOpen(nullptr);
  Frames();
  EXPECT_TRUE(w->ui.backButton->interactable());
  w->ui.backButton->Press();
  // Two presses with two entries each, sound and back, make four.
  EXPECT_EQ(events.size(), 4u);

  w->RequestWindow(300, false);
  // A width of -1 leaves the current width alone, so the 300 from the call before remains.
  w->RequestWindow(-1, false);
  EXPECT_FLOAT_EQ(w->Window()->backgroundRect->size().x, 300);
}

}  // namespace
