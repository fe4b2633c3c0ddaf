#pragma once
// What the player sees of the advert stand-in in the window: a dimmed screen with a panel that
// counts the advert down and a close button (closing a rewarded video early gives no reward),
// and a labelled strip for each banner. Drawn above every other canvas; kept across scenes.

#include <functional>
#include <memory>

#include "engine/core/Object.h"
#include "engine/platform/Adverts.h"

namespace engine {

class GameObject;
class Text;

class AdvertPanel : public AdvertPresenter {
 public:
  explicit AdvertPanel(World& world) : world_(world) {}

  void Open(AdvertKind kind, std::function<void()> closeEarly) override;
  void Countdown(float secondsLeft) override;
  void Close() override;
  void Banner(BannerPosition position, bool shown) override;

  // The panel's objects, once built (for tests).
  GameObject* video() const { return video_.Get(); }
  GameObject* banner(BannerPosition position) const {
    return banners_[static_cast<int>(position)].Get();
  }
  const std::string& countdownText() const;

 private:
  void Build();

  World& world_;
  Ref<GameObject> root_;
  Ref<GameObject> video_;
  Ref<Text> title_;
  Ref<Text> countdown_;
  Ref<Text> hint_;
  Ref<GameObject> banners_[2];
  AdvertKind kind_ = AdvertKind::Rewarded;
  std::function<void()> closeEarly_;
};

}  // namespace engine
