/*
 * Runs the start-up and loading scenes with chosen frame times and checks when they hand over and
 * what they show until then. Scenes are registered first, the opening one is loaded at once, and
 * from there time moves only when the world is stepped, so waits are measured in world time. The
 * scenes led to are mostly empty, since the change of the active scene's name is what ends a wait.
 */
#include "core/startup/SceneFlow.h"
#include "engine/core/GameObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/Game.h"
#include "app/GameSetup.h"
#include "core/StaticComponents.h"
#include "core/startup/ClientWindow.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiService.h"

namespace {

TEST(SceneFlowTest, StartupMakesTheLocatorAndLoadsPatcherAfterTwoTenths) {
  engine::World world;
  world.resources().SetRoot(GAME_SOURCE_DIR "/assets");
  // The locator is made from a registered template, so this must come before the start scene is
  // loaded.
  RegisterCoreTemplates(world);
  world.scenes().Register("Start", 0, &BuildStartupScene);
  world.scenes().Register("Patcher", 1, [](engine::World&) {});
  ASSERT_TRUE(world.scenes().LoadImmediately("Start"));
  EXPECT_TRUE(StaticComponents::instance);
  const float dt = 0.01f;
  world.Step(dt);  // the scene's first frame: the wait starts here
  // Measured from after the first frame. The loop below gives up at one second of world time, so a
  // scene that never changes fails the check instead of hanging.
  double started = world.time().time;
  while (world.scenes().activeSceneName() == "Start" && world.time().time < 1) world.Step(dt);
  EXPECT_EQ(world.scenes().activeSceneName(), "Patcher");
  // The wait can end only on a frame, so the tolerance is one frame of 0.01 plus a little for
  // rounding.
  EXPECT_NEAR(world.time().time - started, 0.2, 0.011);
  EXPECT_TRUE(StaticComponents::instance);  // kept across the load
}

TEST(SceneFlowTest, TheStartSceneShowsTheGamesTitleFromItsFirstFrame) {
  engine::World world;
  world.resources().SetRoot(GAME_SOURCE_DIR "/assets");
  RegisterCoreTemplates(world);
  world.scenes().Register("Start", 0, &BuildStartupScene);
  ASSERT_TRUE(world.scenes().LoadImmediately("Start"));
  world.Step(0.01f);
  const std::string title = ClientWindow::Load(world).title;
  bool shown = false;
  // Goes through what is really drawn after a single frame, so a title that exists but is hidden,
  // or appears later, does not count.
  for (engine::Graphic* g : world.Service<engine::UiService>().DrawOrder())
    if (auto* text = dynamic_cast<engine::Text*>(g)) shown |= text->text() == title;
  EXPECT_TRUE(shown) << title;
}

TEST(SceneFlowTest, LoadingBarPercentages) {
  struct Case {
    float progress;
    const char* text;
  };
  // Progress is divided by 0.9 and held between 0 and 1: 0.405 / 0.9 gives 45.00%, 1 would give
  // 111% but stays at 100.00%, and -0.2 stays at 0.00%.
  const Case cases[] = {{0, "0.00%"},      {0.405f, "45.00%"}, {0.45f, "50.00%"},
                        {0.9f, "100.00%"}, {1, "100.00%"},     {-0.2f, "0.00%"}};
  for (const auto& c : cases) EXPECT_EQ(LoadingBar::ProgressText(c.progress), c.text);
}

TEST(SceneFlowTest, LoadingBarWaitsHalfASecondThenLoads) {
  engine::World world;
  world.scenes().Register("Loading", 0, [](engine::World& w) {
    auto* bar = w.CreateObject("bar")->AddComponent<LoadingBar>();
    bar->LoadingSceneName = "Game";
    bar->sliderBar = w.CreateObject("slider")->AddComponent<engine::Slider>();
    bar->loadingLabel = w.CreateObject("label")->AddComponent<engine::Text>();
  });
  world.scenes().Register("Game", 1, [](engine::World&) {});
  world.scenes().LoadImmediately("Loading");
  auto* bar = world.FindObjectOfType<LoadingBar>();
  engine::Slider* slider = bar->sliderBar.Get();
  engine::Text* label = bar->loadingLabel.Get();
  world.Step(0.1f);
  EXPECT_EQ(bar->loadingText, "Loading...");
  EXPECT_EQ(label->text(), "Loading...");
  EXPECT_FALSE(bar->sliderVisible);
  EXPECT_FALSE(slider->gameObject()->activeSelf());
  // Brings the time to 0.5 s in frames of 0.1, and the extra step goes past the half second: the
  // slider appears and a percentage replaces the waiting text.
  world.Advance(0.4f, 0.1f);
  world.Step(0.1f);
  EXPECT_TRUE(bar->loadScene);
  EXPECT_TRUE(bar->sliderVisible);
  EXPECT_TRUE(slider->gameObject()->activeSelf());
  EXPECT_NE(bar->loadingText, "Loading...");
  EXPECT_EQ(label->text(), bar->loadingText);
  EXPECT_FLOAT_EQ(slider->value(), bar->sliderValue);
  for (int i = 0; i < 10 && world.scenes().activeSceneName() != "Game"; ++i) world.Step(0.1f);
  EXPECT_EQ(world.scenes().activeSceneName(), "Game");
}

TEST(SceneFlowTest, LoadSceneAsyncShowsProgressAfterThreeTenths) {
  engine::World world;
  // A Ref turns false when its object is destroyed, which the loop below relies on once the
  // loading scene, and the bar with it, is gone.
  engine::Ref<RadialProgressBar> bar;
  world.scenes().Register("Loading", 0, [&bar](engine::World& w) {
    auto* screen = w.CreateObject("screen")->AddComponent<LoadSceneAsync>();
    screen->sceneToLoad = "Game";
    bar = w.CreateObject("bar")->AddComponent<RadialProgressBar>();
    screen->radialBar = bar;
  });
  world.scenes().Register("Game", 1, [](engine::World&) {});
  world.scenes().LoadImmediately("Loading");
  world.Advance(0.25f, 0.05f);
  ASSERT_TRUE(bar);
  EXPECT_EQ(bar->Value(), 0.f);  // nothing shown before 0.3 s
  // The screen's own change and completion handlers are on the bar.
  EXPECT_EQ(bar->OnChangeEvent.listenerCount(), 1);
  EXPECT_EQ(bar->OnDoneEvent.listenerCount(), 1);
  std::vector<float> values;
  // At most twenty frames of 0.05, one second in all. The bar is read only while it exists, so the
  // last value is from before the change of scene.
  for (int i = 0; i < 20 && world.scenes().activeSceneName() != "Game"; ++i) {
    world.Step(0.05f);
    if (bar) values.push_back(bar->Value());
  }
  EXPECT_EQ(world.scenes().activeSceneName(), "Game");
  ASSERT_FALSE(values.empty());
  EXPECT_GT(values.back(), 0.f);
  // Equal neighbours pass, so the bar may stand still but must not go back.
  EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
  EXPECT_LE(values.back(), 1.f);
}

TEST(SceneFlowTest, ClientRegistersItsScenesAndTemplate) {
  engine::World world;
  RegisterGame(world);
  EXPECT_TRUE(world.scenes().Has(kStartupScene));
  EXPECT_TRUE(world.scenes().Has("Patcher"));
  EXPECT_TRUE(world.templates().Has("Static Components"));
}

}  // namespace
