/*
 * Builds a FlexibleWindow from its template and checks the texts, sizes, screen rectangles and
 * callback order that its requests produce. An element request takes settings, picks or creates a
 * pooled component and configures it; after Clear or Reset a later request can receive the same
 * component. Opening and closing pass through an animation, so tests that need overlapping
 * requests turn instantAnimations off and then advance the world. Many callbacks append a word to
 * the shared events list, which makes their order comparable. Some tests work on the whole window,
 * others on one element or container at a time.
 */
#include <string>
#include <vector>

#include "UiTestFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/render/Sprite.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include "ui/FlexibleContainers.h"
#include "ui/UiBuild.h"
#include "ui/UiSupport.h"
#include "ui/UiTemplates.h"

using engine::GameObject;

namespace {

class FlexibleWindowTest : public UiTest {
 protected:
  FlexibleWindowTest() {
    uitemplates::Register(world);
    window = world.templates()
                 .Instantiate(uitemplates::kFlexibleWindow, root->transform())
                 ->GetComponent<FlexibleWindow>();
    Frames(1);
  }
  // Runs frames after asking for the opening, so that callers start from an open window.
  // RequestNotice opens the window by itself, so the notice tests don't call this first.
  void Open() {
    window->ExternalOpen(nullptr);
    Frames();
  }
  float Height() const { return window->background->rectTransform()->size().y; }
  // The texture takes whole-number sizes, while the sprite's rectangle keeps the given floats and
  // starts at the origin. A size of 0 × 0 is used as well, for a sprite without an aspect ratio.
  static SpritePtr MakeSprite(float w, float h) {
    return engine::Sprite::Create(std::make_shared<engine::Texture2D>(int(w), int(h)),
                                  {0, 0, w, h});
  }
  // Tells whether the animated object is active, which is not the same as Openned(): during an
  // opening animation the window can already be taking requests while this is still false.
  bool Shown() const { return window->animationParam.Object()->activeSelf(); }

