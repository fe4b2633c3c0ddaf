#pragma once
// The daily-reward screen: the reward sets a day can pay, and the daily-reward button (which
// says the feature is being updated). Only a signed-in player sees it; anyone else is told
// to sign in.
#include "engine/core/Object.h"
#include "ui/MenuAnimation.h"

class MessageMenu;
class RewardManager;
class SocialManager;

class RewardMenu : public MenuCharacterUpgrade {
 public:
  static constexpr const char* kSignIn = "You need to be signed in to Google Play.";

  engine::Ref<RewardManager> _rewardManager;
  engine::Ref<MessageMenu> _messageMenu;
  engine::Ref<SocialManager> socialManager;  // wired by the scene from the locator

  void OpenMenu();
  void CloseMenu();
  // The daily-reward button: closes the screen, then the notice.
  void OpenDailyReward();
};
