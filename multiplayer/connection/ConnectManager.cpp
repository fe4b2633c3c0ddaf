/*
 * Drives the connect control along two routes that share ConnectToServer. Configure disconnects
 * when a connection exists, connects behind a message when there is one group, and otherwise opens
 * the selection dialog. There ChangeServer, SelectServer and BackEvent move hostId, hostIndex and
 * hostVariation, and UpdateFeedback redraws the dialog from them. Each route has its own success
 * and failure callbacks, which update the dialog that route uses.
 */
#include "multiplayer/connection/ConnectManager.h"

#include "core/StaticComponents.h"
#include "core/TextChecks.h"
#include "core/VResources.h"
#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "multiplayer/connection/HostSetting.h"
#include "multiplayer/connection/NetworkClient.h"
#include "ui/MessageMenu.h"
#include "ui/SelectionMenu.h"
#include "ui/UiSupport.h"

namespace lg = engine::log;

namespace {

constexpr const char* kConnectingText = "Connecting on server, please wait";

NetworkClient* Client() {
  StaticComponents* s = StaticComponents::instance.Get();
  return s ? s->networkClient.Get() : nullptr;
}

SocialManager* Social() {
  StaticComponents* s = StaticComponents::instance.Get();
  return s ? s->socialManager.Get() : nullptr;
}

// Brings a position that stepped past either end back into 0 to count - 1. Wrap(3, 3) is 0, and
// Wrap(-1, 3) is (-1 + 3) % 3 = 2; count is added because % keeps the sign of a negative left
// operand in C++.
int Wrap(int value, int count) {
  // Prevents a division by zero. The 0 returned is no valid position in an empty list, so callers
  // that index must rule that case out themselves.
  if (count <= 0) return 0;
  return ((value % count) + count) % count;
}

}  // namespace

const std::vector<HostConfig>* ConnectManager::Groups() {
  StaticComponents* s = StaticComponents::instance.Get();
  // Each call overwrites the member vector, so a reference into the groups must not be used after
  // another call to Groups. The returned pointer is not null, but the list may be empty.
  groups_ = GameServerHosts(s ? s->configuracaoPelquin.get() : nullptr);
  return &groups_;
}

std::string ConnectManager::Text(size_t position, const std::string& arg) const {
  // A position past the end is logged and read as an empty text instead of indexing outside the
  // vector.
  if (position >= languageOptions.size()) {
    lg::Warning(lg::Cat("the connect control has no text ", position));
    return {};
  }
  const LanguageOptions& options = languageOptions[position];
  return (arg.empty() ? options : options.GetOptions(arg)).GetDescription(Hooks().LanguageIndex());
}

size_t ConnectManager::FailureText(int code) {
  return code == 71 ? 3 : 4;
}

// Both routes call this just before connecting, so the stored nickname has been through
// ReplaceString by the time the connection is requested.
void ConnectManager::CleanUserName() const {
  if (SocialManager* social = Social())
    social->SetNickname(QRT::ProtectedUtils::ReplaceString(social->userName));
}

void ConnectManager::Start() {
  NetworkClient* client = Client();
  // Without a client the control starts in its disconnected state.
  ActiveButtonsOnConnect(client && client->isConnected);
  if (client && client->TakeLostInMatch()) ShowLostConnection();
}

void ConnectManager::ShowLostConnection() {
  MessageMenu* message = _message.Get();
  if (!message) return;
  engine::Ref<MessageMenu> m(message);
  // One action serves both callbacks. It holds a Ref, so a press after the message menu is
  // destroyed does nothing.
  auto close = [m] {
    if (m) m->Close(nullptr);
  };
  message->Configure(Text(kLostConnectionText), MessageConfiguration(close, close));
  message->ConfigureButtonTittle("OK");
  message->Open(nullptr);
}

