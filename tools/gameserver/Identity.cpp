/*
 * Turns a login's ticket into a user id and keeps the server's player records in step with the
 * backend. TakeTicket runs first, on the password alone; Admit then closes the user's older
 * connections and accepts the new one once Fetch has an answer. Poll drives everything later: it
 * runs pending answers, and when no round is open it starts FollowChanges, whose answer goes
 * through Refresh to Fetch and SetRecord. following_ marks an open round, and seenChange_ is the
 * change number the next round asks from. Without a key and a backend address http_ stays null,
 * and Admit, Poll and Reload take their short way out.
 */
#include "tools/gameserver/Identity.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/http/HttpClient.h"
#include "engine/net/Wire.h"
#include "tools/gameserver/GameServer.h"
#include "tools/signin/GameTicket.h"

namespace gameserver {

namespace log = engine::log;
using Json = nlohmann::json;

namespace {

// Players asked about in one request (the backend's own bound).
constexpr size_t kPlayersPerRequest = 64;

// A missing key and a value of the wrong type both give an empty string, so one odd field does not
// cost the whole record.
std::string Text(const Json& object, const char* key) {
  auto it = object.find(key);
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Zero stands for a missing key or a value that is not an integer; a JSON 3.0 parses as a float
// and so gives 0 too.
int Number(const Json& object, const char* key) {
  auto it = object.find(key);
  return it != object.end() && it->is_number_integer() ? it->get<int>() : 0;
}

const char* Why(signin::GameTicketStatus status) {
  switch (status) {
    case signin::GameTicketStatus::Valid:
      return "valid";
    case signin::GameTicketStatus::NoKey:
      return "the server's key is unusable";
    case signin::GameTicketStatus::Malformed:
      return "its password is no ticket";
    case signin::GameTicketStatus::Forged:
      return "its ticket is forged";
    case signin::GameTicketStatus::Expired:
      return "its ticket has expired";
  }
  return "?";
}

// The body of a backend's answer; null unless it answered 200 with JSON.
Json Answer(const engine::HttpResult& result) {
  // With exceptions turned off, a body that is not JSON parses to a discarded value, which is
  // neither object nor array. Callers therefore need just one is_object() test to cover no reply,
  // a wrong status and a broken body.
  return result.replied() && result.status == 200 ? Json::parse(result.body, nullptr, false)
                                                  : Json(nullptr);
}

}  // namespace

engine::HttpRequest Identity::Ask(const std::string& pathAndQuery) const {
  engine::HttpRequest request;
  request.url = options_.backendUrl + "gameserver/" + pathAndQuery;
  request.headers.push_back({"Authorization", "GameServer " + options_.ticketKey});
  request.connectTimeoutMs = request.totalTimeoutMs = options_.answerMs;
  return request;
}

// http_ doubles as the flag for having a backend, so it is created only when both the key and the
// address are set. The slash is added because Ask appends its path directly to the address.
Identity::Identity(GameServer& server, IdentityOptions options)
    : server_(server), options_(std::move(options)) {
  if (!Keyed() || options_.backendUrl.empty()) return;
  if (options_.backendUrl.back() != '/') options_.backendUrl.push_back('/');
  http_ = std::make_unique<engine::HttpClient>();
}

// Defined here, where HttpClient is a complete type; the header only declares it, and unique_ptr
// needs the full type to delete it.
Identity::~Identity() = default;

bool Identity::TakeTicket(const std::string& password, std::string* userId) {
  const int64_t now = signin::GameTicket::Now();
  // Nonces whose tickets have expired are dropped first, which keeps the map from growing for
  // good. An expiry equal to now is still kept: at now = 100 an entry of 99 goes and one of 100
  // stays.
  for (auto it = taken_.begin(); it != taken_.end();)
    it = it->second < now ? taken_.erase(it) : std::next(it);
  signin::GameTicketCheck check = signin::GameTicket::Verify(options_.ticketKey, password, now);
  if (check.status != signin::GameTicketStatus::Valid) {
    log::Warning(log::Cat("server: a login was refused: ", Why(check.status)));
    return false;
  }
  // emplace does the check and the taking in one step: it inserts nothing when the nonce is
  // already there, and that means a second use. userId is written only after this succeeds, so a
  // refused login leaves the caller's string untouched.
  if (!taken_.emplace(check.nonce, check.expiresAt).second) {
    log::Warning("server: a login was refused: its ticket was used before");
    return false;
  }
  *userId = check.playerId;
  return true;
}

std::vector<int> Identity::PlayersOf(const std::string& userId) const {
  std::vector<int> out;
  for (int id : server_.ConnectedIds())
    if (const Player* p = server_.FindPlayer(id); p && p->verified && p->userId == userId)
      out.push_back(id);
  return out;
}

void Identity::Admit(int player, const std::string& userId) {
  // PlayersOf returns a copy of the ids, so disconnecting players inside the loop does not disturb
  // it. The new connection may already be among them and is skipped.
  for (int other : PlayersOf(userId)) {
    if (other == player) continue;
    log::Info(log::Cat("server: player ", other, " gives way to a new connection of its player"));
    server_.Disconnect(other, engine::wire::kDisconnectClosed);
  }
  if (!http_) {
    server_.SetRecord(player, PlayerRecord{});
    server_.Accept(player);
    return;
  }
  Fetch({userId}, [this, player, userId](bool answered, const Records& records) {
    // The answer comes later, so the connection is looked up again by id instead of keeping a
    // pointer across the request.
    const Player* p = server_.FindPlayer(player);
    if (!p || p->userId != userId) return;  // gone meanwhile
    if (!answered) {
      log::Warning(log::Cat("server: the backend does not say who player ", player,
                            " is; the connection is closed"));
      server_.Disconnect(player, engine::wire::kDisconnectClosed);
      return;
    }
    auto it = records.find(userId);
    // An answer that lacks this user still admits the player, with an empty record; only a failed
    // answer closes the connection.
    server_.SetRecord(player, it == records.end() ? PlayerRecord{} : it->second);
    server_.Accept(player);
  });
}

void Identity::Fetch(const std::vector<std::string>& userIds,
                     std::function<void(bool answered, const Records& records)> done) {
  std::string ids;
  // The ids are joined with commas first and the whole list is percent-encoded when the query is
  // built, so a, b and c travel as one parameter value.
  for (const auto& id : userIds) ids += (ids.empty() ? "" : ",") + id;
  auto answered = [done = std::move(done)](const engine::HttpResult& result) {
    Records records;
    Json body = Answer(result);
    if (!body.is_object() || !body.contains("players") || !body["players"].is_array()) {
      log::Warning(log::Cat("server: no readable player records from the backend (",
                            result.replied() ? std::to_string(result.status) : result.error, ")"));
      return done(false, records);
    }
    for (const Json& p : body["players"]) {
      if (!p.is_object()) continue;
      PlayerRecord r;
      r.nickname = Text(p, "nickname");
      r.tag = Text(p, "tag");
      r.clanId = Text(p, "clanId");
      r.clanName = Text(p, "clanName");
      r.clanColor = Number(p, "clanColor");
      r.clanOffice = Number(p, "clanOffice");
      r.privilege = Number(p, "privilege");
      if (auto f = p.find("friends"); f != p.end() && f->is_array())
        for (const Json& id : *f)
          if (id.is_string()) r.friends.insert(id.get<std::string>());
      records[Text(p, "userId")] = std::move(r);
    }
    done(true, records);
  };
  http_->Send(Ask("players?ids=" + engine::PercentEncode(ids)), std::move(answered));
}

// Every path ends in then(), including a failed answer, so a caller waiting on it is not left
// hanging. With the one second limit, a request at 10.0 makes one at 10.4 run then() at once,
// while one at 11.0 asks the backend again.
void Identity::Reload(int player, std::function<void()> then) {
  const Player* p = server_.FindPlayer(player);
  const double now = server_.Time();
  auto last = reloaded_.find(player);
  if (!http_ || !p || !p->verified ||
      (last != reloaded_.end() && now - last->second < kReloadSeconds))
    return then();
  for (auto it = reloaded_.begin(); it != reloaded_.end();)
    it = now - it->second >= kReloadSeconds ? reloaded_.erase(it) : std::next(it);
  reloaded_[player] = now;
  Fetch({p->userId},
        [this, userId = p->userId, then = std::move(then)](bool, const Records& records) {
          if (auto it = records.find(userId); it != records.end())
            for (int id : PlayersOf(userId)) server_.SetRecord(id, it->second);
          then();
        });
}

void Identity::Poll(double now) {
  if (!http_) return;
  http_->Poll();
  // A new round waits for both the last round to finish and the interval to pass, so a slow
  // backend does not pile up questions. With 0.25 seconds, a round begun at 10.0 is followed no
  // sooner than 10.25.
  if (following_ || now < nextFollow_) return;
  nextFollow_ = now + options_.followSeconds;
  FollowChanges();
}

void Identity::FollowChanges() {
  following_ = true;
  auto answered = [this](const engine::HttpResult& result) {
    Json body = Answer(result);
    auto last = body.is_object() ? body.find("last") : body.end();
    auto players = body.is_object() ? body.find("players") : body.end();
    if (!body.is_object() || last == body.end() || !last->is_number_integer() ||
        players == body.end() || !players->is_array()) {
      // The warning is logged once per silent spell; backendSilent_ is cleared by the next
      // readable answer.
      if (!backendSilent_)
        log::Warning("server: the backend does not say what changed; asking again");
      backendSilent_ = true;
      following_ = false;
      return;
    }
    backendSilent_ = false;
    // The mark moves on before the records are fetched, so the old value is handed to Refresh in
    // case a fetch fails.
    const int64_t previous = seenChange_;
    seenChange_ = last->get<int64_t>();
    std::set<std::string> wanted;
    auto reset = body.find("reset");
    // A reset means the list of changed players is not relied on, and every verified player
    // connected now is fetched again. Otherwise users with no connection here are left out, and
    // the set removes repeats.
    if (reset != body.end() && reset->is_boolean() && reset->get<bool>()) {
      for (int id : server_.ConnectedIds())
        if (const Player* p = server_.FindPlayer(id); p && p->verified) wanted.insert(p->userId);
    } else {
      for (const Json& id : *players)
        if (id.is_string() && !PlayersOf(id.get<std::string>()).empty())
          wanted.insert(id.get<std::string>());
    }
    Refresh({wanted.begin(), wanted.end()}, previous);
  };
  http_->Send(Ask("changes?after=" + std::to_string(seenChange_)), std::move(answered));
}

void Identity::Refresh(const std::vector<std::string>& userIds, int64_t previous) {
  if (userIds.empty()) {
    following_ = false;
    return;
  }
  // Counts the requests still open and is shared by their callbacks; the last one to finish ends
  // the round. With 130 users the chunks hold 64, 64 and 2, so three answers are awaited.
  auto pending = std::make_shared<size_t>(0);
  for (size_t start = 0; start < userIds.size(); start += kPlayersPerRequest) {
    std::vector<std::string> chunk(
        userIds.begin() + std::ptrdiff_t(start),
        userIds.begin() + std::ptrdiff_t(std::min(userIds.size(), start + kPlayersPerRequest)));
    ++*pending;
    Fetch(chunk, [this, pending, previous](bool answered, const Records& records) {
      // Unanswered: those changes are asked for again.
      if (!answered) seenChange_ = std::min(seenChange_, previous);
      for (const auto& [userId, record] : records)
        for (int player : PlayersOf(userId)) server_.SetRecord(player, record);
      if (--*pending == 0) following_ = false;
    });
  }
}

}  // namespace gameserver
