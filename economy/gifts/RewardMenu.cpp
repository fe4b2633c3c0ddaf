/*
 * Opens the daily-reward screen for a signed-in player and shows a sign-in message to others. The
 * claim button closes the screen first and then passes control to RewardManager.
 */
#include "economy/gifts/RewardMenu.h"

#include "core/SocialManager.h"
#include "economy/gifts/RewardManager.h"
#include "ui/MessageMenu.h"
#include "ui/UiSupport.h"

void RewardMenu::OpenMenu() {
  Hooks().PlayButtonSound();
  // A missing social manager counts as not signed in.
  if (socialManager && socialManager->isAutenthicate()) return OpenScreen(0, nullptr);
  if (!_messageMenu) return;
  engine::Ref<MessageMenu> message = _messageMenu;
  auto close = [message] {
    if (message) message->Close(nullptr);
  };
  message->Configure(Hooks().Translate(kSignIn), MessageConfiguration(close, close));
  message->ConfigureButtonTittle(Hooks().Translate("OK"));
  message->Open(nullptr);
}

void RewardMenu::CloseMenu() {
  Hooks().PlayButtonSound();
  CloseScreen(nullptr);
}

void RewardMenu::OpenDailyReward() {
  engine::Ref<RewardManager> daily = _rewardManager;
  // The close callback holds the manager's Ref and not this menu, so the notice does not depend on
  // the menu still existing.
  CloseScreen([daily] {
    if (daily) daily->OpenMenu();
  });
}
