/*
 * Drives a flexible window and a square-cell chooser together: a request goes in through the
 * chooser, and its outcome is read from the grid and background of the window and from the picks
 * handed to the callback. Both are built from templates under one root, and a frame is run before
 * a test body starts. The chooser's column count and width can be read right after a request, but
 * the tests let time pass before they look at the window's grid. The last test covers the reward
 * rows of a separate menu.
 */
#include <string>
#include <vector>

#include "UiTestFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/render/Sprite.h"
#include "ui/IconChooser.h"
#include "ui/UiTemplates.h"

namespace {

class IconChooserTest : public UiTest {
 protected:
  IconChooserTest() {
    // Registration comes first, because Instantiate looks the templates up by their keys.
    uitemplates::Register(world);
    window = world.templates()
                 .Instantiate(uitemplates::kFlexibleWindow, root->transform())
                 ->GetComponent<FlexibleWindow>();
    chooser = world.templates()
                  .Instantiate(uitemplates::kMultipleSquareWindow, root->transform())
                  ->GetComponent<MultipleSquareWindow>();
    Frames(1);
  }
  static std::vector<IDataObject> Items(int n) {
    std::vector<IDataObject> out;
    for (int i = 0; i < n; ++i) out.emplace_back("item" + std::to_string(i));
    return out;
  }
  // Returns the first enabled grid among the window's flexible elements, or null if there is none.
  // Other kinds of element fail the cast, and a grid that was switched off earlier is passed over.
  FlexibleMultipleChoice* Grid() const {
    for (auto& e : window->IFlexibleData)
      if (auto* g = dynamic_cast<FlexibleMultipleChoice*>(e.Get()); g && g->enabled) return g;
    return nullptr;
  }
  FlexibleWindow* window = nullptr;
  MultipleSquareWindow* chooser = nullptr;
  std::vector<int> picked;
};

TEST_F(IconChooserTest, ColumnsAndWidthFollowTheItemCount) {
  struct Case {
    int items, columns;
    float width;
  };
  // The widths fit 60 units per column plus 20: two columns give 2 * 60 + 20 = 140 and three give
  // 200. Seven items stop at three columns, and an empty list still gets one, so 80.
  for (Case c : {Case{2, 2, 140}, Case{7, 3, 200}, Case{0, 1, 80}}) {
    SCOPED_TRACE(c.items);
    chooser->RequestWindow(
        Items(c.items), [](int) {}, nullptr);
    Frames();
    EXPECT_EQ(chooser->reference.cellCount, c.columns);
    EXPECT_FLOAT_EQ(chooser->windowWidth, c.width);
    ASSERT_NE(Grid(), nullptr);
    EXPECT_EQ(Grid()->gridComponent->constraintCount, c.columns);
    EXPECT_FLOAT_EQ(window->background->rectTransform()->size().x, c.width);
    // The cells fill the scroll area's width exactly: none is cut by its viewport.
    const engine::Rect view = window->scrollProperty.ScrollRect()->viewport->screenRect();
    for (engine::Transform* cell : Grid()->gridComponent->transform()->children()) {
      if (!cell->gameObject()->activeSelf()) continue;
      const engine::Rect r =
          cell->gameObject()->GetComponent<engine::RectTransform>()->screenRect();
      // The hundredth of a unit allows for float rounding in the layout.
      EXPECT_GE(r.x, view.x - 0.01f);
      EXPECT_LE(r.xMax(), view.xMax() + 0.01f);
    }
    // The next round uses the same window, so this one is closed and given frames to finish.
    window->closeButton->Press();
    Frames();
  }
}

TEST_F(IconChooserTest, AnOverrideServesExactlyOneRequest) {
  // One column of cells 91 wide gives 91 + 20 = 111. The second request has the same three items
  // but gets three columns again, so the override was used up by the first.
  chooser->OverrideSettings(1, 91, 36, nullptr);
  chooser->RequestWindow(
      Items(3), [](int) {}, nullptr);
  EXPECT_EQ(chooser->reference.cellCount, 1);
  EXPECT_FLOAT_EQ(chooser->reference.cellSizeX, 91);
  EXPECT_FLOAT_EQ(chooser->windowWidth, 111);
  Frames();
  window->closeButton->Press();
  Frames();
  chooser->RequestWindow(
      Items(3), [](int) {}, nullptr);
  EXPECT_EQ(chooser->reference.cellCount, 3);
  EXPECT_FLOAT_EQ(chooser->reference.cellSizeY, 60);
  EXPECT_FALSE(chooser->isOverrided);
}

TEST_F(IconChooserTest, OnlyTheFirstTouchCounts) {
  bool closed = false;
  chooser->RequestWindow(
      Items(4), [&](int i) { picked.push_back(i); }, [&] { closed = true; });
  Frames();
  ASSERT_NE(Grid(), nullptr);
  // With real animation the close takes time, which leaves a gap for the second touch and
  // InputClose to arrive in.
  ui.instantAnimations = false;
  Grid()->pool.elementData[2]->OnClick();
  Grid()->pool.elementData[0]->OnClick();  // while the window closes
  window->InputClose();
  world.Advance(1);
  EXPECT_EQ(picked, std::vector<int>{2});
  // The close action is for leaving without a choice, so it stays silent after a pick.
  EXPECT_FALSE(closed);
  EXPECT_FALSE(window->Openned());
}

TEST_F(IconChooserTest, GridsQueuedBehindAnAnimationShowOnlyTheLastOne) {
  ui.instantAnimations = false;
  window->ExternalOpen(nullptr);  // still opening when both requests arrive
  chooser->RequestWindow(Items(2), nullptr, nullptr);
  chooser->RequestWindow(Items(5), nullptr, nullptr);
  world.Advance(2);
  int grids = 0;
  // Counts by itself because Grid() stops at the first match and would hide a second grid.
  for (auto& e : window->IFlexibleData)
    if (e && e->enabled && dynamic_cast<FlexibleMultipleChoice*>(e.Get())) ++grids;
  EXPECT_EQ(grids, 1);
  ASSERT_NE(Grid(), nullptr);
  // Five items identify the second request, since the first had two.
  EXPECT_EQ(Grid()->data.elementData->size(), 5u);
}

TEST_F(IconChooserTest, RewardRowsAreMadeOnlyWhereMissing) {
  auto* menu = world.templates()
                   .Instantiate(uitemplates::kMultipleImageMenu, root->transform())
                   ->GetComponent<MultipleImageMenu>();
  SlotObject a("a", nullptr), b("b", nullptr), c("c", nullptr);
  menu->_ui->SetFeedback({&a, &b});
  // Two rows exist already, so one is added and the list ends at three, not five.
  menu->_ui->SetFeedback({&a, &b, &c});
  ASSERT_EQ(menu->_ui->objectList.size(), 3u);
  EXPECT_EQ(menu->_ui->objectList[2]->descriptionText->text(), "c");
  // A row without a picture is transparent, not a white block; a picture shows opaque.
  SlotObject pictured(
      "p", engine::Sprite::Create(std::make_shared<engine::Texture2D>(4, 4), {0, 0, 4, 4}));
  menu->_ui->SetFeedback({&pictured, &b});
  EXPECT_EQ(menu->_ui->objectList[0]->iconImage->color.a, 1);
  EXPECT_EQ(menu->_ui->objectList[1]->iconImage->color.a, 0);
  // Reward pictures fill the rows the same way, by name and icon.
  menu->_ui->SetFeedback(std::vector<RewardArt>{RewardArt(pictured.icon, "Gem"), RewardArt()});
  EXPECT_EQ(menu->_ui->objectList[0]->descriptionText->text(), "Gem");
  EXPECT_EQ(menu->_ui->objectList[0]->iconImage->sprite(), pictured.icon);
  // An empty RewardArt still takes a row. Only rows past the end of the list are hidden, and they
  // stay in objectList for later use.
  EXPECT_TRUE(menu->_ui->objectList[1]->gameObject()->activeSelf());
  EXPECT_FALSE(menu->_ui->objectList[2]->gameObject()->activeSelf());
  menu->_ui->SetFeedback({&a});
  EXPECT_TRUE(menu->_ui->objectList[0]->gameObject()->activeSelf());
  EXPECT_FALSE(menu->_ui->objectList[1]->gameObject()->activeSelf());
  EXPECT_FALSE(menu->_ui->objectList[2]->gameObject()->activeSelf());
  int back = 0;
  menu->Configure("t", "You got", [&] { ++back; });
  menu->Open(nullptr);
  Frames();
  menu->_ui->backButton->Press();
  EXPECT_EQ(back, 1);
  EXPECT_EQ(menu->_ui->description->text(), "You got");
}

}  // namespace