  FlexibleWindow* window = nullptr;
  // Callbacks capture this by reference and append to it. Tests with several stages clear it
  // between them, so that each comparison covers one stage.
  std::vector<std::string> events;
};

TEST_F(FlexibleWindowTest, ElementsArePooledAndShowInRequestOrder) {
  Open();
  auto* a = window->RequestElement<FlexibleText>(FlexibleTextSettings("a"));
  auto* b = window->RequestElement<FlexibleText>(FlexibleTextSettings("b"));
  // Clear disables and deactivates the elements but leaves them in IFlexibleData. The next two
  // requests get a and b back in that order and the third adds an element, which makes 3 in total
  // rather than 5.
  window->Clear();
  EXPECT_FALSE(a->enabled || a->gameObject()->activeSelf());
  auto* t1 = window->RequestElement<FlexibleText>(FlexibleTextSettings("1"));
  auto* t2 = window->RequestElement<FlexibleText>(FlexibleTextSettings("2"));
  auto* t3 = window->RequestElement<FlexibleText>(FlexibleTextSettings("3"));
  EXPECT_EQ(t1, a);
  EXPECT_EQ(t2, b);
  EXPECT_EQ(window->IFlexibleData.size(), 3u);
  // A reused element keeps its object, so its place among its siblings has to be set again to
  // follow the order of the requests.
  EXPECT_LT(t1->transform()->GetSiblingIndex(), t2->transform()->GetSiblingIndex());
  EXPECT_LT(t2->transform()->GetSiblingIndex(), t3->transform()->GetSiblingIndex());
}

TEST_F(FlexibleWindowTest, HeightHasAMinimumAndAOneOpeningLimit) {
  Open();
  window->RequestElement<FlexibleSimpleButton>(FlexibleIconData("one", nullptr, nullptr, nullptr));
  window->Configure(275);
  EXPECT_FLOAT_EQ(window->CalculeHeight(), 36);  // 32 high + spacing 4
  // The content, the title band above it and the margin below it.
  const float frame = window->scrollHeightOffset - window->scrollHeightMargin;
  EXPECT_FLOAT_EQ(Height(), 36 + frame);
  EXPECT_FLOAT_EQ(window->background->rectTransform()->size().x, 275);

  window->Clear();
  for (int i = 0; i < 9; ++i)
    window->RequestElement<FlexibleToggle>(ToggleSettings("t", false, nullptr));
  // Nine toggles need 9 * 36 = 324 plus the frame, so the override of 250 is what cuts the height.
  window->OverrideLimit(true, 250);
  window->Configure(275);
  EXPECT_FLOAT_EQ(Height(), 250);
  // Closing ends the override but keeps the elements: after reopening, the same nine toggles are
  // measured at their full height without being requested again.
  window->ExternalClose(nullptr);
  Frames();
  Open();
  window->Configure(275);
  EXPECT_FLOAT_EQ(Height(), 9 * 36 + frame);
}

// The comparisons are strict, so rectangles that merely share an edge do not meet: one ending at x
// = 10 and another starting at x = 10 give false.
bool Meet(engine::Rect a, engine::Rect b) {
  return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}
// Allows 0.01 on each side, so rounding in the layout does not count as sticking out.
bool Inside(engine::Rect inner, engine::Rect outer) {
  return inner.xMin() >= outer.xMin() - 0.01f && inner.xMax() <= outer.xMax() + 0.01f &&
         inner.yMin() >= outer.yMin() - 0.01f && inner.yMax() <= outer.yMax() + 0.01f;
}

TEST_F(FlexibleWindowTest, TheCloseButtonNeverMeetsTheContentAndTheTitleStaysInThePanel) {
  // The first message is short, and the others are long enough to put pressure on the layout, one
  // of them with accented letters.
  const char* messages[] = {
      "Registered!",
      "You have no account yet: choose a nickname before you play, it is yours for good.",
      "Você ainda não tem conta: escolha um apelido antes de jogar, ele será seu para sempre."};
  for (const char* message : messages) {
    SCOPED_TRACE(message);
    // The empty action matters: with null in its place the notice would be a waiting one with its
    // close button hidden, and the rectangle checks on that button would prove little.
    window->RequestNotice(
        "Attention", message, [] {}, nullptr);
    Frames();
    engine::Rect panel = window->background->rectTransform()->screenRect();
    engine::Rect close = window->closeButton->GetComponent<engine::RectTransform>()->screenRect();
    engine::Text* text = window->textComponent->text.Get();
    engine::Rect body = text->rectTransform()->screenRect();
    EXPECT_FALSE(Meet(close, body));
    EXPECT_TRUE(Inside(window->tittle_text->rectTransform()->screenRect(), panel));
    EXPECT_FALSE(Meet(close, window->tittle_text->rectTransform()->screenRect()));
    EXPECT_TRUE(Inside(close, panel));
    EXPECT_TRUE(Inside(body, panel));
    EXPECT_GE(panel.height, close.height + body.height);  // a one-line notice keeps its frame
    // Body text at least 16 pixels on the 1280 × 720 screen this canvas stands for.
    EXPECT_GE(text->fontSize * text->rectTransform()->lossyScale().y, 16.f);
  }

  // The icon grid's cells stay clear of the close button too.
  MultipleChoiceData grid(3, 60, 60);
  grid.InsertData({FlexibleIconData("a", MakeSprite(4, 4), nullptr, nullptr),
                   FlexibleIconData("b", MakeSprite(4, 4), nullptr, nullptr),
                   FlexibleIconData("c", MakeSprite(4, 4), nullptr, nullptr)});
  window->Clear();
  auto* cells = window->RequestElement<FlexibleMultipleChoice>(grid);
  window->Configure(275);
  Frames();
  engine::Rect close = window->closeButton->GetComponent<engine::RectTransform>()->screenRect();
  ASSERT_EQ(cells->pool.elementData.size(), 3u);
  for (auto& cell : cells->pool.elementData)
    EXPECT_FALSE(Meet(close, cell->GetComponent<engine::RectTransform>()->screenRect()));

  // A grid narrower than its title widens to the title; cells without icons hold their
  // titles over the whole cell, cells with icons below the icon again.
  MultipleChoiceData narrow(1, 91, 36);
  narrow.InsertData({FlexibleIconData("Aura", nullptr, nullptr, nullptr),
                     FlexibleIconData("Name Color", nullptr, nullptr, nullptr)});
  window->Clear();
  window->ConfigureTittle("configuration");
  cells = window->RequestElement<FlexibleMultipleChoice>(narrow);
  window->Configure(111);
  Frames();
  engine::Text* title = window->tittle_text.Get();
  EXPECT_LE(title->Measure(0).x, title->rectTransform()->rect().width);
  // At least two rather than exactly two, because the element cleared above can be reused and its
  // pool can still hold the three cells of the earlier grid.
  ASSERT_GE(cells->pool.elementData.size(), 2u);
  auto* plain = cells->pool.elementData[0]->GetComponent<FlexibleIcon>();
  engine::Vector2 middle = plain->GetComponent<engine::RectTransform>()->screenRect().center();
  EXPECT_NEAR(plain->tittle_text->rectTransform()->screenRect().center().x, middle.x, 0.01f);
  EXPECT_NEAR(plain->tittle_text->rectTransform()->screenRect().center().y, middle.y, 0.01f);
  // The same cell goes from no icon to an icon, so its title has to leave the centred position.
  // Screen y grows upwards, so the smaller centre is the lower one.
  plain->Configure(FlexibleIconData("a", MakeSprite(4, 4), nullptr, nullptr));
  Frames();
  EXPECT_LT(plain->tittle_text->rectTransform()->screenRect().center().y,
            plain->icon_image->rectTransform()->screenRect().center().y);
}

TEST_F(FlexibleWindowTest, NoticeCloseButtonsAndTheButtonSound) {
  world.Service<UiHooks>().playButtonSound = [&] { events.push_back("sound"); };
  // A notice made with RequestNotice runs its action on a press but stays on screen. The action
  // comes before the sound, the reverse of the scroll window's back button.
  window->RequestNotice(
      "T", "waiting", [&] { events.push_back("close"); }, nullptr);
  Frames();
  EXPECT_EQ(window->textComponent->GetText(), "waiting");
  ASSERT_TRUE(window->closeButton->gameObject()->activeSelf());
  window->closeButton->Press();
  EXPECT_EQ(events, (std::vector<std::string>{"close", "sound"}));
  EXPECT_TRUE(Shown());

  events.clear();
  // Starts as true so that the check below also fails if the callback is not called. With
  // OnRequestNotice the press closes the window first, and the action runs once the animated
  // object is hidden.
  bool shownAtClose = true;
  window->OnRequestNotice(
      "T", "done", [&] { shownAtClose = Shown(); }, nullptr);
  Frames();
  window->closeButton->Press();
  Frames();
  EXPECT_FALSE(shownAtClose);
  EXPECT_FALSE(window->Openned());

  window->ConfigureCloseButton(nullptr);
  EXPECT_FALSE(window->closeButton->gameObject()->activeSelf());
}

TEST_F(FlexibleWindowTest, BottomButtonsAreReusedInOrder) {
  Open();
  window->Configure(275);
  std::vector<FlexibleButtonData> row = {FlexibleButtonData(
                                             "Yes", [&] { events.push_back("yes"); }, true),
                                         FlexibleButtonData("No", nullptr, false)};
  // Writes the component used for each entry back into the caller's vector, which is why the
  // vector is a named variable and its entries can be read afterwards. The third argument of an
  // entry decides whether its button can be pressed.
  window->ConfigureFlexibleButton(row);
  ASSERT_TRUE(row[0].Component && row[1].Component);
  FlexibleLayoutButton* first = row[0].Component.Get();
  EXPECT_FALSE(row[1].Component->button_component->interactable());
  // Clear also puts the bottom buttons away. The next set starts again from the first one, so "Ok"
  // appears on the object that used to say "Yes".
  window->Clear();
  EXPECT_FALSE(first->gameObject()->activeSelf());
  std::vector<FlexibleButtonData> next = {FlexibleButtonData("Ok", nullptr, true)};
  window->ConfigureFlexibleButton(next);
  EXPECT_EQ(next[0].Component.Get(), first);
  EXPECT_EQ(first->tittle_text->text(), "Ok");
}

TEST_F(FlexibleWindowTest, OverrideEventsRunOnceBeforeTheAnimationsOwnCallback) {
  // The stored event runs at the end of the next animation, ahead of that animation's own
  // callback, and is then dropped. The closing that follows reports only "closed".
  window->InsertOverrideEvent({[&] { events.push_back("override"); }});
  window->ExternalOpen([&] { events.push_back("opened"); });
  Frames();
  window->ExternalClose([&] { events.push_back("closed"); });
  Frames();
  EXPECT_EQ(events, (std::vector<std::string>{"override", "opened", "closed"}));
}

TEST_F(FlexibleWindowTest, RequestsKeepTheRealStateAndWaitForAnimations) {
  ui.instantAnimations = false;
  window->ExternalOpen([&] { events.push_back("open1"); });
  window->ExternalClose([&] { events.push_back("close1"); });  // arrives during the opening
  window->ExternalClose([&] { events.push_back("close2"); });  // taken once: already closed
  // One long advance lets the opening finish and the waiting requests follow. The second close
  // finds the window closed already, yet its callback must still run, or its caller would wait
  // without end.
  world.Advance(2);
  EXPECT_EQ(events, (std::vector<std::string>{"open1", "close1", "close2"}));
  EXPECT_FALSE(window->Openned());
  EXPECT_FALSE(Shown());

  ui.instantAnimations = true;
  events.clear();
  Open();
  // The window is already open, so there is nothing to bring in, but the callback still has to run
  // exactly once.
  window->ExternalOpen([&] { events.push_back("again"); });  // recomposed in place
  Frames();
  EXPECT_EQ(events, std::vector<std::string>{"again"});
  EXPECT_TRUE(window->Openned());
  EXPECT_TRUE(Shown());
}

TEST_F(FlexibleWindowTest, NoticesQueuedBehindAnAnimationShowOnlyTheLastOne) {
  ui.instantAnimations = false;
  window->ExternalOpen(nullptr);  // still opening when both notices arrive
  window->RequestNotice("First", "one", nullptr, nullptr);
  // Both notices wait for the opening to end. The later one must replace the earlier entirely: no
  // text "one" may stay enabled beside "two", and the title has to be the second.
  window->RequestInput("Second", "two", FlexibleInputSettings(), nullptr, nullptr);
  world.Advance(2);
  std::vector<std::string> texts;
  int inputs = 0;
  for (auto& e : window->IFlexibleData) {
    // The list also holds pooled elements that are switched off, and these may carry old text, so
    // only enabled ones are counted.
    if (!e || !e->enabled) continue;
    // IFlexibleData mixes element classes, so the cast is what tells texts and inputs apart.
    if (auto* t = dynamic_cast<FlexibleText*>(e.Get())) texts.push_back(t->GetText());
    if (dynamic_cast<FlexibleInput*>(e.Get())) ++inputs;
  }
  EXPECT_EQ(texts, std::vector<std::string>{"two"});
  EXPECT_EQ(inputs, 1);
  EXPECT_EQ(window->tittle_text->text(), "Second");
}

TEST_F(FlexibleWindowTest, AClickWhileTheWindowComesInNeverReachesTheScreenBehind) {
  // A button of the screen behind, on a canvas drawn under the window's.
  auto* behind = world.CreateObject("Behind")->AddComponent<engine::Canvas>();
  // The order of -1 puts this canvas behind the window, so a press at a shared point ought to be
  // taken by the window first.
  behind->sortingOrder = -1;
  engine::Button* button = uibuild::CaptionButton("Play", behind->rectTransform(), {200, 60});
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  ui.instantAnimations = false;
  window->RequestNotice("Attention", "Coming in", nullptr, nullptr);
  Frames(1);  // the opening animation has only begun
  // The animated object is still inactive at this moment, so something other than the visible
  // panel has to stop the click.
  ASSERT_FALSE(Shown());
  // A press and a release at the same point, which together would make a click on whatever lies
  // there. The frame run afterwards lets the event system handle them.
  for (auto kind : {engine::PointerInput::Kind::Down, engine::PointerInput::Kind::Up})
    ui.events().Feed({kind, 0, {400, 300}, {}});
  Frames(1);
  EXPECT_EQ(clicks, 0);
}

TEST_F(FlexibleWindowTest, OverrideNoticeNeverWritesIntoAReusedElementAndKeepsAWayOut) {
  window->RequestNotice("T", "waiting", nullptr, nullptr);
  Frames();
  window->Clear();
  // After Clear this request can receive the very text element that the notice was using.
  // OverrideNotice must notice that the element has changed hands and leave its text alone.
  auto* other = window->RequestElement<FlexibleText>(FlexibleTextSettings("someone else's"));
  window->OverrideNotice("result", nullptr);
  EXPECT_EQ(other->GetText(), "someone else's");

  window->RequestNotice("T", "waiting", nullptr, nullptr);
  Frames();
  EXPECT_FALSE(window->closeButton->gameObject()->activeSelf());  // a waiting notice
  // The waiting notice had no close button. Replacing its text brings one up even with a null
  // action, and a press on it closes the window, so the player is not left stuck on the result.
  window->OverrideNotice("failed", nullptr);
  EXPECT_EQ(window->textComponent->GetText(), "failed");
  ASSERT_TRUE(window->closeButton->gameObject()->activeSelf());
  window->closeButton->Press();
  Frames();
  EXPECT_FALSE(window->Openned());
}

TEST_F(FlexibleWindowTest, DisconnectAndNetworkTextsComeFromTheStringTables) {
  // Wrapping the key in angle brackets shows two things at once: that the text went through this
  // hook, and which key was asked for.
  world.Service<UiHooks>().localise = [](std::string_view key) {
    return "<" + std::string(key) + ">";
  };
  window->OnNetworkRequest(nullptr);
  Frames();
  EXPECT_EQ(window->tittle_text->text(), "<networkRequestTittle>");
  // Arrives while the network notice is still open, so the content is replaced in place and the
  // window stays open. The given action waits for the press on the close button.
  window->OnDisconnect([&] { events.push_back("closed"); });
  Frames();
  EXPECT_TRUE(window->Openned());
  EXPECT_EQ(window->tittle_text->text(), "<disconnectedTittle>");
  EXPECT_EQ(window->textComponent->GetText(), "<disconnectedMessage>");
  window->closeButton->Press();
  Frames();
  EXPECT_EQ(events, std::vector<std::string>{"closed"});
}

TEST_F(FlexibleWindowTest, AClassWithoutATemplateGivesNothingAndALogLine) {
  // Nothing has been requested before this point, so no pooled element can stand in for the
  // missing template. Callers must be ready for a null result.
  window->templateList.clear();
  EXPECT_EQ(window->RequestElement<FlexibleText>(FlexibleTextSettings("x")), nullptr);
  EXPECT_TRUE(Logged("no template"));
}

TEST_F(FlexibleWindowTest, AlignmentTable) {
  EXPECT_EQ(UITools::GetPosition(UIAligment::UpperCenter), (engine::Vector2{0.5f, 1}));
  // A number cast into the enum, here 12, gives (0, 0) rather than reading past the known
  // positions.
  EXPECT_EQ(UITools::GetPosition(static_cast<UIAligment>(12)), (engine::Vector2{0, 0}));
  window->OverrideAnchor(UIAligment::MiddleCenter);
  EXPECT_EQ(window->background->rectTransform()->anchorMin(), (engine::Vector2{0, 0}));
  window->OverrideAnchor(UIAligment::UpperLeft);
  EXPECT_EQ(window->background->rectTransform()->anchorMax(), (engine::Vector2{0, 1}));
}

// ---- single elements

TEST_F(FlexibleWindowTest, ButtonSizeRule) {
  Open();
  struct Case {
    const char* name;
    bool horizontal, overrideSize;
    SpritePtr sprite;
    float width, height;
  };
  // The given size is 30. Horizontally the width is 40 with overrideSize, else it follows the
  // sprite: 30 * 60 / 20 = 90. Vertically the height follows the sprite: 30 * 20 / 60 = 10.
  // Without a sprite the vertical height stays 30, and so does the horizontal width for a 0 × 0
  // sprite, where a ratio would divide by zero. A -1 marks a side that is not checked.
  std::vector<Case> cases = {
      {"horizontal default", true, true, MakeSprite(60, 20), 40, -1},
      {"horizontal aspect", true, false, MakeSprite(60, 20), 90, -1},
      {"vertical", false, true, MakeSprite(60, 20), -1, 10},
      {"vertical without sprite", false, true, nullptr, -1, 30},
      {"horizontal zero-size sprite", true, false, MakeSprite(0, 0), 30, -1},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto s = std::make_shared<FlexibleButton::Settings>("b", c.sprite, Action([] {}));
    s->Configure(c.horizontal, 30);
    s->overrideSize = c.overrideSize;
    auto* b = window->RequestElement<FlexibleButton>(s);
    ASSERT_NE(b, nullptr);
    if (c.width >= 0) {
      EXPECT_FLOAT_EQ(b->layoutElement->preferredWidthValue, c.width);
    }
    if (c.height >= 0) {
      EXPECT_FLOAT_EQ(b->layoutElement->preferredHeightValue, c.height);
      // The vertical size is also kept in Value, which has to agree with the layout element.
      EXPECT_FLOAT_EQ(b->Value, c.height);
    }
    // Gives the button back, so the next case can receive the same one and would show any size
    // left over from this case.
    b->Reset();
  }
}

TEST_F(FlexibleWindowTest, ButtonClicks) {
  Open();
  auto s = std::make_shared<FlexibleButton::Settings>("b", nullptr,
                                                      Action([&] { events.push_back("event"); }));
  // The record now has both an event and an OnCallback. A press runs just the event, as the single
  // entry below shows.
  s->OnCallback = [&](FlexibleButton::Settings&) { events.push_back("callback"); };
  s->DisableOnClick = true;
  auto* b = window->RequestElement<FlexibleButton>(s);
  b->button_component->Press();
  EXPECT_EQ(events, std::vector<std::string>{"event"});
  EXPECT_FALSE(b->button_component->interactable());

  auto g = std::make_shared<FlexibleGridButton::Settings>(
      "g", nullptr, Action([&] { events.push_back("grid"); }));
  // The grid button takes the same flag but stays pressable after a click, unlike the plain button
  // above.
  g->DisableOnClick = true;
  auto* gb = window->RequestElement<FlexibleGridButton>(g);
  gb->button_component->Press();
  EXPECT_TRUE(gb->button_component->interactable());
  EXPECT_EQ(events.back(), "grid");

  // An empty record still yields a button, but one that cannot be pressed, since there is no
  // action to run.
  auto* none = window->RequestElement<FlexibleButton>(FlexibleButton::Record());
  EXPECT_FALSE(none->button_component->interactable());
}

TEST_F(FlexibleWindowTest, GridButtonIconSurvivesAReset) {
  Open();
  auto g = std::make_shared<FlexibleGridButton::Settings>("g", nullptr, Action([] {}));
  g->ImageSettings = ImageSettings(MakeSprite(8, 8), 20, 20);
  auto* gb = window->RequestElement<FlexibleGridButton>(g);
  EXPECT_TRUE(gb->icon_image->gameObject()->activeSelf());
  // Half transparency is set so that Reset has something to undo. It must hide the icon and bring
  // alpha back to 1, or the next user of this button would inherit a faded icon.
  gb->SetIconAlpha(0.5f);
  gb->Reset();
  EXPECT_FALSE(gb->icon_image->gameObject()->activeSelf());
  EXPECT_EQ(gb->icon_image->color.a, 1);
  ASSERT_TRUE(g->ImageSettings.has_value());  // the caller's record keeps its icon
  auto* again = window->RequestElement<FlexibleGridButton>(g);
  EXPECT_EQ(again, gb);
  EXPECT_TRUE(gb->icon_image->gameObject()->activeSelf());
}

TEST_F(FlexibleWindowTest, IconStepperAndToggle) {
  Open();
  // Default data has no title, sprite or action; the point is that the request goes through, so
  // the pointer is not used.
  auto* icon = window->RequestElement<FlexibleSimpleButton>(FlexibleIconData());
  (void)icon;
  auto* grid = window->RequestElement<FlexibleMultipleChoice>(MultipleChoiceData(0, 60, 60));
  ASSERT_NE(grid, nullptr);  // no item list and no cells per row: an empty grid
  // Zero cells per row is raised to one, which keeps the grid's column count usable.
  EXPECT_EQ(grid->gridComponent->constraintCount, 1);

  auto* num = window->RequestElement<FlexibleNumeral>(
      FlexibleNumeralSettings("n", "5", [](bool up, ValueRef<std::string>& v) {
        if (up) v.value = "6";
      }));
  num->OnClick(true);
  EXPECT_EQ(num->value_text->text(), "6");
  // The listener leaves the value alone when going down, and the text turns empty instead of
  // staying "6". So the value handed over does not start from the shown text, and a listener has
  // to write it on each click.
  num->OnClick(false);
  EXPECT_EQ(num->value_text->text(), "");

  std::vector<bool> first, second;
  auto* t = window->RequestElement<FlexibleToggle>(
      ToggleSettings("t", false, [&](bool v) { first.push_back(v); }));
  // After Reset the same toggle serves a second request. Its first listener has to be gone by
  // then, or one change would reach both vectors.
  t->Reset();
  auto* t2 = window->RequestElement<FlexibleToggle>(
      ToggleSettings("t", true, [&](bool v) { second.push_back(v); }));
  EXPECT_EQ(t2, t);
  EXPECT_TRUE(t->toggle->isOn());
  EXPECT_TRUE(first.empty() && second.empty());  // configuring calls no listener
  t->toggle->SetIsOn(false);
  EXPECT_EQ(second, std::vector<bool>{false});
  EXPECT_TRUE(first.empty());
}

TEST_F(FlexibleWindowTest, IconCellsShowOrHideTheirIcon) {
  Open();
  MultipleChoiceData d(2, 60, 60);
  // Starts at -1, which is neither cell's number, so a click that reaches no action can be told
  // from a click on the first cell.
  int clicked = -1;
  d.InsertData({FlexibleIconData("none", nullptr, nullptr, [&] { clicked = 0; }),
                FlexibleIconData("icon", MakeSprite(4, 4), nullptr, [&] { clicked = 1; })});
  auto* grid = window->RequestElement<FlexibleMultipleChoice>(d);
  ASSERT_EQ(grid->pool.elementData.size(), 2u);
  // A cell without an icon keeps its image object and makes it transparent with alpha 0, rather
  // than switching it off.
  EXPECT_EQ(grid->pool.elementData[0]->icon_image->color.a, 0);
  EXPECT_EQ(grid->pool.elementData[1]->icon_image->color.a, 1);
  grid->pool.elementData[1]->OnClick();
  EXPECT_EQ(clicked, 1);
}

// ---- containers

TEST_F(FlexibleWindowTest, ButtonRowSizesItsButtonsToTheRow) {
  Open();
  FlexibleButtonGroupSettings gs(30, true);
  gs.Insert(std::make_shared<FlexibleButton::Settings>("a", MakeSprite(90, 30), Action([] {})));
  gs.Insert(std::make_shared<FlexibleButton::Settings>("b", nullptr, Action([] {})));
  auto* row = window->RequestElement<FlexibleHorizontalGroup>(gs);
  ASSERT_EQ(row->ElementData().size(), 2u);
  EXPECT_FLOAT_EQ(row->layoutElement->preferredHeightValue, 30);
  // A 90 × 30 sprite at height 30 would ask for a width of 90, yet both buttons get 40, the
  // default width from the size rule. The row's settings win over the sprite's shape.
  for (auto& b : row->ElementData()) {
    EXPECT_FLOAT_EQ(b->layoutElement->preferredWidthValue, 40);
  }
  EXPECT_EQ(gs.data[0]->Component.Get(), row->ElementData()[0].Get());  // the caller's record

  engine::RectTransform* content = row->scrollProperty.Content();
  engine::Vector2 editorPivot = content->pivot();
  row->Reset();
  EXPECT_EQ(content->pivot(), editorPivot);  // never aligned: the pivot stays
  row = window->RequestElement<FlexibleHorizontalGroup>(gs);
  row->AlignmentContent(UIAligment::UpperCenter);
  EXPECT_EQ(content->pivot(), (engine::Vector2{0.5f, 1}));
  // Once a row has been aligned, Reset sets the pivot to (0, 0.5), so the next user does not
  // inherit the upper centre.
  row->Reset();
  EXPECT_EQ(content->pivot(), (engine::Vector2{0, 0.5f}));
}

TEST_F(FlexibleWindowTest, AContainerSetsAndHandsBackTheCallersOwnRecord) {
  Open();
  // A store grid: the pressed item's own record leads to its button, which it disables.
  FlexibleGridSettings s(60, 3);
  std::vector<FlexibleGridButton::Record> items;
  // Holds addresses rather than copies, so the comparison below proves that the callback received
  // the caller's own record and not an equal one.
  std::vector<const FlexibleGridButton::Settings*> pressed;
  for (int i = 0; i < 2; ++i)
    items.push_back(std::make_shared<FlexibleGridButton::Settings>(
        std::to_string(i), nullptr, [&](FlexibleGridButton::Settings& r) {
          pressed.push_back(&r);
          // Component is filled in when the grid is requested, so it is tested before use. Through
          // it the pressed item disables its own button while the other one stays pressable.
          if (r.Component) r.Component->EnableButton(false);
        }));
  s.Insert(items);
  auto* grid = window->RequestElement<FlexibleGrid, FlexibleGridSettings, FlexibleGridButton>(s);
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(items[1]->Component.Get(), grid->GetElement(1));
  grid->GetElement(1)->button_component->Press();
  EXPECT_EQ(pressed, std::vector<const FlexibleGridButton::Settings*>{items[1].get()});
  EXPECT_FALSE(grid->GetElement(1)->button_component->interactable());
  EXPECT_TRUE(grid->GetElement(0)->button_component->interactable());

  FlexibleButtonGroupSettings gs(30, true);
  // The same check for a row: the address stored on the press must be that of the record inserted
  // above.
  const FlexibleButton::Settings* pressedInRow = nullptr;
  auto record = std::make_shared<FlexibleButton::Settings>(
      "a", nullptr, [&](FlexibleButton::Settings& r) { pressedInRow = &r; });
  gs.Insert(record);
  auto* row = window->RequestElement<FlexibleHorizontalGroup>(gs);
  EXPECT_EQ(record->Component.Get(), row->ElementData()[0].Get());
  row->ElementData()[0]->button_component->Press();
  EXPECT_EQ(pressedInRow, record.get());
}

TEST_F(FlexibleWindowTest, GridReusesItsButtons) {
  Open();
  // Makes n records titled by their index, so a button's text tells which item it was given.
  auto settingsWith = [](int n) {
    FlexibleGridSettings s(60, 3);
    std::vector<FlexibleGridButton::Record> items;
    for (int i = 0; i < n; ++i)
      items.push_back(std::make_shared<FlexibleGridButton::Settings>(std::to_string(i), nullptr,
                                                                     Action([] {})));
    s.Insert(items);
    return s;
  };
  EXPECT_FLOAT_EQ(FlexibleGridSettings(60, 3).height, 33.5f);
  auto* grid = window->RequestElement<FlexibleGrid, FlexibleGridSettings, FlexibleGridButton>(
      settingsWith(3));
  ASSERT_NE(grid, nullptr);
  std::vector<FlexibleGridButton*> firstThree;
  for (int i = 0; i < 3; ++i) firstThree.push_back(grid->GetElement(i));
  // Three buttons go back to the pool and five are asked for. The first three must return at the
  // same indices, and two are added behind them.
  grid->Reset();
  grid = window->RequestElement<FlexibleGrid, FlexibleGridSettings, FlexibleGridButton>(
      settingsWith(5));
  ASSERT_EQ(grid->pool.elementData.size(), 5u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(grid->GetElement(i), firstThree[size_t(i)]);
  EXPECT_EQ(grid->GetElement(4)->tittle_text->text(), "4");
  // An index past the last button gives null instead of reading outside the pool.
  EXPECT_EQ(grid->GetElement(9), nullptr);
  // Reset keeps all five buttons in the pool, each disabled and inactive, ready for the next
  // request.
  grid->Reset();
  for (auto& b : grid->pool.elementData) {
    EXPECT_FALSE(b->enabled || b->gameObject()->activeSelf());
  }

  FlexibleImageGridSettings images(2, 50);
  EXPECT_EQ(images.textSettings.alignment, engine::TextAnchor::MiddleCenter);
  EXPECT_FLOAT_EQ(images.textSettings.size, 10);
  images.Register(FlexibleImageData("pictured", MakeSprite(4, 4)));
  images.Register(FlexibleImageData("bare", nullptr));
  auto* imageGrid = window->RequestElement<FlexibleImageGrid>(images);
  ASSERT_EQ(imageGrid->pool.elementData.size(), 2u);
  EXPECT_EQ(imageGrid->pool.elementData[0]->icon_image->color.a, 1);
  EXPECT_EQ(imageGrid->pool.elementData[1]->icon_image->color.a, 0);
}

TEST_F(FlexibleWindowTest, AWindowWithoutATweenStillOpensAndClosesAndLogs) {
  // Without a tween no animation end will arrive, so opening and closing have to finish within the
  // call itself. That is why this test runs no frames before its checks.
  window->_animationMotor->_motor->mainTween.Reset();
  window->ExternalOpen([&] { events.push_back("open"); });
  EXPECT_TRUE(Shown());
  EXPECT_FALSE(window->OnAnimation());
  window->ExternalClose([&] { events.push_back("close"); });
  EXPECT_FALSE(Shown());
  window->ExternalOpen([&] { events.push_back("again"); });  // not stuck behind a lost end
  EXPECT_EQ(events, (std::vector<std::string>{"open", "close", "again"}));
  EXPECT_TRUE(Logged("has no tween"));

  // Now the motor is missing as well, one level above the tween. Closing must still hide the
  // window, run the callback and leave no animation marked as running.
  window->_animationMotor->_motor.Reset();
  window->ExternalClose([&] { events.push_back("no motor"); });
  EXPECT_FALSE(Shown());
  EXPECT_FALSE(window->OnAnimation());
  EXPECT_EQ(events.back(), "no motor");
}

}  // namespace
