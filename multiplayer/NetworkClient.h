#pragma once
// The game-server connection held by the locator: its state flags. The connection itself
// comes with the network client.

#include "engine/core/Component.h"

enum class RoomType { Open = 0, Single = 1 };

class NetworkClient : public engine::Component {
 public:
  RoomType roomType = RoomType::Open;
};
