/*
 * Lets the player pick a host on two levels, groups and then hosts, and hands it to the connector.
 * OpenSelection takes a fresh copy of the groups and gives this object to the shared dialog; the
 * events then change the level or the position, and UpdateInterface redraws. One index serves both
 * levels, so it returns to 0 whenever the level changes.
 */
#include "multiplayer/connection/ConnectionMenu.h"

#include "core/StaticComponents.h"
#include "core/VResources.h"
#include "engine/render/Sprite.h"
#include "multiplayer/connection/HostSetting.h"
#include "multiplayer/connection/NetworkClient.h"
#include "multiplayer/connection/NetworkComponent.h"
#include "ui/SelectionMenu.h"
#include "ui/UiSupport.h"

void ConnectionMenu::OpenSelection() {
  StaticComponents* s = StaticComponents::instance.Get();
  NetworkClient* client = s ? s->networkClient.Get() : nullptr;
  if (client && client->isConnected) {
    if (_connector) _connector->Disconnect();
    return;
  }
  hostData = GameServerHosts(s ? s->configuracaoPelquin.get() : nullptr);
  // The pointer refers to an entry of hostData, which was just replaced, so it must be cleared
  // together with it.
  hostProperty = nullptr;
  hostVariation = false;
  index = 0;
  Hooks().PlayButtonSound();
  if (_selection) _selection->OpenSelection(this);
  UpdateInterface();
}

// In host mode the dialog shows the host at the position, inside the chosen group.
void ConnectionMenu::UpdateInterface() {
  if (!_selection || hostData.empty()) return;
  if (hostVariation && hostProperty && !hostProperty->hostList.empty()) {
    index = std::clamp(index, 0, int(hostProperty->hostList.size()) - 1);
    _selection->SetIcon(VResources::LoadSingle<engine::Sprite>(hostProperty->resourcePath));
    _selection->SetDescription(hostProperty->hostList[size_t(index)].Name);
    return;
  }
  index = std::clamp(index, 0, int(hostData.size()) - 1);
  const HostConfig& group = hostData[size_t(index)];
  _selection->SetIcon(VResources::LoadSingle<engine::Sprite>(group.resourcePath));
  _selection->SetDescription(group.country);
}

void ConnectionMenu::ChangeEvent(bool right) {
  Hooks().PlayButtonSound();
  const int count =
      hostVariation && hostProperty ? int(hostProperty->hostList.size()) : int(hostData.size());
  if (count <= 0) return;
  // Wraps at both ends: with four entries, left from 0 gives (-1 + 4) % 4 = 3, and right from 3
  // gives 0.
  index = ((index + (right ? 1 : -1)) % count + count) % count;
  UpdateInterface();
}

void ConnectionMenu::SelectEvent() {
  Hooks().PlayButtonSound();
  if (hostVariation && hostProperty) {
    if (index >= 0 && size_t(index) < hostProperty->hostList.size())
      Connect(hostProperty->hostList[size_t(index)]);
    return;
  }
  // With several groups, confirming one opens its host list however many hosts it has. With a
  // single group there is nothing to choose, and its first host is used directly.
  if (hostData.size() > 1) {
    hostVariation = true;
    hostProperty = &hostData[size_t(index)];
    index = 0;
    UpdateInterface();
    return;
  }
  if (!hostData.empty() && !hostData[0].hostList.empty()) Connect(hostData[0].hostList[0]);
}

void ConnectionMenu::BackEvent() {
  Hooks().PlayButtonSound();
  if (hostVariation) {
    hostVariation = false;
    hostProperty = nullptr;
    index = 0;
    UpdateInterface();
    return;
  }
  if (_selection) _selection->Close(nullptr);
}

void ConnectionMenu::Connect(const Host& host) {
  if (!_connector) return;
  // The outcome may arrive after this menu is gone, so the callbacks hold a Ref and test it.
  engine::Ref<ConnectionMenu> self(this);
  _connector->Connect(
      host,
      [self] {
        if (self) self->OnConnect();
      },
      [self](int code) {
        if (self) self->OnConnectFail(code);
      });
}

void ConnectionMenu::OnConnect() {
  if (_selection) _selection->Close(nullptr);
}

void ConnectionMenu::OnConnectFail(int) {}
