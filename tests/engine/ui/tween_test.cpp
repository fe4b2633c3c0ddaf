/*
 * Steps a test world by set amounts of time and checks what panel tweens and value tweens have
 * written and reported by then. A panel tween flips its open state at the toggle, but its end
 * events wait for a later frame, so the tests run a frame between an action and the check of its
 * event. Value tweens come from the ui's tween runner and return a handle, through which a test
 * stops or finishes one early.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/core/GameObject.h"
#include "engine/ui/PanelTween.h"
#include "engine/ui/Tween.h"

using namespace engine;

namespace {

class TweenTest : public engine::testing::UiFixture {
 protected:
  void SetUp() override {
    panel = Box(root, {200, 100});
    tween = panel->gameObject()->AddComponent<PanelTween>();
    tween->duration = 0.5f;
    tween->ease = Ease::Linear;
    tween->onIntroEnd.AddListener([this] { log.push_back("intro"); });
    tween->onExitEnd.AddListener([this] { log.push_back("exit"); });
  }
  float Alpha() const { return panel->GetComponent<CanvasGroup>()->alpha; }
  RectTransform* panel = nullptr;
  PanelTween* tween = nullptr;
  std::vector<std::string> log;
};

TEST_F(TweenTest, ToggleAlternatesAndEndEventsComeFromTheFrameUpdate) {
  tween->duration = 0;
  tween->Toggle();
  EXPECT_TRUE(tween->isOpen()) << "the state flips at toggle time";
  EXPECT_TRUE(log.empty()) << "no end event inside the toggle, even without a duration";
  Frame();
  EXPECT_EQ(log, std::vector<std::string>{"intro"});
  tween->duration = 0.5f;
  tween->Toggle();
  EXPECT_FALSE(tween->isOpen());
  // Half of the 0.5 s closing has run, so the linear fade from 1 to 0 stands at 0.5.
  world.Advance(0.25f, 0.05f);
  EXPECT_NEAR(Alpha(), 0.5f, 1e-4);
  EXPECT_EQ(log.size(), 1u);
  // 0.25 + 0.3 = 0.55 s passes the 0.5 s duration with a step to spare, so rounding can't hold
  // back the end.
  world.Advance(0.3f, 0.05f);
  EXPECT_EQ(log, (std::vector<std::string>{"intro", "exit"}));
  EXPECT_FLOAT_EQ(Alpha(), 0);
  world.Advance(1);
  EXPECT_EQ(log.size(), 2u);
  // A toggle from an inactive panel shows it.
  panel->gameObject()->SetActive(false);
  tween->Toggle();
  EXPECT_TRUE(panel->gameObject()->activeSelf());
}

TEST_F(TweenTest, TheEnabledFlagHoldsTheAnimation) {
  tween->animatePosition = true;
  tween->closedPosition = {0, -100};
  tween->openPosition = {0, 50};
  tween->Toggle();
  // 2 s is four times the duration, but a disabled tween makes no progress: it stays pending until
  // it is enabled again.
  tween->SetEnabled(false);
  world.Advance(2, 0.1f);
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(tween->isAnimating());
  tween->SetEnabled(true);
  world.Advance(0.6f, 0.1f);
  EXPECT_EQ(log, std::vector<std::string>{"intro"});
  EXPECT_EQ(panel->anchoredPosition(), Vector2(0, 50));
}

TEST_F(TweenTest, SetStateAndFadeValuesApplyWithoutAnimating) {
  tween->SetFadeValues(0, 0.6f);
  tween->SetState(true);
  EXPECT_TRUE(tween->isOpen());
  EXPECT_FLOAT_EQ(Alpha(), 0.6f);
  Frame();
  EXPECT_TRUE(log.empty());
  tween->Toggle();  // plays the closing
  tween->Complete();
  EXPECT_FLOAT_EQ(Alpha(), 0);
  EXPECT_TRUE(log.empty()) << "Complete jumps to the end; the event comes with the frame";
  Frame();
  EXPECT_EQ(log, std::vector<std::string>{"exit"});
  ui.instantAnimations = true;
  tween->Toggle();
  Frame();
  EXPECT_EQ(log.back(), "intro");
}

TEST_F(TweenTest, EndEventsRunASnapshotOfTheirListeners) {
  tween->onIntroEnd.RemoveAllListeners();
  std::vector<std::string> ran;
  // The list is emptied and refilled while it is being run. The snapshot still holds second and
  // third, while late has to wait for the next intro.
  tween->onIntroEnd.AddListener([&] {
    ran.push_back("first");
    tween->onIntroEnd.RemoveAllListeners();
    tween->onIntroEnd.AddListener([&] { ran.push_back("late"); });
  });
  tween->onIntroEnd.AddListener([&] { ran.push_back("second"); });
  tween->onIntroEnd.AddListener([&] {
    ran.push_back("third");
    tween->Toggle();  // a listener may start the next animation
  });
  tween->Toggle();
  tween->Complete();
  Frame();
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "second", "third"}));
  EXPECT_FALSE(tween->isOpen());
  // Finishes the closing begun by the third listener, so the next toggle opens the panel and fires
  // the intro event again.
  tween->Complete();
  Frame();
  tween->Toggle();
  tween->Complete();
  Frame();
  EXPECT_EQ(ran.back(), "late");
}

TEST_F(TweenTest, ValueTweensMoveFadeScaleFillAndCanBeKilledOrCompleted) {
  Image* img = Panel(root, {10, 10});
  img->SetType(Image::Type::Filled);
  img->SetFillAmount(0);
  int done = 0;
  TweenHandle move = ui.tweens().Move(panel, {100, 0}, 1, Ease::Linear, [&] { ++done; });
  TweenHandle fill = ui.tweens().Fill(img, 1, 1, Ease::Linear, [&] { ++done; });
  TweenHandle fade = ui.tweens().Fade(img, 0, 1, Ease::Linear, [&] { ++done; });
  world.Advance(0.5f, 0.05f);
  EXPECT_NEAR(panel->anchoredPosition().x, 50, 1e-3);
  EXPECT_NEAR(img->fillAmount(), 0.5f, 1e-3);
  fade.Kill();
  // Unlike the panel tween, a value tween's Complete runs its callback inside the call: done is 1
  // before another frame.
  fill.Complete();
  EXPECT_FLOAT_EQ(img->fillAmount(), 1);
  EXPECT_EQ(done, 1);
  world.Advance(1);
  EXPECT_EQ(done, 2) << "the killed fade never reports";
  EXPECT_FALSE(move.IsRunning());
  // Kill leaves the value where it was: halfway through the fade from alpha 1 to 0.
  EXPECT_NEAR(img->color.a, 0.5f, 1e-3);

  // A tween whose target goes away ends silently.
  ui.tweens().Scale(img->rectTransform(), {2, 2}, 1, Ease::Linear, [&] { ++done; });
  world.Destroy(img->gameObject());
  world.Advance(2);
  EXPECT_EQ(done, 2);
  EXPECT_EQ(ui.tweens().runningCount(), 0);
}

}  // namespace
