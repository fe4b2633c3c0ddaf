/*
 * Checks which addresses the opener passes to its launcher and how a failed start comes back to
 * the caller. The first two tests install a recording launcher, so they start no program; the last
 * one starts a real one.
 */
#include "engine/platform/PageOpener.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(PageOpenerTest, OnlyWebAddressesReachTheLauncher) {
  struct Case {
    const char* url;
    bool opened;
  };
  // An address passes with an http or https scheme in either case and a host after the slashes; a
  // space or newline later on still rejects it.
  const Case cases[] = {
      {"https://example.org/privacy", true},
      {"HTTP://example.org", true},
      {"http://127.0.0.1:8080/a?b=c", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"https://", false},
      {"https:///path", false},
      {"https://example.org/a b", false},
      {"https://example.org/\n--help", false},
      {"-https://example.org", false},
      {"", false},
  };
  World world;
  RecordingLauncher recorder;
  auto& opener = world.Service<PageOpener>();
  opener.SetLauncher(recorder.launcher());
  for (const auto& c : cases) {
    recorder.calls.clear();
    EXPECT_EQ(opener.OpenURL(c.url), c.opened) << c.url;
    if (c.opened) {
      ASSERT_EQ(recorder.calls.size(), 1u);
      // The address travels unchanged as an argument of its own.
      EXPECT_EQ(recorder.calls[0], (std::vector<std::string>{"xdg-open", c.url}));
    } else {
      EXPECT_TRUE(recorder.calls.empty()) << c.url;
    }
  }
}

TEST(PageOpenerTest, AFailedStartIsReported) {
  World world;
  RecordingLauncher recorder;
  // Makes the launcher report failure, so a valid address alone is not enough for success.
  recorder.result = false;
  auto& opener = world.Service<PageOpener>();
  opener.SetLauncher(recorder.launcher());
  EXPECT_FALSE(opener.OpenURL("https://example.org"));
}

TEST(PageOpenerTest, SpawnDetachedRunsAProgramFromAnArgumentList) {
  EXPECT_TRUE(PageOpener::SpawnDetached({"true"}));
  // An empty list names no program to run.
  EXPECT_FALSE(PageOpener::SpawnDetached({}));
}

}  // namespace
}  // namespace engine
