#pragma once
// The advert window: a grid of money kinds, each with an amount; choosing one asks whether to
// watch a video for it, and a video watched to its end pays amount × coin rate (× the VIP
// multiplier). It cycles grid → question → grid; opening the grid shows the bottom banner and
// closing it with its close button hides it again.

#include <string>
#include <vector>

#include "data/Money.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "ui/Interfaces.h"

class FlexibleWindow;
class MultipleSquareWindow;
class Propaganda;

class AdvertisingWindow : public engine::Component {
 public:
  static constexpr const char* kQuestion = "Do you want to watch the video to win the prize?";
  static constexpr const char* kNotAvailable = "video not avaiable, try again later";

  // One kind of the grid.
  struct Advertising : IData {
    std::string name;
    std::string icon;  // resource path of the sprite
    DinheiroType type = DinheiroType::Amarelo;
    int amount = 0;
    std::string Name() const override { return name; }
    SpritePtr Icon() const override;
    template <class V>
    void Fields(V& v) {
      v("name", name);
      v("icon", icon);
      v("type", type);
      v("amount", amount);
    }
  };

  std::vector<Advertising> advertsingData;
  engine::Ref<Propaganda> propaganda;
  engine::Ref<FlexibleWindow> flexibleWindow;
  engine::Ref<MultipleSquareWindow> squareWindow;

  // The scene's advert window, looked up once and kept.
  static AdvertisingWindow* instance();

  void RequestWindow();
  void RequestAdvertising(DinheiroType type);
  const Advertising* GetAdvertising(DinheiroType type) const;
  void OnSelect(int index);
  void OpenAdvertisingWindow(const Advertising& entry);
  void GetReward(const Advertising& entry);
  void OnCloseEvent();

  void OnDestroy() override;

 private:
  FlexibleWindow* Flexible() const;
  MultipleSquareWindow* Grid() const;
  bool IsRewardLoaded() const;
};

// The advert window's entries as a data asset (within "Config/Adverts").
struct AdvertisingWindowData {
  std::vector<AdvertisingWindow::Advertising> advertsingData;
  template <class V>
  void Fields(V& v) {
    v("advertsingData", advertsingData);
  }
};

// Hides the top banner when its object starts.
class HideBanner : public engine::Component {
 public:
  engine::Ref<Propaganda> propaganda;
  void Start() override;
};
