#pragma once
// The reward popup: the icon and text of one granted reward, open for defaultTime seconds.
// When the time is over it runs the close event it was configured with instead of closing
// (the window stays open unless that event closes it), or closes by itself without one.
// Every Open or Init restarts the timer, so an earlier reward's timer never closes a later
// one.
//
//   window->Configure(icon, "100 coins", nullptr);
//   window->Open(true, nullptr);  // closes itself after 1.5 s

#include <string>
#include <vector>

#include "data/Money.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "ui/Interfaces.h"
#include "ui/MenuAnimation.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

struct BaseRewardItem;

// A granted reward as a row of the shared popups (icon and text).
class RewardSlot : public ISlot {
 public:
  explicit RewardSlot(const BaseRewardItem& reward) : reward_(reward) {}
  SpritePtr Icon() const override;
  std::string Description() const override;

 private:
  const BaseRewardItem& reward_;
};

// The older row-of-boxes reward display, for screens that bind it.
class RewardBox : public engine::Component {
 public:
  engine::Ref<engine::Text> rewardName;
  engine::Ref<engine::Image> rewardIcon;
  void Configure(const RewardArt& art);
  void Active(bool on);
};

class RewardUI : public engine::Component {
 public:
  std::vector<engine::Ref<RewardBox>> rewardBox;
  engine::Ref<engine::Text> feedback;
  void ResetBox();
  void UpdateFeedback(const std::string& message);
};

class RewardWindowUI : public engine::Component {
 public:
  engine::Ref<engine::Image> icon_image;
  engine::Ref<engine::Text> description_text;
  void Configure(SpritePtr icon, const std::string& description);
};

class RewardWindow : public engine::Component {
 public:
  static constexpr const char* kTimerRoutine = "RewardWindowClose";

  engine::Ref<RewardWindowUI> _ui;
  engine::Ref<MenuCharacterUpgrade> _animation;
  MenuAnimationParams animationParam;
  float defaultTime = 1.5f;
  Action onCloseEvent;

  void Configure(SpritePtr icon, const std::string& description, Action closeEvent);
  // A grant of money as every source shows it: the money's picture and the amount with the
  // money's name ("100 Yellow coins").
  void ConfigureMoney(DinheiroType type, int amount, const std::string& dinheiroName,
                      Action closeEvent);
  // The picture of entry index of the generic reward sheet (0 experience, 1 VIP).
  static SpritePtr GenericIcon(int index);
  // The picture of a money kind: a sheet sprite for four kinds, none for the rest.
  static SpritePtr MoneyIcon(DinheiroType type);
  static std::string MoneyText(int amount, const std::string& dinheiroName);
  // Opens screen 0; with init the close timer starts once it is open. onEvent runs then.
  void Open(bool init, Action onEvent);
  // Starts the close timer without opening.
  void Init();
  void Close(Action onEvent);
  bool IsOpen() const;
};
