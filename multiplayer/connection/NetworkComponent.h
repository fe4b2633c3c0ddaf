#pragma once
// The two small facades through which the menu screens reach the network client: the room
// list (`NetworkRoom`) and the connection (`NetworkConnetor`), held by the menu scene's
// `NetworkComponent`. Each keeps the action of its last request and runs it once.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "multiplayer/lobby/RoomProps.h"

struct Host;

class NetworkRoom : public engine::Component {
 public:
  std::vector<RoomProps> roomData;
  std::function<void()> onGetRoomList;

  const std::vector<RoomProps>& RoomData() const { return roomData; }
  void GetRoomList(const std::string& filter, std::function<void()> onAnswer);
  void OnGetRoomList(const std::vector<RoomProps>& list);
};

class NetworkConnetor : public engine::Component {
 public:
  std::function<void()> onConnect;
  std::function<void(int)> onConnectFail;

  void Connect(const Host& host, std::function<void()> onConnected,
               std::function<void(int)> onFailed);
  void OnConnect();
  void OnConnectFail(int code);
  void Disconnect();
};

class NetworkComponent : public engine::Component {
 public:
  engine::Ref<NetworkRoom> _networkRoom;
  engine::Ref<NetworkConnetor> _networkConnector;
  NetworkRoom* Room() const { return _networkRoom.Get(); }
  NetworkConnetor* Connector() const { return _networkConnector.Get(); }
};
