#pragma once
// The password prompt of a protected room: the typed text must equal the room's password
// exactly (letter case included). Nothing is sent to the server for a wrong password.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "ui/InputMenu.h"

class RoomMenu;
class RoomManager;
class MessageMenu;

class RoomMenuInput : public engine::Component {
 public:
  engine::Ref<RoomMenu> _roomMenu;
  engine::Ref<RoomManager> _manager;
  engine::Ref<InputMenu> _input;
  InputSettings settings;
  engine::Ref<MessageMenu> _messageMenu;
  std::string password;

  void RequestInput(const std::string& roomPassword);
  void OnConfirmInput(const std::string& text);
  void OnCancelInput();
};
