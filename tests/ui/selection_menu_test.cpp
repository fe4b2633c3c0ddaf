/*
 * Tests the shared selection screen, which shows a caller's titles and sends its button presses
 * back to that caller. Small browsing components stand in for the client's screens and write each
 * forwarded event, prefixed with their object's name, to the fixture's log. The tests open the
 * menu for one caller after another, press its buttons and compare the log, so a handler left over
 * from an earlier caller shows up as an extra entry. Others cover language fallback, item details,
 * and swapping the menu with a caller's screen.
 */
#include <string>
#include <vector>

#include "UiTestFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "ui/SelectionMenu.h"
#include "ui/UiBuild.h"
#include "ui/UiSupport.h"
#include "ui/UiTemplates.h"

namespace {

// A browsing caller that lives in the world, as the client's screens do.
class Browser : public engine::Component, public ISelection {
 public:
  int id = 1;
  TittleOptions options;
  // Must be set before an event arrives, since the handlers write through it unchecked.
  std::vector<std::string>* log = nullptr;
  int Id() const override { return id; }
  const TittleOptions& Options() const override { return options; }
  void ChangeEvent(bool right) override { log->push_back(name() + (right ? ":right" : ":left")); }
  void SelectEvent() override { log->push_back(name() + ":select"); }
  void BackEvent() override { log->push_back(name() + ":back"); }
};

class SelectionMenuTest : public UiTest {
 protected:
  SelectionMenuTest() {
    uitemplates::Register(world);
    menu = world.templates()
               .Instantiate(uitemplates::kSelectionMenu, root->transform())
               ->GetComponent<SelectionMenu>();
    a = MakeBrowser("a", 1);
    b = MakeBrowser("b", 2);
  }
  // The caller gets two sets of titles: index 0 is the default language, index 1 the one the
  // language test picks.
  Browser* MakeBrowser(const char* name, int id) {
    auto* br = world.CreateObject(name)->AddComponent<Browser>();
    br->id = id;
    br->log = &events;
    br->options.param = {{"", std::string(name) + " title", std::string(name) + " sub"},
                         {"", std::string(name) + " título", std::string(name) + " sub pt"}};
    return br;
  }
  // The order here is the order the expected logs are written in: right, left, select, back.
  void PressAll() {
    menu->_ui->rightButton->Press();
    menu->_ui->leftButton->Press();
    menu->_ui->confirmButton->Press();
    menu->_ui->closeButton->Press();
  }

