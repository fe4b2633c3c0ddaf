#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "economy/adverts/Propaganda.h"
#include "economy/money/Vip.h"
#include "tests/economy/LocatorFixture.h"

namespace {

using engine::AdvertEvent;
using engine::AdvertKind;

class PropagandaTest : public LocatorTest {
 protected:
  AdvertisingReward Offer(int value, DinheiroType type = DinheiroType::Azul) {
    AdvertisingReward r;
    r.value = value;
    r.moneyType = type;
    return r;
  }
  // Dereferences locator, which stays null until Make or Start has run.
  Propaganda& adverts() { return *locator->propaganda; }
};

TEST_F(PropagandaTest, AWatchedVideoPaysAmountTimesCoinRateTimesVip) {
  constexpr int kMax = std::numeric_limits<int>::max();
  const struct {
    int value, coinRate;
    bool vip;
    int paid;
  } cases[] = {
      {10, 2, false, 20},          {10, 2, true, 40},  // the sample VIP multiplier is 2
      {10, 0, false, 0},           {10, -3, true, 0},  // a server rate below 0 pays nothing
      {2000000000, 5, true, kMax},                     // no wrap-around
  };
  Start();
  // The cases share one world, so the saved amount goes back to 0 before each. 10 × 2 × 2 pays 40,
  // a negative rate pays 0, and 2000000000 × 5 × 2 does not fit an int, so it stops at the largest
  // one.
  for (const auto& c : cases) {
    prefs.SetInt(Wallet(DinheiroType::Azul).saveName, 0);
    Wallet(DinheiroType::Azul).GetDinheiro();
    locator->configuracaoBase->coinRate = c.coinRate;
    locator->vip->isVip = c.vip;
    int finished = 0;
    adverts().ShowRewarded(Offer(c.value), [&] { ++finished; });
    Seconds(1.5f);
    EXPECT_EQ(finished, 1);
    // Reads the stored preference, not the wallet object, so the payment must have been saved too.
    EXPECT_EQ(prefs.GetInt(Wallet(DinheiroType::Azul).saveName), c.paid) << c.value;
  }
}

TEST_F(PropagandaTest, OnlyTheNewestRequestIsPaidAndFinishedOnce) {
  Start();
  locator->configuracaoBase->coinRate = 1;
  std::vector<const char*> finished;
  adverts().ShowRewarded(Offer(30), [&] { finished.push_back("offer"); });
  // A request while the video plays replaces the remembered one (and its reward).
  adverts().RequestRewarded([&] { finished.push_back("fragment"); });
  Seconds(1.5f);
  EXPECT_EQ(finished, std::vector<const char*>{"fragment"});
  // The reward of 30 went with the replaced request: the video was watched, but the newer request
  // carries no reward.
  EXPECT_EQ(Wallet(DinheiroType::Azul).GetMoneyQuantity(), 0);
  // A late second completion of the same video finishes nothing more.
  ads.Raise(AdvertKind::Rewarded, AdvertEvent::Watched);
  // Leaves time for a delayed callback to appear before the count is checked.
  Seconds(0.2f);
  EXPECT_EQ(finished.size(), 1u);
}

TEST_F(PropagandaTest, SkippedFailedAndUnfilledVideosPayAndFinishNothing) {
  Start();
  int finished = 0;
  for (auto outcome : {engine::Adverts::Outcome::Skipped, engine::Adverts::Outcome::FailedToShow}) {
    ads.SetOutcome(outcome);
    adverts().ShowRewarded(Offer(10), [&] { ++finished; });
    Seconds(1.5f);
  }
  // A completion arriving after the failure belongs to no request.
  ads.Raise(AdvertKind::Rewarded, AdvertEvent::Watched);
  Seconds(0.2f);
  // Puts the outcome back to Watched, so that the missing fill is the one reason left for nothing
  // to be paid.
  ads.SetOutcome(engine::Adverts::Outcome::Watched);
  ads.SetFill(false);
  EXPECT_FALSE(adverts().IsRewardLoaded());
  // Starts as false so that the change to true is visible: the flag reports that adverts are
  // running but no video is loaded.
  bool notLoaded = false;
  EXPECT_FALSE(adverts().IsRewardLoaded(notLoaded));
  EXPECT_TRUE(notLoaded);
  adverts().ShowRewarded(Offer(10), [&] { ++finished; });
  Seconds(1.5f);
  EXPECT_EQ(finished, 0);
  EXPECT_EQ(Wallet(DinheiroType::Azul).GetMoneyQuantity(), 0);
}

TEST_F(PropagandaTest, AnInterstitialFinishesOnceAndAtOnceWhenNothingIsLoaded) {
  Start();
  int finished = 0;
  EXPECT_TRUE(adverts().ShowInterstitial([&] { ++finished; }));
  // The callback waits for the advert to close; running it at the call would let the game go on
  // behind the advert.
  EXPECT_EQ(finished, 0);
  Seconds(1.5f);
  EXPECT_EQ(finished, 1);
  // A late second closed event (and a failure) runs nothing again.
  ads.Raise(AdvertKind::Interstitial, AdvertEvent::Closed);
  ads.Raise(AdvertKind::Interstitial, AdvertEvent::FailedToShow);
  Seconds(0.2f);
  EXPECT_EQ(finished, 1);
  ads.SetOutcome(engine::Adverts::Outcome::FailedToShow);
  // True means an advert was started, even if it then fails to show; the failure still has to run
  // the callback, or the caller would wait forever.
  EXPECT_TRUE(adverts().ShowInterstitial([&] { ++finished; }));
  Seconds(0.2f);
  EXPECT_EQ(finished, 2);
  ads.SetFill(false);
  EXPECT_FALSE(adverts().ShowInterstitial([&] { ++finished; }));
  // No time passes after the call, so the callback ran before ShowInterstitial returned false. A
  // caller must not run its follow-up again on false.
  EXPECT_EQ(finished, 3);
}

TEST_F(PropagandaTest, BannersGoTopOrBottom) {
  Start();
  adverts().RequestBanner(true, true);
  adverts().IsShowBanner(true);
  EXPECT_TRUE(ads.bannerShown(engine::BannerPosition::Bottom));
  EXPECT_TRUE(ads.bannerShown(engine::BannerPosition::Top));
  // Hides the top banner and leaves the bottom one, which is controlled by the first argument of
  // RequestBanner.
  adverts().IsShowBanner(false);
  EXPECT_FALSE(ads.bannerShown(engine::BannerPosition::Top));
  EXPECT_TRUE(ads.bannerShown(engine::BannerPosition::Bottom));
  adverts().RequestBanner(false, true);
  EXPECT_FALSE(ads.bannerShown(engine::BannerPosition::Bottom));
}

TEST_F(PropagandaTest, WithoutAnAppKeyAdvertsStayOff) {
  // The key has to be cleared between Make and Start, because the start steps are where adverts
  // get initialized.
  Make().propaganda->appKey.clear();
  Start();
  EXPECT_FALSE(ads.initialized());
  EXPECT_FALSE(adverts().IsRewardLoaded());
  bool notLoaded = false;
  EXPECT_FALSE(adverts().IsRewardLoaded(notLoaded));
  EXPECT_FALSE(notLoaded);  // untouched
  adverts().RequestBanner(true, true);
  EXPECT_FALSE(ads.bannerShown(engine::BannerPosition::Bottom));
  // The callbacks add 1 and 10, so the sum tells which of them ran.
  int finished = 0;
  adverts().RequestRewarded([&] { ++finished; });
  EXPECT_FALSE(adverts().ShowInterstitial([&] { finished += 10; }));
  Seconds(1.5f);
  EXPECT_EQ(finished, 10);  // the interstitial's finish ran at once; the video never does
}

}  // namespace
