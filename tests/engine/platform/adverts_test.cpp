/*
 * Runs adverts through simulated time and checks which events reach a listener, in what order and
 * how late. The fixture's listener collects each event as a pair of kind and event; a test
 * initialises the service, may choose an outcome, shows an advert and then advances the world,
 * because later frames deliver the events, not the call itself. The last test installs a panel as
 * presenter and follows its banner, countdown and close button.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/AdvertPanel.h"
#include "engine/platform/Adverts.h"
#include "engine/ui/Selectable.h"

namespace {

using engine::AdvertEvent;
using engine::AdvertKind;
using engine::Adverts;
using Events = std::vector<std::pair<AdvertKind, AdvertEvent>>;

class AdvertsTest : public ::testing::Test {
 protected:
  AdvertsTest() {
    ads.SetWatchSeconds(1);
    ads.AddListener([this](AdvertKind k, AdvertEvent e) { events.emplace_back(k, e); });
  }
  void Seconds(float s) { world.Advance(s, 0.1f); }

  engine::World world;
  // Bound from world, so it must stay declared after it.
  Adverts& ads = world.Service<Adverts>();
  Events events;
};

TEST_F(AdvertsTest, NothingLoadsOrShowsWithoutAKey) {
  EXPECT_FALSE(ads.Initialize(""));
  EXPECT_FALSE(ads.IsRewardedLoaded());
  EXPECT_FALSE(ads.ShowRewarded());
  EXPECT_FALSE(ads.ShowInterstitial());
  ads.ShowBanner(engine::BannerPosition::Top);
  EXPECT_FALSE(ads.bannerShown(engine::BannerPosition::Top));
  // Twice the one-second video length passes, so an event that was merely delayed would show up.
  Seconds(2);
  EXPECT_TRUE(events.empty());
}

TEST_F(AdvertsTest, AVideoEndsAsSetAndItsEventsArriveOnLaterFrames) {
  const struct {
    Adverts::Outcome outcome;
    Events expected;
  } cases[] = {
      {Adverts::Outcome::Watched,
       {{AdvertKind::Rewarded, AdvertEvent::Shown},
        {AdvertKind::Rewarded, AdvertEvent::Watched},
        {AdvertKind::Rewarded, AdvertEvent::Closed}}},
      {Adverts::Outcome::Skipped,
       {{AdvertKind::Rewarded, AdvertEvent::Shown}, {AdvertKind::Rewarded, AdvertEvent::Closed}}},
      {Adverts::Outcome::FailedToShow, {{AdvertKind::Rewarded, AdvertEvent::FailedToShow}}},
  };
  ASSERT_TRUE(ads.Initialize("key"));
  // The cases share one service, so each advert must be over and the next one loaded before the
  // following pass can show it.
  for (const auto& c : cases) {
    events.clear();
    ads.SetOutcome(c.outcome);
    ASSERT_TRUE(ads.IsRewardedLoaded());
    ASSERT_TRUE(ads.ShowRewarded());
    EXPECT_TRUE(events.empty());  // never inside the call
    Seconds(0.5f);
    EXPECT_LE(events.size(), 1u);  // nothing ends before the video's length
    // Brings the total to 1.5 s, past the one-second video, so the whole sequence has arrived.
    Seconds(1);
    EXPECT_EQ(events, c.expected) << int(c.outcome);
    EXPECT_TRUE(ads.IsRewardedLoaded());
  }
  // An interstitial only closes.
  events.clear();
  // Even with this outcome the expected list has no Watched event, since only rewarded videos
  // report one.
  ads.SetOutcome(Adverts::Outcome::Watched);
  ASSERT_TRUE(ads.ShowInterstitial());
  EXPECT_FALSE(ads.IsInterstitialLoaded());  // one advert at a time
  Seconds(1.5f);
  EXPECT_EQ(events, (Events{{AdvertKind::Interstitial, AdvertEvent::Shown},
                            {AdvertKind::Interstitial, AdvertEvent::Closed}}));
}

TEST_F(AdvertsTest, NoFillLoadsNothingAndRaisedEventsArriveLate) {
  ads.Initialize("key");
  ads.SetFill(false);
  EXPECT_FALSE(ads.IsRewardedLoaded());
  EXPECT_FALSE(ads.ShowRewarded());
  // A listener removed while an event is being delivered is not called any more.
  int removed = 0;
  // Captures the id by reference because it is known only once the next listener is added. The
  // first event removes that listener before its turn; the second event removes the same id again,
  // which must do no harm. The fixture's own listener still gets both events.
  ads.AddListener([&](AdvertKind, AdvertEvent) { ads.RemoveListener(removed); });
  removed = ads.AddListener([&](AdvertKind, AdvertEvent) { ADD_FAILURE() << "removed"; });
  ads.Raise(AdvertKind::Interstitial, AdvertEvent::Closed);
  ads.Raise(AdvertKind::Interstitial, AdvertEvent::Closed);
  Seconds(0.1f);
  EXPECT_EQ(events.size(), 2u);
}

TEST_F(AdvertsTest, TheWindowPanelCountsDownAndClosingEarlyIsNotWatched) {
  auto panel = std::make_unique<engine::AdvertPanel>(world);
  // The service takes ownership below, so this plain pointer is the test's only way to the panel
  // and holds only while the service keeps it.
  engine::AdvertPanel* shown = panel.get();
  ads.SetPresenter(std::move(panel));
  ads.Initialize("key");
  ads.SetWatchSeconds(3);
  ads.ShowBanner(engine::BannerPosition::Bottom);
  ASSERT_NE(shown->banner(engine::BannerPosition::Bottom), nullptr);
  EXPECT_TRUE(shown->banner(engine::BannerPosition::Bottom)->activeSelf());
  EXPECT_FALSE(shown->banner(engine::BannerPosition::Top)->activeSelf());

  ads.ShowRewarded();
  ASSERT_TRUE(shown->video()->activeSelf());
  EXPECT_EQ(shown->countdownText(), "Reward in 3 s");
  // 1.8 s are left of 3, and the countdown rounds up to 2.
  Seconds(1.2f);
  EXPECT_EQ(shown->countdownText(), "Reward in 2 s");
  shown->video()
      ->transform()
      ->Find("Panel/Close")
      ->gameObject()
      ->GetComponent<engine::Button>()
      ->Press();
  EXPECT_FALSE(shown->video()->activeSelf());
  // Waits past the video's full length, so a Watched event still pending after the early close
  // would be caught.
  Seconds(3);
  EXPECT_EQ(events, (Events{{AdvertKind::Rewarded, AdvertEvent::Shown},
                            {AdvertKind::Rewarded, AdvertEvent::Closed}}));
  events.clear();
  ads.ShowRewarded();
  // Left alone for 3.2 s, the three-second video ends by itself: the panel hides, and Watched
  // comes before Closed.
  Seconds(3.2f);
  EXPECT_FALSE(shown->video()->activeSelf());
  EXPECT_EQ(events, (Events{{AdvertKind::Rewarded, AdvertEvent::Shown},
                            {AdvertKind::Rewarded, AdvertEvent::Watched},
                            {AdvertKind::Rewarded, AdvertEvent::Closed}}));
}

}  // namespace
