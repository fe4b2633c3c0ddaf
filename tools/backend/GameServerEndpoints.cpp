// The game server's side of the backend. A signed-in player (the bearer token) asks for a
// ticket onto the game server; the game server itself, with the key the two share, asks who
// players are (name, tag, clan and role, friends, privilege) and whose friends or clan changed
// since it last asked. Without a shared key there are no tickets and the game server's calls
// are refused.

#include <httplib.h>

#include "engine/core/Log.h"
#include "tools/backend/BackendServer.h"
#include "tools/backend/SocialStore.h"
#include "tools/signin/GameTicket.h"
#include "tools/signin/ServerAuthCode.h"
#include "tools/signin/Signing.h"

namespace backend {

namespace log = engine::log;

namespace {

constexpr std::string_view kServerScheme = "GameServer ";
// Players asked about at once.
constexpr size_t kMaxPlayersAsked = 64;

bool HasTickets(const BackendServer& server) {
  return signin::GameTicket::IsUsableKey(server.settings().gameServerKey);
}

// The request comes from the game server: it carries the shared key.
bool FromGameServer(const BackendServer& server, const Call& call) {
  if (!HasTickets(server)) return false;
  std::string value = call.request.get_header_value("Authorization");
  if (value.size() <= kServerScheme.size() || value.compare(0, kServerScheme.size(), kServerScheme))
    return false;
  return signin::signing::SameText(std::string_view(value).substr(kServerScheme.size()),
                                   server.settings().gameServerKey);
}

void Ticket(BackendServer& server, Call& call) {
  if (!HasTickets(server)) return call.Reply(404, ErrorRecord(404, "no game server tickets"));
  auto player = server.LoggedInPlayer(call.request, call.now);
  if (!player) return call.Reply(401, ErrorRecord(1, "Unauthenticated"));
  std::string ticket = signin::GameTicket::Mint(server.settings().gameServerKey, *player, call.now);
  if (ticket.empty()) return call.Reply(500, ErrorRecord(500, "no ticket"));
  call.Reply(200, Json{{"ticket", ticket},
                       {"expiresAt", call.now + signin::GameTicket::kLifetimeSeconds}});
}

Json PlayerRecord(SocialStore& social, const UserRecord& user) {
  int64_t clan = 0;
  auto membership = social.Membership(user.playerId, &clan);
  auto record = membership ? social.FindClan(clan) : std::nullopt;
  Json friends = Json::array();
  for (const auto& f : social.Friends(user.playerId)) friends.push_back(f.playerId);
  return {{"userId", user.playerId},
          {"nickname", user.nickname},
          {"tag", user.tag},
          {"clanId", record ? std::to_string(record->clanId) : std::string()},
          {"clanName", record ? record->name : std::string()},
          {"clanColor", record ? record->color : 0},
          {"clanOffice", membership ? membership->office : 0},
          {"privilege", user.privilege},
          {"friends", friends}};
}

// "ids": player ids separated by commas; unknown players are left out of the answer.
void Players(BackendServer& server, SocialStore& social, Call& call) {
  if (!FromGameServer(server, call))
    return call.Reply(403, ErrorRecord(403, "not the game server"));
  std::string ids = call.request.get_param_value("ids");
  Json players = Json::array();
  size_t asked = 0;
  for (std::string_view id : signin::signing::Split(ids, ',')) {
    if (!signin::ServerAuthCode::IsValidId(id) || ++asked > kMaxPlayersAsked)
      return call.Reply(422, FieldError("ids", kPattern));
    if (auto user = call.store.FindUser(std::string(id)))
      players.push_back(PlayerRecord(social, *user));
  }
  call.Reply(200, Json{{"players", players}});
}

// "after": the last change the game server has seen.
void Changes(BackendServer& server, SocialStore& social, Call& call) {
  if (!FromGameServer(server, call))
    return call.Reply(403, ErrorRecord(403, "not the game server"));
  auto after = ParseDecimal(call.request.get_param_value("after"));
  if (!after || *after < 0) return call.Reply(422, FieldError("after", kPattern));
  bool reset = false;
  Json players = Json::array();
  for (const auto& id : social.changes().After(*after, &reset)) players.push_back(id);
  call.Reply(200, Json{{"last", social.changes().Last()}, {"reset", reset}, {"players", players}});
}

}  // namespace

void AddGameServerEndpoints(BackendServer& server, SocialStore& social) {
  if (!server.settings().gameServerKey.empty() && !HasTickets(server))
    log::Warning("backend: the game server key is too short; no tickets are given");
  server.Post("/gameserver/ticket", [&server](Call& c) { Ticket(server, c); });
  server.Get("/gameserver/players", [&server, &social](Call& c) { Players(server, social, c); });
  server.Get("/gameserver/changes", [&server, &social](Call& c) { Changes(server, social, c); });
}

}  // namespace backend