  SelectionMenu* menu = nullptr;
  Browser* a = nullptr;
  Browser* b = nullptr;
  std::vector<std::string> events;
};

// A screen that browses on the shared selection screen through its own interface.
class Catalogue : public Browser, public ISelectionMenu {
 public:
  SelectionMenu* menu = nullptr;
  std::vector<std::string> items{"Kael", "Mira"};
  size_t at = 0;
  // The item's name goes in after the opening, because the opening writes the subtitle from the
  // caller's options and would replace it.
  void OpenSelection() override {
    menu->OpenSelection(this);
    UpdateInterface();
  }
  void UpdateInterface() override { menu->SetSubTittle(items[at]); }
  // Both directions step forward, wrapping from the last item to the first. This replaces the
  // logging version, so a change leaves no entry in the log.
  void ChangeEvent(bool) override {
    at = (at + 1) % items.size();
    UpdateInterface();
  }
};

// Fixes the numeric values of the two states: renumbering them stops the build.
static_assert(static_cast<int>(MenuStatus::Closed) == 0 &&
              static_cast<int>(MenuStatus::Opened) == 1);

TEST_F(SelectionMenuTest, AScreenOpensTheSelectionForItselfThroughItsInterface) {
  auto* catalogue = world.CreateObject("catalogue")->AddComponent<Catalogue>();
  catalogue->menu = menu;
  catalogue->log = &events;
  catalogue->options.param = {{"", "Roster", ""}};
  // The call goes through the interface alone, as from code that does not know the concrete
  // screen.
  ISelectionMenu& screen = *catalogue;
  screen.OpenSelection();
  Frames();
  EXPECT_EQ(menu->_ui->tittle->text(), "Roster");
  EXPECT_EQ(menu->_ui->subTittle->text(), "Kael");
  // The press reaches ChangeEvent directly, so the subtitle is checked without running a frame.
  menu->_ui->rightButton->Press();
  EXPECT_EQ(menu->_ui->subTittle->text(), "Mira");
  menu->_ui->confirmButton->Press();
  EXPECT_EQ(events, std::vector<std::string>{"catalogue:select"});
}

TEST_F(SelectionMenuTest, ButtonsForwardToTheCallerOnce) {
  menu->OpenSelection(a);
  Frames();
  EXPECT_EQ(menu->_ui->tittle->text(), "a title");
  EXPECT_EQ(menu->_ui->subTittle->text(), "a sub");
  PressAll();
  EXPECT_EQ(events, (std::vector<std::string>{"a:right", "a:left", "a:select", "a:back"}));
}

TEST_F(SelectionMenuTest, EveryOpeningRewiresAndUnblocksTheButtons) {
  menu->OpenSelection(a);
  Frames();
  menu->BlockButtons(false);
  // Opening twice for one caller must neither keep the buttons blocked nor add a second set of
  // handlers; a doubled handler would log "a:select" twice.
  menu->OpenSelection(a);  // the same caller again
  Frames();
  EXPECT_TRUE(menu->_ui->confirmButton->interactable());
  menu->_ui->confirmButton->Press();
  EXPECT_EQ(events, std::vector<std::string>{"a:select"});

  events.clear();
  // Only a confirm action is passed, so the other three presses must add nothing. The titles come
  // from b's options although b is not the caller.
  menu->OpenAndClose(
      2, [&] { events.push_back("confirm"); }, nullptr, b->options, nullptr,
      MenuAnimationParams::None());
  Frames();
  PressAll();
  EXPECT_EQ(events, std::vector<std::string>{"confirm"});  // no handler of a is left
  EXPECT_EQ(menu->_ui->tittle->text(), "b title");
}

// The buttons are still wired when their caller goes away, so pressing them must not reach the
// destroyed object.
TEST_F(SelectionMenuTest, AHandlerOfADestroyedCallerDoesNothing) {
  menu->OpenSelection(b);
  Frames();
  world.Destroy(b->gameObject());
  Frames(1);
  PressAll();
  EXPECT_TRUE(events.empty());
}

TEST_F(SelectionMenuTest, TitlesFollowTheLanguageAndAMissingOneFallsBack) {
  int lang = 1;
  // The hook reads the local variable by reference, so a later change to it takes effect at the
  // next opening.
  world.Service<UiHooks>().languageIndex = [&] { return lang; };
  menu->OpenSelection(a);
  EXPECT_EQ(menu->_ui->tittle->text(), "a título");
  // The caller has titles for indices 0 and 1 only; index 5 falls back to index 0 and logs the
  // missing language.
  lang = 5;
  menu->OpenSelection(a);
  EXPECT_EQ(menu->_ui->tittle->text(), "a title");
  EXPECT_TRUE(Logged("no language 5"));
}

TEST_F(SelectionMenuTest, ItemsShowInTheSubtitleWithPriceAndValue) {
  menu->OpenSelection(a);
  Frames();
  SelectionObject item;
  item.tittle.param = {{"", "Kael"}};
  item.description.param = {{"", "A fighter"}};
  // The item's title goes into the subtitle, so the caller's own title stays above it.
  menu->UpdateInterface(item);
  EXPECT_EQ(menu->_ui->tittle->text(), "a title");
  EXPECT_EQ(menu->_ui->subTittle->text(), "Kael");
  EXPECT_EQ(menu->_ui->description->text(), "A fighter");

  // A price of zero is still a price and shows as "0"; only a null pointer hides the coin text and
  // image.
  MoneyInfo price(nullptr, 0);
  menu->SetMoneyInfo(&price);
  EXPECT_TRUE(menu->_ui->coinText->gameObject()->activeSelf());
  EXPECT_EQ(menu->_ui->coinText->text(), "0");
  menu->SetMoneyInfo(nullptr);
  EXPECT_FALSE(menu->_ui->coinText->gameObject()->activeSelf());
  EXPECT_FALSE(menu->_ui->coinImg->gameObject()->activeSelf());
  std::string value = "x2";
  menu->SetValue(&value);
  EXPECT_EQ(menu->_ui->valueText->text(), "x2");
  menu->SetValue(nullptr);
  EXPECT_FALSE(menu->_ui->valueText->gameObject()->activeSelf());
}

}  // namespace

namespace {

// The selection takes a screen's place and gives it back; after giving it back it stays set
// for the caller it was last configured for.
TEST_F(SelectionMenuTest, ChangingFromAndToAScreenSwapsItWithTheSelection) {
  MenuAnimationParams caller;
  engine::RectTransform* callerRoot = uibuild::Rect("Caller", root, {200, 200});
  caller.SetCanvasObject(callerRoot->gameObject());
  engine::GameObject* screen = uibuild::Rect("Screen", callerRoot, {100, 100})->gameObject();
  caller.AddScreen(screen);
  // Reads the object's own active flag, leaving its parents out of account.
  auto shown = [](const MenuAnimationParams& p) { return p.canvasObject()->activeSelf(); };

  // The caller's canvas closes, the menu opens in its place, and the buttons are wired to b.
  menu->ChangeFromSelection(b, caller);
  Frames();
  EXPECT_FALSE(shown(caller));
  ASSERT_TRUE(shown(menu->animationParams));
  EXPECT_EQ(menu->_ui->tittle->text(), "b title");
  PressAll();
  EXPECT_EQ(events, (std::vector<std::string>{"b:right", "b:left", "b:select", "b:back"}));

  events.clear();
  // The reverse swap brings back the caller's canvas together with its registered screen, and
  // already sets the menu up for a while it is hidden.
  menu->ChangeToSelection(a, caller);
  Frames();
  EXPECT_FALSE(shown(menu->animationParams));
  EXPECT_TRUE(shown(caller));
  EXPECT_TRUE(screen->activeSelf());
  menu->ExternalOpen(menu->animationParams, nullptr);  // opened again without a new caller
  Frames();
  EXPECT_EQ(menu->_ui->tittle->text(), "a title");
  PressAll();
  EXPECT_EQ(events, (std::vector<std::string>{"a:right", "a:left", "a:select", "a:back"}));
}

}  // namespace
