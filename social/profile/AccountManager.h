#pragma once
// Nickname and tag changes of a signed-in VIP player, through the shared flexible window, and
// the welcome message that enters the main menu.

#include <string>

#include "core/backend/DBRecords.h"
#include "engine/core/Component.h"
#include "ui/MessageMenu.h"

class SceneManagerr;

class AccountManager : public engine::Component {
 public:
  SpritePtr backgroundIcon;
  std::string query;

  // The choice of nickname or tag (also key T with the developer setting on).
  void Request();
  void Update() override;
  void OnSelect(int index);
  void RequestChangeNickname();
  void RequestChangeTag();
  void RequireVipMessage();
  void OnSucess(bool onChangeNickname, const std::string& result);
  void OnFailed(const DBRequestError& error);
  void OnError(int code);
  // The table key of a backend field error code; empty for an unknown code.
  static std::string ErrorKey(int code);

 private:
  void RequestChange(bool nickname);
};

class UserWelcome : public engine::Component {
 public:
  engine::Ref<MessageMenu> _message;
  engine::Ref<SceneManagerr> _scene;
  // "Welcome " and the name, no back button, confirm "play" enters "Game".
  void Configure(const std::string& playerName);
};
