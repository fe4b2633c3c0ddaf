/*
 * Checks two components that react to events from outside the game: push messages become log
 * lines, and developer keys act on the resource cache and on animators. Each test builds its own
 * world, raises the event or key through the world's services and steps frames before it looks at
 * the result. The key tests run with the developer setting off as well as on, and off must change
 * nothing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/DeveloperComponents.h"
#include "core/startup/PushMessagingController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/PushMessaging.h"
#include "engine/render/Animator.h"

namespace {

TEST(PushMessagingControllerTest, LogsTheTokenMaskedAndTheSender) {
  engine::World world;
  world.CreateObject("push")->AddComponent<PushMessagingController>();
  std::vector<std::string> lines;
  int sink = engine::log::AddSink(
      [&](engine::log::Level, std::string_view line) { lines.emplace_back(line); });
  world.Step(0.01f);  // Start subscribes
  auto& push = world.Service<engine::PushMessaging>();
  push.RaiseToken("secret-token-123456");
  push.RaiseMessage({"news-server", "body"});
  world.Step(0.01f);
  // The sink writes into the local vector, so it is removed before that vector goes away.
  engine::log::RemoveSink(sink);
  // One line for each event. The first must not contain the full token, and the second names the
  // sender but leaves out the message body.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].find("secret-token-123456"), std::string::npos);
  EXPECT_NE(lines[0].find("Receive: "), std::string::npos);
  EXPECT_EQ(lines[1], "->>>>>>>>>>>>>>>>>>>>> Receive: news-server");
}

TEST(DeveloperComponentsTest, KeysDoNothingUnlessTheSettingIsOn) {
  engine::World world;
  world.resources().Put<int>("cached", std::make_shared<int>(1));
  world.CreateObject("dev")->AddComponent<ResoucesXD>();
  auto& input = world.Service<engine::Input>();
  world.Service<DeveloperSettings>().enabled = false;
  // Press and release each get a frame of their own, so the later press counts as a new one.
  input.InjectKeyDown(engine::KeyCode::N);
  world.Step(0.01f);
  input.InjectKeyUp(engine::KeyCode::N);
  world.Step(0.01f);
  EXPECT_EQ(world.resources().cachedCount(), 1u);
  world.Service<DeveloperSettings>().enabled = true;
  input.InjectKeyDown(engine::KeyCode::N);
  world.Step(0.01f);
  input.InjectKeyUp(engine::KeyCode::N);
  world.Step(0.01f);
  EXPECT_EQ(world.resources().cachedCount(), 0u);
}

TEST(DeveloperComponentsTest, KeyMGivesTheListedAnimatorsATestController) {
  engine::World world;
  std::vector<std::shared_ptr<engine::AnimatorController>> controllers;
  for (int i = 0; i < 9; ++i) {
    controllers.push_back(std::make_shared<engine::AnimatorController>());
    world.resources().Put<engine::AnimatorController>("teste " + std::to_string(i),
                                                      controllers.back());
  }
  auto* dev = world.CreateObject("dev")->AddComponent<ResoucesXD>();
  auto* animator = world.CreateObject("fighter")->AddComponent<engine::Animator>();
  // The empty entry checks that the key skips unset animators in the list.
  dev->animator = {animator, nullptr};
  auto& input = world.Service<engine::Input>();
  // Off comes first: a controller given in an earlier round would stay on the animator and spoil
  // the check that nothing was given.
  for (bool on : {false, true}) {
    world.Service<DeveloperSettings>().enabled = on;
    input.InjectKeyDown(engine::KeyCode::M);
    world.Step(0.01f);
    input.InjectKeyUp(engine::KeyCode::M);
    world.Step(0.01f);
    // Looks only for membership among the nine, so the test does not depend on which controller
    // the key picks.
    bool given = std::find(controllers.begin(), controllers.end(),
                           animator->runtimeAnimatorController()) != controllers.end();
    EXPECT_EQ(given, on);
  }
}

}  // namespace
