/*
 * Passes room list and connection requests to the network client found through StaticComponents,
 * keeping the caller's callbacks in the component until the answer comes back. An answer handler
 * takes the stored callback out before running it, so it runs once and may itself start a new
 * request. A request made before the last one is answered replaces its callbacks.
 */
#include "multiplayer/connection/NetworkComponent.h"

#include "core/StaticComponents.h"
#include "engine/core/Log.h"
#include "multiplayer/connection/NetworkClient.h"

namespace {

NetworkClient* Client() {
  StaticComponents* s = StaticComponents::instance.Get();
  NetworkClient* client = s ? s->networkClient.Get() : nullptr;
  if (!client) engine::log::Error("no network client: the request is not made");
  return client;
}

}  // namespace

void NetworkRoom::GetRoomList(const std::string& filter, std::function<void()> onAnswer) {
  onGetRoomList = std::move(onAnswer);
  NetworkClient* client = Client();
  // With no client the answer is an empty list, given before this call returns, so the caller
  // still hears back.
  if (!client) return OnGetRoomList({});
  engine::Ref<NetworkRoom> self(this);
  client->GetRoomList(filter, [self](const std::vector<RoomProps>& list) {
    if (self) self->OnGetRoomList(list);
  });
}

void NetworkRoom::OnGetRoomList(const std::vector<RoomProps>& list) {
  roomData = list;
  if (auto action = std::exchange(onGetRoomList, nullptr)) action();
}

void NetworkConnetor::Connect(const Host& host, std::function<void()> onConnected,
                              std::function<void(int)> onFailed) {
  onConnect = std::move(onConnected);
  onConnectFail = std::move(onFailed);
  NetworkClient* client = Client();
  // The callbacks are stored above this point, so this early failure already reaches onFailed.
  if (!client) return OnConnectFail(14);
  engine::Ref<NetworkConnetor> self(this);
  client->ConnectServer(
      host,
      [self] {
        if (self) self->OnConnect();
      },
      [self](int code) {
        if (self) self->OnConnectFail(code);
      });
}

void NetworkConnetor::OnConnect() {
  // Success drops the failure callback, and failure the success one, so neither stays behind once
  // the attempt has ended.
  onConnectFail = nullptr;
  if (auto action = std::exchange(onConnect, nullptr)) action();
}

void NetworkConnetor::OnConnectFail(int code) {
  onConnect = nullptr;
  if (auto action = std::exchange(onConnectFail, nullptr)) action(code);
}

void NetworkConnetor::Disconnect() {
  if (NetworkClient* client = Client()) client->DisconnectFromServer();
}
