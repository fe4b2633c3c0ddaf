/*
 * Tests how a World moves between registered scenes. The fixture registers A and B, each with a
 * build index and a function that fills the world, and a listener that notes loads as name plus
 * index. LoadImmediately switches on the spot, LoadScene at the frame boundary, and LoadSceneAsync
 * over several frames through an operation that can hold back the switch.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

struct Loader : Component {
  std::string target;
  bool requested = false;
  std::string* sceneSeenAfterRequest = nullptr;  // outlives the loader, which the switch destroys
  void Update() override {
    // Keeps the request to one, however often this is updated before the switch.
    if (requested) return;
    requested = true;
    world().scenes().LoadScene(target);
    // The switch waits for the frame boundary: the caller's handler finishes in the old scene.
    *sceneSeenAfterRequest = world().scenes().activeSceneName();
  }
  World& world() { return gameObject()->world(); }
};

class Scenes : public ::testing::Test {
 protected:
  void SetUp() override {
    world.scenes().Register("A", 0, [](World& w) { w.CreateObject("a-object"); });
    world.scenes().Register("B", 1, [](World& w) { w.CreateObject("b-object"); });
    world.scenes().AddLoadedListener([this](const std::string& name, int index) {
      loads.push_back(name + std::to_string(index));
    });
  }
  World world;
  std::vector<std::string> loads;
};

}  // namespace

TEST_F(Scenes, SwitchHappensAtTheFrameBoundaryAndKeepsPersistentObjects) {
  ASSERT_TRUE(world.scenes().LoadImmediately("A"));
  auto* keeper = world.CreateObject("keeper");
  world.DontDestroyOnLoad(keeper);
  // Not marked itself: it survives the switch through its parent.
  auto* child = world.CreateObject("keeper-child", keeper->transform());
  // A Ref reads as empty once its object is destroyed, which a plain pointer cannot show; keeper
  // and child are plain pointers because they must survive.
  Ref<GameObject> sceneObject = world.Find("a-object");
  std::string sceneSeenAfterRequest;
  auto* loader = world.CreateObject("loader")->AddComponent<Loader>();
  loader->target = "B";
  loader->sceneSeenAfterRequest = &sceneSeenAfterRequest;
  Ref<Loader> loaderRef = loader;
  world.Step(0.016f);
  EXPECT_EQ(sceneSeenAfterRequest, "A");
  EXPECT_FALSE(loaderRef);
  EXPECT_EQ(world.scenes().activeSceneName(), "B");
  EXPECT_EQ(world.scenes().activeSceneBuildIndex(), 1);
  EXPECT_FALSE(sceneObject);
  EXPECT_NE(world.Find("b-object"), nullptr);
  EXPECT_EQ(world.Find("keeper"), keeper);
  EXPECT_EQ(world.Find("keeper-child"), child);
  EXPECT_EQ(loads, (std::vector<std::string>{"A0", "B1"}));
}

TEST_F(Scenes, AsyncLoadClimbsToPointNineThenActivates) {
  world.scenes().LoadImmediately("A");
  auto op = world.scenes().LoadSceneAsync("B");
  ASSERT_TRUE(op);
  // Set before the first step, so the load can climb but not activate: progress holds at 0.9 and A
  // stays the active scene.
  op->allowSceneActivation = false;
  std::vector<float> seen;
  for (int i = 0; i < 5; ++i) {
    world.Step(0.016f);
    seen.push_back(op->progress());
  }
  EXPECT_FLOAT_EQ(seen.back(), 0.9f);
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(world.scenes().activeSceneName(), "A");
  for (size_t i = 1; i < seen.size(); ++i) EXPECT_GE(seen[i], seen[i - 1]);
  op->allowSceneActivation = true;
  // A single frame after the permission is enough to bring in B.
  world.Step(0.016f);
  EXPECT_TRUE(op->isDone());
  EXPECT_FLOAT_EQ(op->progress(), 1.f);
  EXPECT_EQ(world.scenes().activeSceneName(), "B");
}

TEST_F(Scenes, UnknownScenesAreRefused) {
  EXPECT_FALSE(world.scenes().LoadScene("Nowhere"));
  // Only the indices 0 and 1 are registered.
  EXPECT_FALSE(world.scenes().LoadScene(7));
  EXPECT_EQ(world.scenes().LoadSceneAsync("Nowhere"), nullptr);
}
