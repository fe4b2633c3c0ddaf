#pragma once
// The nine login values a connection to the game server carries, in their wire order: game
// version, user name, user tag, nickname colour id, clan name, clan id, clan colour, user id
// and privilege level. The user id and privilege are the client's own claim; the server goes
// by the connection and its own records.

#include <cstdint>
#include <string>

#include "engine/net/NetValue.h"

class SocialManager;
class ConfiguracaoBase;
struct PlayerProperties;

struct ConnectLoginData {
  std::string gameVersion;
  std::string userName;
  std::string userTag;
  int32_t selectedColorID = 0;
  std::string clanName;
  std::string clanId;
  int32_t clanColor = 0;
  std::string userId;
  int32_t userP = 0;

  // The values as they are at this moment; a missing source leaves its values empty.
  static ConnectLoginData Read(const ConfiguracaoBase* configuration, const SocialManager* social,
                               const PlayerProperties* selection);
  engine::NetValues ToValues() const;
};
