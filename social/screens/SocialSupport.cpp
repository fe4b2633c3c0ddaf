/*
 * Gives the social screens their shared services and drives their message dialog. Service lookups
 * are made afresh on each call and nothing is cached here, so callers must allow for a null or
 * empty result. Requests go through Post to the sender Php picks, while a dialog's text is set in
 * Show, which Replace reaches from Close's callback.
 */
#include "social/screens/SocialSupport.h"

#include "core/SocialManager.h"
#include "core/StaticComponents.h"
#include "core/backend/FormRequests.h"
#include "core/backend/PHPManager.h"
#include "core/startup/StartupSupport.h"
#include "multiplayer/connection/MenuServer.h"
#include "multiplayer/connection/NetworkClient.h"
#include "ui/InputMenu.h"
#include "ui/MessageMenu.h"

namespace social {

PHPManager* Php(const engine::Ref<PHPManager>& wired) {
  return wired ? wired.Get() : PHPManager::Find();
}

void Post(engine::Component& owner, const engine::Ref<PHPManager>& wired, const PHPForm& form,
          const std::vector<FormParam>& values, std::function<void(const std::string&)> done) {
  PHPManager* php = Php(wired);
  // done still runs, before Post returns, so a caller waiting for the reply is not left hanging.
  if (!php) return done("");
  formrequests::Send(*php, owner, form, values, std::move(done));
}

NetworkClient* Client() {
  StaticComponents* s = StaticComponents::instance.Get();
  return s ? s->networkClient.Get() : nullptr;
}

bool Connected() {
  NetworkClient* c = Client();
  return c && c->isConnected;
}

MenuServer* Lobby() {
  return MenuServer::instance.Get();
}

SocialManager* Identity() {
  return startup::Social();
}

std::string UserId() {
  SocialManager* s = Identity();
  return s ? s->userId : std::string();
}

std::string GameIdText() {
  return std::to_string(startup::GameId());
}

int MaxFriends() {
  StaticComponents* s = StaticComponents::instance.Get();
  return s && s->configuracaoPelquin ? s->configuracaoPelquin->maxFriends : 0;
}

Action CloseThen(const engine::Ref<MessageMenu>& message, Action then) {
  // The dialog is tested when the action runs, not when it is built; if it is gone by then, then
  // is dropped too.
  return [message, then] {
    if (!message) return;
    message->Close(then);
  };
}

void Show(const engine::Ref<MessageMenu>& message, const std::string& text, Action confirm,
          Action onOpen) {
  if (!message) return;
  // Taken before confirm is moved from on the next line; afterwards it could no longer tell
  // whether an action was given.
  const bool closable = static_cast<bool>(confirm);
  message->Configure(text, MessageConfiguration(std::move(confirm), nullptr));
  if (closable) message->ConfigureButtonTittle("OK");
  message->Open(std::move(onOpen));
}

void Unlock(const engine::Ref<InputMenu>& input) {
  if (!input || !input->_ui) return;
  if (auto* field = input->_ui->InputField()) field->SetInteractable(true);
  if (auto* confirm = input->_ui->ConfirmButton()) confirm->SetInteractable(true);
}

void Replace(const engine::Ref<MessageMenu>& message, const std::string& text, Action confirm) {
  if (!message) return;
  // The text and action are captured by copy, since the callback may outlive the references passed
  // in.
  message->Close([message, text, confirm] { Show(message, text, confirm); });
}

}  // namespace social
