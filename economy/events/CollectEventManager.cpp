/*
 * Runs the collection events' screen, where the player accepts an event, gathers its currency up
 * to a target and collects the reward. Init loads the configured events, selects the first and
 * opens the window; Configure then derives the button and counter from the saved completion mark,
 * the currency's value and the registration. ButtonEvent reads the same three again to choose
 * between accepting, cancelling and collecting. Changes that belong together are saved in one
 * preference group, and a failure to save is shown to the player.
 */
#include "economy/events/CollectEventManager.h"

#include "core/localisation/TranslateHandler.h"
#include "data/Configuration.h"
#include "economy/EventManager.h"
#include "economy/adverts/Propaganda.h"
#include "economy/events/CollectEventUI.h"
#include "economy/money/CurrencyManager.h"
#include "economy/rewards/RewardWindow.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/World.h"
#include "ui/NotSaved.h"
#include "ui/UiSupport.h"

namespace lg = engine::log;

std::string CollectEventManager::CompleteKey(const BaseEventProperty& event) {
  return "EventComplete" + event.id;
}

void CollectEventManager::Init() {
  propertyData = configuration ? configuration->FilterEvent<CollectEventProperty>()
                               : std::vector<std::shared_ptr<CollectEventProperty>>{};
  if (propertyData.empty())
    return lg::Error("collection events: none is configured; the screen does not open");
  lg::Info("collection event: " + propertyData[0]->name);
  OnSelect(0);
  Open();
}

void CollectEventManager::OnSelect(int index) {
  // The list may hold null entries, so the pointer is tested along with the range; on failure the
  // event selected before stays.
  if (index < 0 || size_t(index) >= propertyData.size() || !propertyData[size_t(index)])
    return lg::Error(lg::Cat("collection events: no event at ", index));
  property = propertyData[size_t(index)];
  Configure();
}

void CollectEventManager::Open() {
  if (_animation) _animation->Open(_windowParam, nullptr);
}

CurrencyData* CollectEventManager::Currency() const {
  CurrencyData* cell =
      property && currencyManager
          ? currencyManager->GetData(property->currencyLayer, property->currencyType)
          : nullptr;
  // Having no event selected gives null without a log entry; only an event whose currency is not
  // found is reported.
  if (!cell && property)
    lg::Error("collection event \"" + property->id + "\": its currency is not configured");
  return cell;
}

bool CollectEventManager::IsEventAlreadyRegistred() const {
  return property && eventManager && eventManager->Contains(property->id);
}

void CollectEventManager::Configure() {
  if (!property || !_ui) return;
  const CollectEventProperty& event = *property;
  CurrencyData* currency = Currency();
  const int count = currency ? currency->GetValue() : 0;
  _ui->Configure(event, TranslateHandler::GetMessage(event.key), LoadSprite(event.resourcePath));
  _ui->ConfigureTarget(count, event.target);
  // A completed event returns early, so neither the button's label nor the rewarded video button
  // is updated for it.
  if (gameObject()->world().prefs().GetBool(CompleteKey(event))) {
    _ui->EnableButton(false);
    _ui->ResetTarget();
    return;
  }
  _ui->EnableButton(true);
  // Reaching the target is tested before registration. With a target of 10, a count of 10 offers
  // the reward whether or not the event is registered; a count of 4 offers cancelling if it is
  // registered and accepting if not.
  if (count >= event.target) {
    _ui->ConfigureButton(kReward);
  } else if (IsEventAlreadyRegistred()) {
    _ui->ConfigureButton(kCancel);
  } else {
    _ui->ConfigureButton(kAccept);
    _ui->ResetTarget();
  }
  _ui->EnableRewardButton(propaganda && propaganda->IsRewardLoaded());
}

void CollectEventManager::ButtonEvent() {
  if (!property || !eventManager || !_ui) return;
  if (gameObject()->world().prefs().GetBool(CompleteKey(*property))) return;
  CurrencyData* currency = Currency();
  if (!currency) return;
  const int count = currency->GetValue();
  // The cases are tested in the same order as in Configure, so a tap does what the button's label
  // says.
  if (count >= property->target) return Collect(*currency);
  if (IsEventAlreadyRegistred()) {
    // Cancelling also sets the gathered currency back, and the group ties that to the
    // deregistration. The screen is changed only after the commit, so a failed save leaves the old
    // label.
    auto group = gameObject()->world().prefs().Begin();
    if (!eventManager->DeRegister(*property) || !currency->Reset() || !group.Commit())
      return ShowNotSaved();
    _ui->ResetTarget();
    _ui->ConfigureButton(kAccept);
  } else {
    if (!eventManager->Register(*property)) return ShowNotSaved();
    _ui->ConfigureTarget(count, property->target);
    _ui->ConfigureButton(kCancel);
  }
}

// Expects property to be set, which ButtonEvent has checked. The currency reset, the rewards, the
// completion mark and the deregistration all fall between Begin and Commit, and the reward window
// comes only after the commit.
void CollectEventManager::Collect(CurrencyData& currency) {
  const CollectEventProperty& event = *property;
  // This test comes before the reset, so an event without a first reward does not cost the player
  // the gathered currency.
  if (event.rewardData.empty() || !event.rewardData[0]) {
    lg::Error("collection event \"" + event.id + "\": it has no rewards; nothing is collected");
    return;
  }
  // Only the first reward's description is shown, though GetReward gives every reward in the list.
  const std::string shown = event.rewardData[0]->Description();
  engine::PreferenceStore& prefs = gameObject()->world().prefs();
  auto group = prefs.Begin();
  if (!currency.Reset()) return ShowNotSaved();
  GetReward();
  // A looping event gets no completion mark, so it can be accepted again. The mark is written only
  // for the others, and a failed write stops the chain before the commit.
  if ((!event.loop && !prefs.SetBool(CompleteKey(event), true)) ||
      !eventManager->DeRegister(event) || !group.Commit())
    return ShowNotSaved();
  engine::Ref<RewardWindow> window = _rewardWindow;
  if (window) window->Configure(LoadSprite(event.resourcePath), shown, nullptr);
  // The reward window opens after this one has closed, and the callback holds its own reference to
  // it.
  ExternalClose([window] {
    if (window) window->Open(true, nullptr);
  });
}

void CollectEventManager::GetReward() {
  if (!property) return;
  for (const auto& reward : property->rewardData)
    if (reward) reward->GetReward("");
}

void CollectEventManager::RequestRewardedVideo() {
  // Whether a video is loaded can change after the button was last drawn, so it is asked again
  // here.
  if (!propaganda || !propaganda->IsRewardLoaded()) return;
  engine::Ref<CollectEventManager> self(this);
  propaganda->RequestRewarded([self] {
    if (self) self->OnFinishRewardedVideo();
  });
}

void CollectEventManager::OnFinishRewardedVideo() {
  if (CurrencyData* currency = Currency();
      currency && !currency->Increase(std::string(kAdvertAmount)))
    ShowNotSaved();
  // Redrawing picks up the new count, which may have reached the target and turned the button into
  // the reward one. It happens even when the increase was not saved.
  Configure();
}

void CollectEventManager::ExternalClose(Action onClose) {
  if (!_animation) {
    // With no window to animate the callback runs at once, so the reward window still opens after
    // collecting.
    if (onClose) onClose();
    return;
  }
  _animation->Close(_windowParam, std::move(onClose));
}

void CollectEventManager::Close() {
  ExternalClose(nullptr);
}
