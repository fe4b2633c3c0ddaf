#pragma once
// The main menu's fortune wheel: a spin paid with silver coins (the wheel's spin price) or
// with a rewarded advert. The item is drawn when the spin is paid and its reward saved with
// the payment, in one group of the preference store; the spin then only shows it, and the
// reward window follows once the wheel screen has closed. A spin that cannot be saved keeps
// neither, does not turn, and tells the player. A balance below the price sends the player to the
// advert offers instead. A wheel with no positive weight is refused before anything is paid. The
// wheel's buttons are off while it turns and come back when the reward window closes.
#include <memory>
#include <string>

#include "data/Feedback.h"
#include "data/FortuneWheel.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class Text;
}  // namespace engine

class AdvertisingManager;
class DinheiroManager;
class FortuneWheelMenu;
class FortuneWheelMotor;
class FortuneWheelUI;
class MessageMenu;
class Propaganda;
class RewardWindow;

class FortuneWheelManager : public engine::Component {
 public:
  engine::Ref<RewardWindow> _reward;
  engine::Ref<FortuneWheelMotor> _motor;
  engine::Ref<FortuneWheelUI> _ui;
  engine::Ref<FortuneWheelMenu> _menu;
  engine::Ref<AdvertisingManager> _advertising;
  engine::Ref<MessageMenu> _message;
  std::string feedbackMessage;  // not read
  std::shared_ptr<const FortuneWheelObject> selectedWheel;
  FeedbackListObject feedbackObject;  // not read
  // The services it uses (wired by the scene from the locator).
  engine::Ref<DinheiroManager> dinheiroManager;
  engine::Ref<Propaganda> propaganda;
  // The price line of the wheel screen: priceFormat with "xxx" as the selected wheel's price.
  engine::Ref<engine::Text> priceText;
  std::string priceFormat;

  // Whether the wheel has an item with a positive weight (logged when not).
  static bool CanSpin(const FortuneWheelObject* wheel);

  // Pays with silver coins.
  void Spin();
  // Pays with a rewarded advert, when one is loaded.
  void RequestSpin();
  // Draws and grants an item (the spin an advert paid for), then spins to it.
  void ExecuteSpin();
  void ConfigureWheel(const std::string& /*wheelId*/) {}
  // Shows the selected wheel's slots and switches the buttons on (spin only for a wheel that
  // can spin).
  void ShowWheel();

 private:
  // Grants the item of slot in the open group (or its own); false when it could not be saved.
  bool Grant(int slot);
  void SpinTo(int slot);
  void OnFinish(FortuneWheelResult result);
  engine::Routine Payout(int item);
};
