/*
 * Checks a typed password against the one handed to RequestInput, then swaps the input dialog for
 * a message: a join confirmation on a match, a refusal otherwise. Joining goes through
 * RoomManager::ConnectRoom, so OnSelectRoom must have stored the room there first.
 */
#include "multiplayer/lobby/RoomMenuInput.h"

#include "multiplayer/lobby/RoomManager.h"
#include "ui/MessageMenu.h"

void RoomMenuInput::RequestInput(const std::string& roomPassword) {
  password = roomPassword;
  if (!_input) return;
  engine::Ref<RoomMenuInput> self(this);
  _input->OpenInput(
      0,
      [self](const std::string& text) {
        if (self) self->OnConfirmInput(text);
      },
      settings,
      [self] {
        if (self) self->OnCancelInput();
      });
}

void RoomMenuInput::OnConfirmInput(const std::string& text) {
  if (!_messageMenu || !_manager || !_input) return;
  engine::Ref<RoomManager> manager = _manager;
  // Exact comparison, so letter case and spaces count.
  if (text == password) {
    _messageMenu->Configure(_manager->Message({2, 1}), MessageConfiguration(
                                                           [manager] {
                                                             if (manager) manager->ConnectRoom();
                                                           },
                                                           _manager->BackToRooms()));
    // The same caption as the join confirmation of an open room: the button says what it does.
    _messageMenu->ConfigureButtonTittle("Join");
  } else {
    _messageMenu->Configure(_manager->Message({3, 1}),
                            MessageConfiguration(nullptr, _manager->BackToRooms()));
  }
  // The message is configured before the input closes, so its text and actions are ready when the
  // callback opens it.
  engine::Ref<MessageMenu> message = _messageMenu;
  _input->Close([message] {
    if (message) message->Open(nullptr);
  });
}

// Cancelling skips the message and goes straight back to the room screen, whose Open asks for a
// new list.
void RoomMenuInput::OnCancelInput() {
  if (!_input) return;
  engine::Ref<RoomMenu> menu = _roomMenu;
  _input->Close([menu] {
    if (menu) menu->Open(nullptr);
  });
}
