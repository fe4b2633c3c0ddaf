#pragma once
// The lucky wheel window of the main menu. Which wheels exist, and each special prize's chance,
// comes from the backend at every opening (behind a waiting notice); the prizes are editor
// data. A spin costs one rewarded advert; the prize under the highlight when it stops is
// granted, shown in the reward window, and the window comes back as it was.
//
// While a spin runs, the spin and close buttons and the chooser are locked. A backend failure
// closes the notice and the window stays closed; a list that yields no wheel opens the window
// with a notice line and the spin button off.
#include <string>
#include <vector>

#include "economy/roulette/Roulette.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "ui/WindowAnimation.h"

class CharacterListControl;
class DBGenericsController;
class FlexibleWindow;
class Propaganda;
class RewardWindow;
class RouletteMotor;
struct DBLuckyWheel;

class RouletteManager : public engine::Component {
 public:
  engine::Ref<engine::Button> roullete_button;
  engine::Ref<engine::Button> close_button;
  engine::Ref<RewardWindow> _rewardWindow;
  engine::Ref<CharacterListControl> _scrollMotor;
  engine::Ref<RouletteMotor> _motor;
  engine::Ref<WindowAnimation> _windowAnimation;
  WindowParam windowParam;
  bool initialized = false;
  std::vector<DynamicLuckyWheel> dynamicWheels;
  int index = 0;
  std::vector<Roulette> dynamicRewards;
  std::vector<std::shared_ptr<BaseRewardItem>> defaultRewards;
  // The services it uses (wired by the scene).
  engine::Ref<FlexibleWindow> _flexible;
  engine::Ref<Propaganda> _propaganda;
  engine::Ref<DBGenericsController> _generics;
  // Shown instead of the wheel when the backend's list yields none.
  engine::Ref<engine::Text> emptyText;

  void Open();
  void Spin();
  void Close();
  void OnSelect(int i);
  void ExternalOpen(Action action);
  void ExternalClose(Action action);
  // Builds the wheels of the backend's list, in its order (entries without a definition, and
  // a wheel named again, are skipped); a list past roulette::kMaxWheels builds none (logged).
  void BuildWheels(const std::vector<DBLuckyWheel>& list);
  void Initialize();
  void ExecuteSpin();
  void OnReward(const RoulettePrize& ticket);

 private:
  // Locks (or frees) the spin and close buttons and the chooser while a spin runs.
  void Lock(bool locked);
};
