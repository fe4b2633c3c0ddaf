#pragma once
// The host groups the connect screens offer: the configuration's, or, when the setting
// GAME_SERVER_ADDRESS names a host and port ("127.0.0.1:27015"), that one server alone (the
// local stand-in that scripts/run starts). A setting that does not parse is logged and
// ignored.

#include <optional>
#include <string_view>
#include <vector>

#include "data/Match.h"

struct ConfiguracaoPelquin;

inline constexpr const char* kGameServerSetting = "GAME_SERVER_ADDRESS";

// The host of a "host:port" text; none when the text is not one (port 1 to 65535).
std::optional<Host> ParseHostAddress(std::string_view text);
// The groups to offer, read once per call from the setting and the configuration.
std::vector<HostConfig> GameServerHosts(const ConfiguracaoPelquin* configuration);
