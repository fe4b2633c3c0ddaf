#pragma once
// What the social screens share: the services they reach (form sender, network client, lobby
// channel, identity) and the message-dialog steps they all take.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "ui/Interfaces.h"

class InputMenu;
class MessageMenu;
class MenuServer;
class NetworkClient;
class PHPManager;
class SocialManager;
struct FormParam;
struct PHPForm;
namespace engine {
class Component;
}

namespace social {

PHPManager* Php(const engine::Ref<PHPManager>& wired);
NetworkClient* Client();
bool Connected();
MenuServer* Lobby();
SocialManager* Identity();
std::string UserId();
std::string GameIdText();
int MaxFriends();

// Posts form with values on behalf of owner; done gets the reply (empty without a sender).
void Post(engine::Component& owner, const engine::Ref<PHPManager>& wired, const PHPForm& form,
          const std::vector<FormParam>& values, std::function<void(const std::string&)> done);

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
