/*
 * Tests the controller that opens, closes and swaps sets of screens, and with it the window
 * animator, the fading notice and the radial bar. A set is a root object with child screens, all
 * hidden at first. A request goes from the screen to its controller, which plays a tween, shows or
 * hides the objects and runs the caller's action. Where timing matters, a test turns instant
 * animations off and moves time with Advance.
 */
#include <string>
#include <vector>

#include "UiTestFixture.h"
#include "engine/core/GameObject.h"
#include "ui/MenuAnimation.h"
#include "ui/UiBuild.h"
#include "ui/WindowAnimation.h"

using engine::GameObject;

namespace {

// Makes these methods of the base class callable from the tests and adds no behaviour of its own.
struct TestScreen : MenuCharacterUpgrade {
  using MenuCharacterUpgrade::ChangeFromScreen;
  using MenuCharacterUpgrade::ChangeScreen;
  using MenuCharacterUpgrade::ChangeToScreen;
  using MenuCharacterUpgrade::CloseScreen;
  using MenuCharacterUpgrade::OpenScreen;
};

class MenuAnimationTest : public UiTest {
 protected:
  MenuAnimationTest() {
    controller = uibuild::ScreenController(root);
    screen = world.CreateObject("Screen")->AddComponent<TestScreen>();
    screen->animationController = controller;
    setA = MakeSet("A", 2);
    setB = MakeSet("B", 1);
    // The stored copy and setA share their state: after a ChangeScreen on the screen,
    // setA.GetSelectedScreen() gives the new one. The tests read results through setA and setB for
    // that reason.
    screen->animationParams = setA;
  }
  // Builds a root and its screens, named after the set: "A" with 2 gives ARoot, A0 and A1. All
  // start inactive, so an object that is active later was switched on by a request.
  MenuAnimationParams MakeSet(const std::string& name, int screens) {
    MenuAnimationParams p;
    GameObject* rootObj = uibuild::Rect((name + "Root").c_str(), root, {10, 10})->gameObject();
    rootObj->SetActive(false);
    p.SetCanvasObject(rootObj);
    for (int i = 0; i < screens; ++i) {
      GameObject* s = uibuild::Rect((name + std::to_string(i)).c_str(),
                                    rootObj->GetComponent<engine::RectTransform>(), {5, 5})
                          ->gameObject();
      s->SetActive(false);
      p.AddScreen(s);
    }
    return p;
  }
  // Reads the object's own flag, so a screen can count as shown under a hidden root. Tests that
  // need both check both. Null counts as hidden.
  static bool Shown(GameObject* g) { return g && g->activeSelf(); }