void ConnectManager::ActiveButtonsOnConnect(bool arg) {
  for (auto& button : buttonsOnConnect)
    if (button) button->SetInteractable(arg);
  // The label names what a press will do, not the present state: while connected it reads
  // "disconnect".
  if (connectionButtonText)
    connectionButtonText->SetText(Hooks().Translate(arg ? "disconnect" : "connect"));
}

void ConnectManager::Configure() {
  SocialManager* social = Social();
  StaticComponents* s = StaticComponents::instance.Get();
  const ConfiguracaoBase* base = s ? s->configuracaoBase.Get() : nullptr;
  // The limits apply to utf8::Length, not to the byte count, so a letter stored in two bytes does
  // not use up two places.
  if (social && base &&
      (int(engine::utf8::Length(social->userName)) > base->nameMaxChar ||
       int(engine::utf8::Length(social->userTag)) > base->tagMaxChar)) {
    lg::Warning("Nick Problem");
    return;
  }
  NetworkClient* client = Client();
  if (client && client->isConnected) {
    DisconnectFromServer();
    return;
  }
  const std::vector<HostConfig>* groups = Groups();
  if (!groups || groups->empty()) {
    lg::Error("the configuration lists no game server");
    return;
  }
  if (groups->size() == 1) {
    if (!_message) return;
    // ConnectToServer reads hostIndex, so a position left from earlier must not carry over.
    // DirectConnect is passed to Open as its follow-up, which puts the waiting message up before
    // the attempt.
    hostIndex = 0;
    _message->Configure(Hooks().Translate(kConnectingText), MessageConfiguration());
    engine::Ref<ConnectManager> self(this);
    _message->Open([self] {
      if (self) self->DirectConnect();
    });
    return;
  }
  // These fields keep their values between openings, so they go back to the first group at group
  // level before UpdateFeedback reads them.
  hostVariation = false;
  hostId = 0;
  hostIndex = 0;
  if (!_selection) return;
  engine::Ref<ConnectManager> self(this);
  _selection->OpenAndClose(
      kSelectionId,
      [self] {
        if (self) self->SelectServer();
      },
      [self](bool increase) {
        if (self) self->ChangeServer(increase);
      },
      tittleOptions,
      [self] {
        if (self) self->BackEvent();
      },
      MenuAnimationParams::None());
  UpdateFeedback();
}

void ConnectManager::UpdateFeedback() {
  const std::vector<HostConfig>* groups = Groups();
  if (!_selection || !groups || groups->empty()) return;
  hostId = Wrap(hostId, int(groups->size()));
  const HostConfig& group = (*groups)[size_t(hostId)];
  std::string description;
  // A group with one host shows its country in text 0, and a host being chosen shows its own name
  // in the same text. A group with several hosts, seen from the group level, uses text 1 instead.
  if (group.hostList.size() == 1) {
    description = Text(0, group.country);
  } else if (hostVariation && !group.hostList.empty()) {
    hostIndex = Wrap(hostIndex, int(group.hostList.size()));
    description = Text(0, group.hostList[size_t(hostIndex)].Name);
  } else {
    description = Text(1, group.country);
  }
  _selection->SetDescription(description);
  _selection->SetIcon(VResources::LoadSingle<engine::Sprite>(group.resourcePath));
  _selection->SetMoneyInfo(nullptr);
  _selection->SetValue(nullptr);
}

void ConnectManager::ChangeServer(bool increase) {
  const std::vector<HostConfig>* groups = Groups();
  if (!groups || groups->empty()) return;
  // With three groups, stepping back from hostId 0 gives Wrap(-1, 3) = 2, the last group. In host
  // mode the step moves hostIndex and leaves hostId on the chosen group.
  const int step = increase ? 1 : -1;
  if (hostVariation)
    hostIndex = Wrap(hostIndex + step, int((*groups)[size_t(hostId)].hostList.size()));
  else
    hostId = Wrap(hostId + step, int(groups->size()));
  UpdateFeedback();
}

