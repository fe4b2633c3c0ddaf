#pragma once
// What the social screens share: the services they reach (form sender, network client, lobby
// channel, identity) and the message-dialog steps they all take.

#include <string>

#include "engine/core/Object.h"
#include "ui/Interfaces.h"

class InputMenu;
class MessageMenu;
class MenuServer;
class NetworkClient;
class PHPManager;
class SocialManager;

namespace social {

PHPManager* Php(const engine::Ref<PHPManager>& wired);
NetworkClient* Client();
bool Connected();
MenuServer* Lobby();
SocialManager* Identity();
std::string UserId();
std::string GameIdText();
int MaxFriends();

// A confirm action that closes the dialog and then runs then.
Action CloseThen(const engine::Ref<MessageMenu>& message, Action then);
// Shows text with a confirm action (none: the dialog has no button); when the dialog is open
// it is reconfigured in place, else it opens.
void Show(const engine::Ref<MessageMenu>& message, const std::string& text, Action confirm,
          Action onOpen = nullptr);
// Makes a locked input dialog usable again (its field and confirm button), after a request
// that got no answer.
void Unlock(const engine::Ref<InputMenu>& input);
// Closes the dialog, then shows text with confirm.
void Replace(const engine::Ref<MessageMenu>& message, const std::string& text, Action confirm);

}  // namespace social