  MenuAnimationController* controller = nullptr;
  TestScreen* screen = nullptr;
  MenuAnimationParams setA, setB;
  std::vector<std::string> events;
};

TEST_F(MenuAnimationTest, OpeningShowsScreenAndRootWhenItEndsThenRunsTheAction) {
  ui.instantAnimations = false;
  controller->tween->duration = 0.2f;
  bool bothShownWhenRun = false;
  screen->ExternalOpen(setB, [&] {
    // Recorded inside the action, because a check made afterwards could not tell whether the
    // objects were shown before it ran.
    bothShownWhenRun = Shown(setB.canvasObject()) && Shown(setB.GetSelectedScreen());
    events.push_back("open");
  });
  // ExternalOpen stores the given set at once, before the animation ends. OpenScreen with a set
  // does not, as the next test shows.
  EXPECT_EQ(screen->animationParams, setB);
  // These frames end within the 0.2 second opening, so nothing is shown and the action has not
  // run.
  Frames(6);
  EXPECT_FALSE(Shown(setB.canvasObject()));
  EXPECT_TRUE(events.empty());
  world.Advance(0.3f);
  ASSERT_EQ(events, std::vector<std::string>{"open"});
  EXPECT_TRUE(bothShownWhenRun);
  EXPECT_FALSE(controller->tween->enabled());
}

TEST_F(MenuAnimationTest, OpenScreenWithASetLeavesTheStoredSetForClosing) {
  screen->OpenScreen(setB);
  Frames();
  EXPECT_TRUE(Shown(setB.canvasObject()));
  // CloseScreen takes no set and works on the stored one. B was only passed to OpenScreen, so it
  // stays on show.
  screen->CloseScreen(nullptr);
  Frames();
  EXPECT_TRUE(Shown(setB.canvasObject()));  // the stored set A was closed, not B
  EXPECT_EQ(screen->animationParams, setA);
}

TEST_F(MenuAnimationTest, ASecondRequestDropsTheFirstOnesPendingSteps) {
  ui.instantAnimations = false;
  screen->ExternalOpen(setA, [&] { events.push_back("first"); });
  // Arrives before any time has passed. If requests were queued, "first" would run too and set A
  // would show up.
  screen->ExternalOpen(setB, [&] { events.push_back("second"); });
  world.Advance(1);
  EXPECT_EQ(events, std::vector<std::string>{"second"});
  EXPECT_FALSE(Shown(setA.canvasObject()));
}

TEST_F(MenuAnimationTest, ChangeScreenRunsItsActionBeforeTheNewScreenShows) {
  screen->ExternalOpen(setA, nullptr);
  Frames();
  // Starts as true, so the test also fails if the action never runs.
  bool screen1ShownAtAction = true;
  screen->ChangeScreen(1, [&] {
    screen1ShownAtAction = Shown(setA.GetSelectedScreen()) && setA.GetSelectedScreen() != nullptr;
  });
  // The root is hidden within the call itself and comes back together with the new screen.
  EXPECT_FALSE(Shown(setA.canvasObject()));
  Frames();
  EXPECT_FALSE(screen1ShownAtAction);
  EXPECT_TRUE(Shown(setA.canvasObject()));
  EXPECT_EQ(setA.GetSelectedScreen()->name, "A1");
}

TEST_F(MenuAnimationTest, ChangeToAndFromOtherSets) {
  screen->ExternalOpen(setA, nullptr);
  Frames();
  // The index belongs to the set being opened: 0 is B's only screen here, and 1 in the call below
  // is A1. The stored set A is the other side of both changes.
  screen->ChangeToScreen(setB, 0);
  Frames();
  EXPECT_FALSE(Shown(setA.canvasObject()));
  EXPECT_TRUE(Shown(setB.canvasObject()));
  screen->ChangeFromScreen(setB, 1);
  Frames();
  EXPECT_FALSE(Shown(setB.canvasObject()));
  EXPECT_TRUE(Shown(setA.canvasObject()));
  EXPECT_EQ(setA.GetSelectedScreen()->name, "A1");
}

// The action runs while the opening is being completed. Whatever the controller clears at that
// point must not take away the close that the action has just asked for.
TEST_F(MenuAnimationTest, AFollowUpThatStartsANewRequestKeepsItsListenersAndTween) {
  // The open action closes the screen again: that close must still complete.
  screen->ExternalOpen(setA, [&] { screen->CloseScreen([&] { events.push_back("closed"); }); });
  Frames(4);
  EXPECT_EQ(events, std::vector<std::string>{"closed"});
  EXPECT_FALSE(Shown(setA.canvasObject()));
  EXPECT_FALSE(controller->tween->isOpen());
}

TEST_F(MenuAnimationTest, RequestsKeepTheRealState) {
  // A close on a closed screen completes at once without playing the opening.
  screen->CloseScreen([&] { events.push_back("closed"); });
  // No frame has passed, so the action ran inside the call.
  EXPECT_EQ(events, std::vector<std::string>{"closed"});
  EXPECT_FALSE(controller->tween->isOpen());
  EXPECT_FALSE(controller->tweenImage->gameObject()->activeSelf());
  // An open on an open screen stays open and runs its action.
  screen->ExternalOpen(setA, nullptr);
  Frames();
  screen->ExternalOpen(setA, [&] { events.push_back("again"); });
  Frames();
  EXPECT_EQ(events.back(), "again");
  EXPECT_TRUE(controller->tween->isOpen());
  EXPECT_TRUE(Shown(setA.canvasObject()));
}

TEST_F(MenuAnimationTest, ABadScreenIndexIsRefusedAtRequestTime) {
  // Set A has screens 0 and 1, so 5 is out of range. The request is turned down before the tween
  // starts, and its action is dropped rather than run later.
  screen->OpenScreen(5, [&] { events.push_back("open"); });
  EXPECT_TRUE(Logged("screen index 5"));
  EXPECT_FALSE(controller->tween->isOpen());
  Frames();
  EXPECT_TRUE(events.empty());
  EXPECT_FALSE(Shown(setA.canvasObject()));
}

TEST_F(MenuAnimationTest, AControllerWithoutATweenShowsAndHidesAtOnceAndRunsTheActions) {
  // Without a tween there is nothing to wait for, so the checks follow each request with no frame
  // between.
  controller->tween.Reset();
  screen->ExternalOpen(setA, [&] { events.push_back("open"); });
  // Kept for comparison, since the selected screen of setA moves on with ChangeScreen.
  GameObject* first = setA.GetSelectedScreen();
  EXPECT_TRUE(Shown(setA.canvasObject()) && Shown(first));
  screen->ChangeScreen(1, [&] { events.push_back("change"); });
  EXPECT_NE(setA.GetSelectedScreen(), first);
  EXPECT_TRUE(Shown(setA.GetSelectedScreen()));
  EXPECT_FALSE(Shown(first));
  screen->ChangeToScreen(setB, 0);
  EXPECT_TRUE(Shown(setB.canvasObject()));
  EXPECT_FALSE(Shown(setA.canvasObject()));
  screen->ExternalClose(setB, [&] { events.push_back("close"); });
  EXPECT_FALSE(Shown(setB.canvasObject()));
  EXPECT_EQ(events, (std::vector<std::string>{"open", "change", "close"}));
  EXPECT_TRUE(Logged("has no tween"));
}

TEST_F(MenuAnimationTest, WindowClosingResetsTheSurfaceImageBeforeTheAction) {
  WindowAnimation* anim = uibuild::WindowAnimator(root);
  GameObject* window = uibuild::Rect("Window", root, {10, 10})->gameObject();
  GameObject* surface = uibuild::Rect("Surface", root, {10, 10})->gameObject();
  WindowParam param(surface, window);
  anim->ExternalOpen(param, [&] { events.push_back("open"); });
  Frames();
  EXPECT_TRUE(window->activeSelf() && surface->activeSelf());
  engine::Image* img = anim->_motor->canvasImage.Get();
  bool resetAtAction = false;
  anim->ExternalClose(param, [&] {
    // Read inside the action: the surface image must already be inactive and fully transparent
    // when the caller takes over.
    resetAtAction = !img->gameObject()->activeSelf() && img->color.a == 0;
    events.push_back("close");
  });
  EXPECT_FALSE(window->activeSelf());
  Frames();
  EXPECT_EQ(events, (std::vector<std::string>{"open", "close"}));
  EXPECT_TRUE(resetAtAction);
  // The motor's order override: -1 asks for the default.
  anim->_motor->canvas = canvas;
  // The default order is 3, so -1 gives 3 and not a negative order.
  anim->OverrideOrder(-1);
  EXPECT_EQ(canvas->sortingOrder, 3);
  anim->OverrideOrder(7);
  EXPECT_EQ(canvas->sortingOrder, 7);
}

TEST_F(MenuAnimationTest, FadeInHoldsThenRunsItsActionsOnce) {
  ui.instantAnimations = false;
  GameObject* notice = uibuild::Rect("Notice", root, {10, 10})->gameObject();
  auto* tween = notice->AddComponent<engine::PanelTween>();
  tween->duration = 0.2f;
  auto* fade = notice->AddComponent<UiAnimationSingle>();
  fade->tween = tween;
  int runs = 0;
  // Fading in takes 0.2 seconds, the hold 1 and fading out 0.2, which makes 1.4. The action has
  // not run at that point, but has by 1.7, and no later time runs it again.
  fade->FadeIn(1, {[&] { ++runs; }});
  world.Advance(1.4f);
  EXPECT_EQ(runs, 0);
  world.Advance(0.3f);
  EXPECT_EQ(runs, 1);
  world.Advance(2);
  EXPECT_EQ(runs, 1);

  // A second fade while shown restarts the hold; one while fading out fades in again. Either
  // way the notice ends hidden, each follow-up running once.
  for (float second : {0.5f, 1.3f}) {
    SCOPED_TRACE(second);
    runs = 0;
    fade->FadeIn(1, {[&] { ++runs; }});
    // A wait of 0.5 seconds ends within the hold, which lasts from 0.2 to 1.2, and 1.3 falls in
    // the fade-out.
    world.Advance(second);
    fade->FadeIn(1, {[&] { runs += 10; }});
    world.Advance(3);
    // Ten means that the second action ran once. The first would have added 1, so the new request
    // dropped it.
    EXPECT_EQ(runs, 10);
    EXPECT_FALSE(tween->isOpen());
    EXPECT_FALSE(tween->isAnimating());
  }

  fade->tween.Reset();  // a notice without a tween still hands over to its follow-up
  runs = 0;
  fade->FadeIn(1, {[&] { ++runs; }});
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(Logged("has no tween"));
}

TEST_F(MenuAnimationTest, RadialBarReportsDoneOnceOnTheNextFrame) {
  auto* bar = world.CreateObject("Bar")->AddComponent<RadialProgressBar>();
  bar->fillImage = uibuild::Picture("Fill", root, {10, 10});
  bar->textLabel = uibuild::Label("Label", root, {10, 10});
  int done = 0;
  bar->Init();
  bar->OnDone([&] { ++done; });
  bar->SetValue(0.995f);
  Frames(1);
  // The percentage is cut off, not rounded, so 0.995 gives 99% and the label does not claim 100%
  // before the bar is done.
  EXPECT_EQ(bar->textLabel->text(), "99%");
  EXPECT_FALSE(bar->isDone());
  bar->SetValue(1.2f);
  Frames(1);
  // Values above 1 are shown as they are. The label changes one frame before the done report,
  // which is why the count is still 0 here.
  EXPECT_EQ(bar->textLabel->text(), "120%");
  EXPECT_EQ(done, 0);
  Frames(1);
  EXPECT_EQ(done, 1);
  bar->SetValue(0.5f);
  bar->OnDone([&] { done += 10; });  // added after the report: runs once, then dropped
  Frames(3);
  // The first listener gave 1 and the late one added 10, so neither ran twice. The label keeps
  // 120% because a finished bar ignores the new value of 0.5.
  EXPECT_EQ(done, 11);
  EXPECT_EQ(bar->textLabel->text(), "120%");
}

}  // namespace
