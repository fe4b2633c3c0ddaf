/*
 * Checks the menus that let a player pick from a list: the scrolling assortment, the paged choice
 * grid, and the two menu templates built around them. Each is configured with entries and a
 * callback, its buttons are pressed directly, and `picked` shows which index came back. The last
 * test covers opening links and a progress bar, which share the fixture but not the lists.
 */
#include <string>
#include <vector>

#include "UiTestFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Templates.h"
#include "engine/platform/PageOpener.h"
#include "engine/render/Sprite.h"
#include "ui/ChoiceMenus.h"
#include "ui/UiBuild.h"
#include "ui/UiTemplates.h"

namespace {

class ChoiceMenusTest : public UiTest {
 protected:
  ChoiceMenusTest() {
    uitemplates::Register(world);
    // The sprite loaders are needed even though the pictures do not exist: the failed load is
    // itself part of what is tested.
    engine::RegisterSpriteLoaders(world.resources());
    // List and view sit on the same object and are joined by hand here, where the templates bring
    // them ready wired.
    auto* holder = uibuild::Rect("Assortment", root, {300, 400});
    list = holder->gameObject()->AddComponent<BaseAssortment>();
    view = holder->gameObject()->AddComponent<BaseAssortmentUI>();
    view->scrollElement = uitemplates::kAssortmentSlot;
    view->parent = holder->gameObject();
    list->_ui = view;
  }
  // Returns pointers into `entries`, so the vector is sized before the first address is taken. The
  // next call resizes it again, and a list from an earlier call must not be used after that.
  std::vector<const IAssortmentData*> Entries(int n) {
    entries.resize(size_t(n));
    std::vector<const IAssortmentData*> out;
    for (int i = 0; i < n; ++i) {
      entries[size_t(i)].name = "e" + std::to_string(i);
      entries[size_t(i)].resourcePath.path = "No/Such/Picture";
      out.push_back(&entries[size_t(i)]);
    }
    return out;
  }
  std::vector<AssortmentData> entries;
  BaseAssortment* list = nullptr;
  BaseAssortmentUI* view = nullptr;
  std::vector<int> picked;
};

TEST_F(ChoiceMenusTest, AssortmentSlotsAreReusedAndReportTheirIndex) {
  list->Configure(Entries(8), [&](int i) { picked.push_back(i); });
  // Going from eight entries to five keeps all eight slots and only switches off the last three,
  // so slotData never shrinks here.
  list->Configure(Entries(5), [&](int i) { picked.push_back(i); });
  ASSERT_EQ(view->slotData.size(), 8u);
  for (int i = 0; i < 8; ++i)
    EXPECT_EQ(view->slotData[size_t(i)]->gameObject()->activeSelf(), i < 5) << i;
  view->slotData[3]->_ui.Button->Press();
  EXPECT_EQ(picked, std::vector<int>{3});
  // Set to 0 first, so that the 1 found afterwards must come from Reset.
  list->index = 0;
  list->Reset();
  EXPECT_EQ(list->index, 1);
  // The picture could not be read: the slot shows, without a white block.
  EXPECT_EQ(view->slotData[0]->_ui.Icon_image->color.a, 0);
  EXPECT_TRUE(Logged("could not be loaded"));
  // Without a callback slot 0 stays off, although three entries were given.
  list->Configure(Entries(3), nullptr);
  EXPECT_FALSE(view->slotData[0]->gameObject()->activeSelf());
}

// Fourteen items in six cells make three pages: 0 to 5, 6 to 11, then 12 and 13 with four empty
// cells. A third change wraps round to the first page.
TEST_F(ChoiceMenusTest, ChoiceGridPagesAndCells) {
  auto* motor = world.CreateObject("Choice")->AddComponent<ChoiceMotor>();
  for (int i = 0; i < 6; ++i) {
    auto* cell = uibuild::Rect("Cell", root, {40, 40})->gameObject()->AddComponent<ChoiceSlot>();
    cell->icon = uibuild::Picture("Icon", root, {30, 30});
    cell->description = uibuild::Label("Text", root, {40, 10});
    cell->button = uibuild::CaptionButton("Button", root, {40, 40});
    motor->ui.slotData.emplace_back(cell);
  }
  motor->ui.changeButton = uibuild::CaptionButton("Change", root, {40, 40});
  // Sized once and never grown, so the pointers collected in `slots` stay valid.
  std::vector<BaseChoiceObject> items(14);
  std::vector<const ISlot*> slots;
  for (size_t i = 0; i < items.size(); ++i) {
    items[i].description = std::to_string(i);
    slots.push_back(&items[i]);
  }
  motor->Configure(slots, [&](int i) { picked.push_back(i); });
  // Reads the page as the player would see it. A cell without an item gives "-", since its label
  // may still hold the text of an earlier page.
  auto page = [&] {
    std::vector<std::string> out;
    for (auto& c : motor->ui.slotData) out.push_back(c->initialized ? c->description->text() : "-");
    return out;
  };
  std::vector<std::vector<std::string>> pages{page()};
  for (int i = 0; i < 3; ++i) {
    motor->ChangeSlot();
    pages.push_back(page());
  }
  EXPECT_EQ(pages[1], (std::vector<std::string>{"6", "7", "8", "9", "10", "11"}));
  EXPECT_EQ(pages[2], (std::vector<std::string>{"12", "13", "-", "-", "-", "-"}));
  EXPECT_EQ(pages[3], pages[0]);
  // Two more changes lead back to the last page, where only cells 0 and 1 are filled. Enabling the
  // buttons must leave the empty ones off.
  motor->ChangeSlot();
  motor->ChangeSlot();
  motor->EnableButtons(true);
  EXPECT_TRUE(motor->ui.slotData[1]->button->interactable());
  EXPECT_FALSE(motor->ui.slotData[2]->button->interactable());
  // The callback gets the index in the whole list, not in the page: two pages of six plus cell 1
  // is 13.
  motor->SelectSlot(1);
  EXPECT_EQ(picked, std::vector<int>{13});
}

TEST_F(ChoiceMenusTest, MenuTemplatesWireTheirButtons) {
  auto* choice = world.templates()
                     .Instantiate(uitemplates::kChoiceMenu, root->transform())
                     ->GetComponent<ChoiceMenu>();
  std::vector<BaseChoiceObject> items(2);
  std::vector<const ISlot*> slots{&items[0], &items[1]};
  int applied = 0;
  // The two Configure overloads complete each other: this one sets the menu's own callbacks, the
  // next one the items and what a pick does.
  choice->Configure(ChoiceMenuData(nullptr, [&] { ++applied; }));
  choice->Configure(slots, [&](int i) { picked.push_back(i); });
  choice->Open(nullptr);
  Frames();
  choice->ui.slotData[1]->button->Press();
  choice->ui.slotData[4]->button->Press();  // an empty cell
  choice->_ui.applyButton->Press();
  // Closing must not count as applying, so `applied` stays at 1.
  choice->_ui.closeButton->Press();
  EXPECT_EQ(picked, std::vector<int>{1});
  EXPECT_EQ(applied, 1);

  auto* assortment = world.templates()
                         .Instantiate(uitemplates::kAssortmentMenu, root->transform())
                         ->GetComponent<AssortmentMenu>();
  bool closed = false;
  assortment->Configure("Languages", [&] { closed = true; });
  // The offset of 10 keeps these picks apart from those of the first menu, so slot 1 shows up as
  // 11.
  assortment->Configure(Entries(2), [&](int i) { picked.push_back(10 + i); });
  assortment->Open(nullptr);
  Frames();
  assortment->_ui->slotData[1]->_ui.Button->Press();
  EXPECT_EQ(picked.back(), 11);
  EXPECT_EQ(assortment->tittle_text->text(), "Languages");
  // The closing callback is the one given together with the title.
  assortment->InputClose();
  EXPECT_TRUE(closed);
}

TEST_F(ChoiceMenusTest, LinksOpenOnlyWebAddressesAsAnArgumentList) {
  // Records launches instead of starting anything, so the test can count them.
  engine::RecordingLauncher rec;
  world.Service<engine::PageOpener>().SetLauncher(rec.launcher());
  auto* link = world.CreateObject("Link")->AddComponent<LinkManager>();
  EXPECT_TRUE(link->OpenUrl("https://example.org/page"));
  // Another scheme is refused, and so is a web address with spaces and shell characters in it.
  // Neither may reach the launcher, which is why just one call is recorded.
  EXPECT_FALSE(link->OpenUrl("file:///etc/passwd"));
  EXPECT_FALSE(link->OpenUrl("https://x.org/; rm -rf ~"));
  ASSERT_EQ(rec.calls.size(), 1u);
  // The address is passed as one argument of its own, the last in the list.
  EXPECT_EQ(rec.calls[0].back(), "https://example.org/page");

  auto* bar = world.CreateObject("Bar")->AddComponent<SliderComponent>();
  bar->mask = uibuild::Picture("Mask", root, {100, 10});
  bar->UpdateValue(0.5f);
  EXPECT_FLOAT_EQ(bar->mask->fillAmount(), 0.5f);
}

}  // namespace
