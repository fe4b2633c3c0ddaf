/*
 * Decides which host groups are on offer: a valid environment setting replaces the configured list
 * with a single "Local" group, and otherwise the configured groups are copied out.
 */
#include "multiplayer/connection/HostSetting.h"

#include <charconv>
#include <cstdlib>

#include "data/Configuration.h"
#include "data/Pictures.h"
#include "engine/core/Log.h"

std::optional<Host> ParseHostAddress(std::string_view text) {
  // The last colon is the separator, so "a:b:80" gives the host "a:b" and port 80.
  const size_t colon = text.rfind(':');
  if (colon == std::string_view::npos || colon == 0 || colon + 1 >= text.size()) return {};
  int port = 0;
  const char* first = text.data() + colon + 1;
  const char* last = text.data() + text.size();
  auto r = std::from_chars(first, last, port);
  // The number must reach the end of the text, so "host:80x" is refused, as are ports 0 and 70000.
  if (r.ec != std::errc() || r.ptr != last || port < 1 || port > 65535) return {};
  Host host;
  host.ipToConnect = std::string(text.substr(0, colon));
  host.port = port;
  host.Name = std::string(text);
  return host;
}

std::vector<HostConfig> GameServerHosts(const ConfiguracaoPelquin* configuration) {
  // An empty setting counts as unset and gives no warning.
  if (const char* setting = std::getenv(kGameServerSetting); setting && *setting) {
    if (std::optional<Host> host = ParseHostAddress(setting)) {
      HostConfig local;
      local.country = "Local";
      local.resourcePath.path = pictures::kLocalHost;
      local.hostList.push_back(*host);
      return {local};
    }
    engine::log::Warning(engine::log::Cat(kGameServerSetting, " is not a host:port; ignored"));
  }
  return configuration ? configuration->hostConfig : std::vector<HostConfig>{};
}