void ConnectManager::BackEvent() {
  // One press goes up one level: from the hosts to the first group, and from the groups out of the
  // dialog.
  if (hostVariation) {
    hostVariation = false;
    hostId = 0;
    hostIndex = 0;
    UpdateFeedback();
    return;
  }
  if (_selection) _selection->Close(nullptr);
}

void ConnectManager::SelectServer() {
  CleanUserName();
  const std::vector<HostConfig>* groups = Groups();
  if (!groups || groups->empty()) return;
  const HostConfig& group = (*groups)[size_t(Wrap(hostId, int(groups->size())))];
  // Confirming a group with several hosts only enters host mode; the next confirmation connects. A
  // group with one host skips that step, as wrapping any hostIndex by a count of 1 gives 0.
  if (group.hostList.size() == 1 || hostVariation) {
    engine::Ref<ConnectManager> self(this);
    ConnectToServer(
        group,
        [self] {
          if (self) self->OnConnectSucess();
        },
        [self](int code) {
          if (self) self->OnConnectFail(code);
        });
    return;
  }
  hostVariation = true;
  hostIndex = 0;
  UpdateFeedback();
}

void ConnectManager::ConnectToServer(const HostConfig& group, std::function<void()> onConnectSucess,
                                     std::function<void(int)> onConnectFail) {
  if (_selection) {
    // Passing false locks the buttons for the wait, and OnConnectFail passes true to release them.
    _selection->BlockButtons(false);
    _selection->SetDescription(Text(2));
  }
  NetworkClient* client = Client();
  if (group.hostList.empty() || !client) {
    lg::Error(lg::Cat("the host group '", group.country, "' has no server to connect to"));
    // A failure found here is reported through the same callback as one from the network client,
    // so the caller's dialog leaves its waiting state. FailureText turns 14 into text 4.
    if (onConnectFail) onConnectFail(14);
    return;
  }
  const Host& host = group.hostList[size_t(Wrap(hostIndex, int(group.hostList.size())))];
  client->ConnectServer(host, std::move(onConnectSucess), std::move(onConnectFail));
}

void ConnectManager::OnConnectSucess() {
  ActiveButtonsOnConnect(true);
  if (_selection) _selection->Close(nullptr);
}

void ConnectManager::OnConnectFail(int code) {
  if (_selection) {
    _selection->SetDescription(Text(FailureText(code)));
    _selection->BlockButtons(true);
  }
}

void ConnectManager::DirectConnect() {
  CleanUserName();
  const std::vector<HostConfig>* groups = Groups();
  if (!_message || !groups || groups->empty()) return;
  // This method is also the "try again" action, so it puts the waiting text back in place of the
  // failure text.
  _message->Configure(Hooks().Translate(kConnectingText), MessageConfiguration());
  engine::Ref<ConnectManager> self(this);
  ConnectToServer((*groups)[0],
                  [self] {
                    if (self) self->OnDirectConnectSucess();
                  },
                  [self](int code) {
                    if (self) self->OnDirectConnectFail(code);
                  });
}

void ConnectManager::OnDirectConnectSucess() {
  ActiveButtonsOnConnect(true);
  if (_message) _message->Close(nullptr);
}

void ConnectManager::OnDirectConnectFail(int code) {
  if (!_message) return;
  engine::Ref<ConnectManager> self(this);
  engine::Ref<MessageMenu> message = _message;
  // The message is already open, so it is reconfigured in place: the first action retries and the
  // second closes it.
  _message->Configure(Text(FailureText(code)), MessageConfiguration(
                                                   [self] {
                                                     if (self) self->DirectConnect();
                                                   },
                                                   [message] {
                                                     if (message) message->Close(nullptr);
                                                   }));
  _message->ConfigureButtonTittle("try again");
  _message->HideButtons(true);
}

void ConnectManager::DisconnectFromServer() {
  if (NetworkClient* client = Client()) client->DisconnectFromServer();
  // The buttons change at once, without waiting for OnDisconnect to be called.
  ActiveButtonsOnConnect(false);
}

void ConnectManager::OnDisconnect() {
  ActiveButtonsOnConnect(false);
}
