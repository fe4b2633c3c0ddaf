/*
 * Browses a list of money offers in a shared selection screen and, once one is confirmed, asks in
 * a message dialog whether to watch a video for it. OpenSelection brings index into range,
 * ChangeEvent moves it, and UpdateInterface and WatchReward read it to find the offer. SelectEvent
 * closes the selection before the dialog opens. Confirming there leads through WatchReward to
 * Propaganda, which pays first and then calls OnRewardFinish to report the amount.
 */
#include "economy/adverts/AdvertisingManager.h"

#include "economy/adverts/Propaganda.h"
#include "economy/money/Dinheiro.h"
#include "engine/core/Log.h"
#include "ui/MessageMenu.h"
#include "ui/SelectionMenu.h"
#include "ui/UiSupport.h"

void AdvertisingManager::OpenSelection() {
  if (rewardList.empty()) {
    // Nothing to offer: say so rather than browse an empty list.
    engine::log::Warning("advert offers: the offer list is empty");
    ShowMessage(kNotAvailable, nullptr);
    return;
  }
  if (!_selection) return;
  // The index is kept between visits and may not fit the current list: 4 with three offers goes
  // back to 0. UpdateInterface and WatchReward index the list without checking the range, so this
  // has to come first.
  if (index < 0 || static_cast<size_t>(index) >= rewardList.size()) index = 0;
  _selection->OpenSelection(this);
  UpdateInterface();
}

void AdvertisingManager::UpdateInterface() {
  if (!_selection || rewardList.empty()) return;
  const AdvertisingReward& offer = rewardList[static_cast<size_t>(index)];
  const int language = Hooks().LanguageIndex();
  // Shows the base amount. Coin rate and VIP multiplier are applied only by Payout, so for a
  // player without VIP an offer of 10 at rate 2 reads 10 here and 20 in the win message.
  _selection->SetDescription(
      rewardDescription.GetOptions(std::to_string(offer.value)).GetDescription(language));
  _selection->SetSubTittle(offer.tittle);
  _selection->SetIcon(LoadSprite(offer.icon));
  _selection->SetMoneyInfo(nullptr);
  _selection->SetValue(nullptr);
  _selection->SetButtonText(Hooks().Translate("Watch"));
}

void AdvertisingManager::ChangeEvent(bool right) {
  const int count = static_cast<int>(rewardList.size());
  if (count == 0) return;
  index = StepIndex(index, right, count);
  UpdateInterface();
}

void AdvertisingManager::SelectEvent() {
  if (rewardList.empty()) return;
  engine::Ref<AdvertisingManager> self(this);
  Action watch = [self] {
    if (self) self->WatchReward();
  };
  // Asked once, before the selection closes, so that the text shown and the action behind it rest
  // on the same answer.
  bool loaded = IsRewardLoaded();
  if (!_selection)
    return ShowMessage(loaded ? kWatchQuestion : kNotAvailable, loaded ? watch : nullptr);
  _selection->Close([self, loaded, watch] {
    if (self) self->ShowMessage(loaded ? kWatchQuestion : kNotAvailable, loaded ? watch : nullptr);
  });
}

void AdvertisingManager::BackEvent() {
  if (_selection) _selection->Close(nullptr);
}

void AdvertisingManager::WatchReward() {
  if (!propaganda || rewardList.empty()) return;
  engine::Ref<AdvertisingManager> self(this);
  // Copied, so the callback reports the offer that was paid even if index has moved in the
  // meantime.
  const AdvertisingReward offer = rewardList[static_cast<size_t>(index)];
  propaganda->ShowRewarded(offer, [self, offer] {
    if (self) self->OnRewardFinish(offer);
  });
}

void AdvertisingManager::OnRewardFinish() {
  if (!IsRewardLoaded() && _message) _message->Close(nullptr);
}

void AdvertisingManager::OnRewardFinish(const AdvertisingReward& paid) {
  MessageMenu* message = _message.Get();
  if (!message || !propaganda) return OnRewardFinish();
  // What the video paid, in the dialog: with another video ready the question follows it.
  DinheiroManager* money = propaganda->dinheiroManager.Get();
  Dinheiro* wallet = money ? money->GetDinheiro(paid.moneyType) : nullptr;
  const std::string won = Format(Hooks().Translate("You won {0} {1}."),
                                 {std::to_string(propaganda->Payout(paid.value)),
                                  wallet ? Hooks().Translate(wallet->dinheiroName) : ""});
  if (IsRewardLoaded()) {
    engine::Ref<AdvertisingManager> self(this);
    ShowMessage((won + " " + Hooks().Translate(kWatchQuestion)).c_str(), [self] {
      if (self) self->WatchReward();
    });
  } else {
    ShowMessage(won.c_str(), nullptr);
  }
  if (wallet) message->SetImage(LoadSprite(wallet->dinheiroDiamondSprite), "");
}

bool AdvertisingManager::IsRewardLoaded() const {
  bool notLoaded = true;
  return propaganda && propaganda->IsRewardLoaded(notLoaded);
}

void AdvertisingManager::ShowMessage(const char* text, Action confirm) {
  if (!_message) return;
  engine::Ref<MessageMenu> message = _message;
  // Noted before confirm is moved away, since a moved-from function cannot be relied on to tell
  // whether it held an action.
  const bool watch = static_cast<bool>(confirm);
  _message->Configure(Hooks().Translate(text), MessageConfiguration(std::move(confirm), [message] {
                        if (message) message->Close(nullptr);
                      }));
  if (watch) _message->ConfigureButtonTittle(Hooks().Translate("Watch"));
  _message->Open(nullptr);
}
