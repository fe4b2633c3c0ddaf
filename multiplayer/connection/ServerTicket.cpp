#include "multiplayer/connection/ServerTicket.h"

#include "core/backend/DBConx.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"

namespace lg = engine::log;

namespace serverticket {

namespace {

// No ticket is longer; a longer text is not one.
constexpr size_t kMaxTicket = 192;

}  // namespace

std::optional<std::string> Read(const std::string& body) {
  engine::json::Json json = engine::json::Parse(body, nullptr, "ticket");
  if (!json.is_object() || !json.contains("ticket") || !json["ticket"].is_string())
    return std::nullopt;
  std::string ticket = json["ticket"].get<std::string>();
  if (ticket.empty() || ticket.size() > kMaxTicket) return std::nullopt;
  return ticket;
}

void Request(std::function<void(const std::string& ticket)> done) {
  DBConx* backend = DBConx::Instance();
  if (!backend || backend->authorizationKey.empty()) return done(std::string());
  backend->PostRequest(
      kPath, std::vector<DBForm>{},
      [done](const std::string& body) {
        std::optional<std::string> ticket = Read(body);
        if (!ticket) lg::Warning("the backend's game server ticket cannot be read");
        done(ticket.value_or(std::string()));
      },
      [done](const DBRequestError& error) {
        // 404: the backend hands out no tickets; a server that checks none is still open.
        if (error.code != 404)
          lg::Warning(lg::Cat("no game server ticket from the backend (", error.code, ")"));
        done(std::string());
      });
}

}  // namespace serverticket
