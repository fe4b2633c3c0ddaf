#pragma once
// The desktop stand-in of the advert service: rewarded videos, interstitials and banners at
// the top or the bottom of the screen. Nothing is fetched; a "video" is a short simulated wait.
//
//   auto& ads = world.Service<Adverts>();
//   ads.Initialize("app-key");
//   ads.AddListener([](AdvertKind kind, AdvertEvent e) { ... });
//   if (ads.IsRewardedLoaded()) ads.ShowRewarded();  // Shown, then Watched and Closed
//
// Every event reaches the listeners at the start of a frame, on the main loop, never inside
// the call that caused it. Until Initialize gets a non-empty key nothing is loaded and
// nothing is shown.
//
// A rewarded video that runs to its end raises Watched and then Closed; one closed before its
// end (the player's close button, CloseEarly) raises Closed alone. Without a presenter (headless
// runs, tests) the video ends as SetOutcome says; with one (the window) the player sees a
// countdown panel with a close button. The settings GAME_ADVERTS_NO_FILL=1 and
// GAME_ADVERTS_OUTCOME=watched|skipped|failed set the switches at creation. Raise queues any
// event as the service would send it, so tests can script late or repeated ones.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"

namespace engine {

enum class AdvertKind { Rewarded, Interstitial };
enum class AdvertEvent {
  Loaded,
  FailedToLoad,
  Shown,
  FailedToShow,
  Watched,  // a rewarded video ran to its end
  Closed,
  Clicked,
  Expired,
};
enum class BannerPosition { Top, Bottom };

// What the player sees of an advert: a panel with a countdown and a close button, and the
// banner strips.
class AdvertPresenter {
 public:
  virtual ~AdvertPresenter() = default;
  // closeEarly runs when the player closes the advert before its end.
  virtual void Open(AdvertKind kind, std::function<void()> closeEarly) = 0;
  virtual void Countdown(float secondsLeft) = 0;
  virtual void Close() = 0;
  virtual void Banner(BannerPosition position, bool shown) = 0;
};

class Adverts : public WorldService {
 public:
  static constexpr const char* kNoFillSetting = "GAME_ADVERTS_NO_FILL";
  static constexpr const char* kOutcomeSetting = "GAME_ADVERTS_OUTCOME";
  // How a video without a presenter ends.
  enum class Outcome { Watched, Skipped, FailedToShow };
  using Listener = std::function<void(AdvertKind kind, AdvertEvent event)>;

  explicit Adverts(World& world);
  ~Adverts() override;

  // Starts the service; an empty key leaves it off (and returns false).
  bool Initialize(const std::string& appKey);
  bool initialized() const { return initialized_; }

  int AddListener(Listener listener);
  void RemoveListener(int id);

  bool IsRewardedLoaded() const { return Loaded(); }
  bool IsInterstitialLoaded() const { return Loaded(); }
  // Starts an advert; false (and nothing happens) when none is loaded.
  bool ShowRewarded() { return Show(AdvertKind::Rewarded); }
  bool ShowInterstitial() { return Show(AdvertKind::Interstitial); }
  void ShowBanner(BannerPosition position) { SetBanner(position, true); }
  void HideBanner(BannerPosition position) { SetBanner(position, false); }
  bool bannerShown(BannerPosition position) const;

  // An advert is on screen.
  bool playing() const { return playing_; }
  float secondsLeft() const { return left_; }
  // Ends the advert on screen before its end, as the player's close button does.
  void CloseEarly();

  // ---- switches of the stand-in
  // false is "no fill": no advert is ever loaded.
  void SetFill(bool fill) { fill_ = fill; }
  void SetOutcome(Outcome outcome) { outcome_ = outcome; }
  Outcome outcome() const { return outcome_; }
  // The length of a simulated advert in seconds of game time (3 by default).
  void SetWatchSeconds(float seconds) { watchSeconds_ = seconds; }
  void SetPresenter(std::unique_ptr<AdvertPresenter> presenter);
  // Queues an event, delivered at the start of the next frame.
  void Raise(AdvertKind kind, AdvertEvent event);

 private:
  bool Loaded() const { return initialized_ && fill_ && !playing_; }
  bool Show(AdvertKind kind);
  void SetBanner(BannerPosition position, bool shown);
  void Finish(bool toTheEnd);
  void Tick();

  World& world_;
  int hook_ = 0;
  int nextId_ = 1;
  bool initialized_ = false;
  bool fill_ = true;
  Outcome outcome_ = Outcome::Watched;
  float watchSeconds_ = 3;
  bool playing_ = false;
  AdvertKind playingKind_ = AdvertKind::Rewarded;
  float left_ = 0;
  bool banners_[2] = {false, false};
  std::unique_ptr<AdvertPresenter> presenter_;
  std::vector<std::pair<int, Listener>> listeners_;
  std::vector<std::pair<AdvertKind, AdvertEvent>> pending_;
};

}  // namespace engine
