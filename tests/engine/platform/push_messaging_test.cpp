/*
 * Checks that raised tokens and messages wait for the next world step before listeners see them,
 * and that a removed listener hears nothing more.
 */
#include "engine/platform/PushMessaging.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(PushMessagingTest, EventsReachListenersOnTheNextFrame) {
  World world;
  auto& push = world.Service<PushMessaging>();
  std::vector<std::string> tokens, senders;
  push.AddTokenListener([&](const std::string& t) { tokens.push_back(t); });
  int id = push.AddMessageListener([&](const PushMessage& m) { senders.push_back(m.from); });
  push.RaiseToken("tok");
  push.RaiseMessage({"server", "hello"});
  EXPECT_TRUE(tokens.empty());
  world.Step(1.f / 60);
  EXPECT_EQ(tokens, std::vector<std::string>{"tok"});
  EXPECT_EQ(senders, std::vector<std::string>{"server"});
  // Removed before the next message is raised, so the count below stays at one even after a
  // further step.
  push.RemoveListener(id);
  push.RaiseMessage({"other", ""});
  world.Step(1.f / 60);
  EXPECT_EQ(senders.size(), 1u);
}

}  // namespace
}  // namespace engine
