#pragma once
// The collection-event screen. The player accepts the first collection event of the
// configuration, gathers its currency (event rewards pay it only while the event is accepted;
// each rewarded advert watched here adds 3 either way) and collects the event's rewards once
// the count reaches the target. The main button accepts, cancels (the count goes back to 0)
// or collects: collecting resets the count, pays every reward, marks a one-time event done
// ("EventComplete" + id), ends the acceptance and shows the first reward in the reward window
// once the screen has closed.
//
// With no collection event configured the screen does not open; an event without rewards or
// whose currency the currency manager lacks shows, but its button does nothing (both logged).

#include <memory>
#include <string>
#include <vector>

#include "data/Events.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "ui/Interfaces.h"
#include "ui/MenuAnimation.h"

class CollectEventUI;
class CurrencyData;
class CurrencyManager;
class EventManager;
class Propaganda;
class RewardWindow;
struct ConfiguracaoPelquin;

class CollectEventManager : public engine::Component {
 public:
  static constexpr const char* kReward = "Reward";
  static constexpr const char* kCancel = "cancel";
  static constexpr const char* kAccept = "accept";
  static constexpr const char* kAdvertAmount = "3";

  engine::Ref<CollectEventUI> _ui;
  engine::Ref<RewardWindow> _rewardWindow;
  engine::Ref<MenuCharacterUpgrade> _animation;
  MenuAnimationParams _windowParam;
  std::vector<std::shared_ptr<CollectEventProperty>> propertyData;
  std::shared_ptr<CollectEventProperty> property;
  // The locator's services, set by the screen's builder.
  std::shared_ptr<const ConfiguracaoPelquin> configuration;
  engine::Ref<EventManager> eventManager;
  engine::Ref<CurrencyManager> currencyManager;
  engine::Ref<Propaganda> propaganda;

  void Init();
  void OnSelect(int index);
  void Open();
  void Configure();
  void ButtonEvent();
  void RequestRewardedVideo();
  void OnFinishRewardedVideo();
  bool IsEventAlreadyRegistred() const;
  void GetReward();
  void ExternalClose(Action onClose);
  void Close();

  static std::string CompleteKey(const BaseEventProperty& event);

 private:
  // The shown event's currency cell; null (logged) when the currency manager lacks it.
  CurrencyData* Currency() const;
  void Collect(CurrencyData& currency);
};
