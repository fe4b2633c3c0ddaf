#pragma once
// The fighter's calls as the server relays them: each name a fighter's owner sends, the
// argument types it must carry, and the handler name the other copies receive.

#include <string_view>
#include <vector>

#include "engine/net/NetValue.h"

namespace gameserver {

struct FighterCall {
  std::string_view sent;
  std::vector<engine::NetType> args;
  std::string_view handler;
  // The answer reaches every copy, the sender's own included.
  bool toEveryCopy = false;
  // The fighter's last call of this name is kept and replayed to a member who joins its group
  // later, so that the copy it gets shows the fighter's present form, life and aura.
  bool buffered = false;
};

// The call sent under this name, or null for a name a fighter does not send.
const FighterCall* FindFighterCall(std::string_view sent);

// Sent by the server itself to every copy once a fighter has been instantiated.
inline constexpr std::string_view kSpawnComplete = "OnSpawnComplete";
// The teleport request: answered on every copy with the fighter's position and the name of
// the sending connection.
inline constexpr std::string_view kTeleport = "Teleport";

}  // namespace gameserver
