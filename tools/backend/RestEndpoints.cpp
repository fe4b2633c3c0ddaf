// The REST paths: login and registration with a one-time sign-in code, nickname and tag
// changes and player reports for the logged-in player, the patcher's version and news, the
// news alone and the lucky wheels.

#include <httplib.h>

#include "engine/core/Log.h"
#include "tools/backend/BackendServer.h"
#include "tools/signin/ServerAuthCode.h"

namespace backend {

namespace log = engine::log;

namespace {

constexpr int kMaxNewsPerPage = 50;

Json UserData(const UserRecord& u) {
  // "token" of the user record stays empty: the bearer token travels beside it.
  return {{"nickname", u.nickname}, {"token", ""}, {"tag", u.tag}, {"enable", u.enable}};
}

Json Unauthenticated() {
  return ErrorRecord(1, "Unauthenticated");
}

// The database is held by another connection past the wait: nothing was changed.
Json Busy() {
  return ErrorRecord(503, "Busy, try again");
}

// Login without "nickname", registration with it. The code is spent by every request that
// presents a genuine one, whatever the outcome, so each attempt needs a fresh code.
void LoginWithGoogle(BackendServer& server, Call& call) {
  auto code = call.fields.find("token_google");
  if (code == call.fields.end() || code->second.empty())
    return call.Reply(422, FieldError("token_google", kRequired));
  if (code->second.size() > signin::ServerAuthCode::kMaxCodeLength)
    return call.Reply(422, FieldError("token_google", kTooLong));
  auto check = signin::ServerAuthCode::Verify(server.settings().authKey, code->second, call.now);
  if (check.status != signin::ServerAuthCodeStatus::Valid) {
    static constexpr const char* kWhy[] = {"valid", "no key", "malformed", "forged", "expired"};
    log::Warning(log::Cat("backend: sign-in code ", log::Mask(code->second), " refused (",
                          kWhy[static_cast<int>(check.status)], ")"));
    return call.Reply(422, FieldError("token_google", kPattern));
  }
  switch (call.store.SpendCode(check.claims.nonce, check.claims.expiresAt, call.now)) {
    case Stored::Done:
      break;
    case Stored::Duplicate:
      log::Warning("backend: sign-in code " + log::Mask(code->second) + " was already used");
      return call.Reply(422, FieldError("token_google", kUnique));
    case Stored::Failed:  // the code is still unspent: the same one may try again
      return call.Reply(503, Busy());
  }
  const std::string& player = check.claims.playerId;
  auto user = call.store.FindUser(player);
  auto nickname = call.fields.find("nickname");

  if (nickname == call.fields.end()) {
    if (!user) return call.Reply(422, FieldError("nickname", kPattern));
    std::string token = server.OpenSession(player, check.claims.deviceId, call.now);
    if (token.empty()) return call.Reply(503, Busy());
    return call.Reply(200, Json{{"userData", UserData(*user)}, {"token", token}});
  }

  if (user) return call.Reply(422, FieldError("token_google", kUnique));
  if (int bad = CheckNickname(nickname->second))
    return call.Reply(422, FieldError("nickname", bad));
  if (call.store.NicknameTaken(nickname->second, player))
    return call.Reply(422, FieldError("nickname", kUnique));
  switch (call.store.CreateUser(player, nickname->second)) {
    case Stored::Done:
      break;
    case Stored::Duplicate:  // taken since the check above
      return call.Reply(422, FieldError("nickname", kUnique));
    case Stored::Failed:
      return call.Reply(503, Busy());
  }
  return call.Reply(200, Json{{"userData", UserData(*call.store.FindUser(player))}});
}

void ChangeNickname(BackendServer& server, Call& call) {
  auto player = server.LoggedInPlayer(call.request, call.now);
  if (!player) return call.Reply(401, Unauthenticated());
  auto value = call.fields.find("nickname");
  std::string nickname = value == call.fields.end() ? "" : value->second;
  if (int bad = CheckNickname(nickname)) return call.Reply(422, FieldError("nickname", bad));
  if (call.store.NicknameTaken(nickname, *player))
    return call.Reply(422, FieldError("nickname", kUnique));
  if (!call.store.SetNickname(*player, nickname)) return call.Reply(401, Unauthenticated());
  call.Reply(200, Json{{"nickname", nickname}});
}

void ChangeTag(BackendServer& server, Call& call) {
  auto player = server.LoggedInPlayer(call.request, call.now);
  if (!player) return call.Reply(401, Unauthenticated());
  auto value = call.fields.find("tag");
  std::string tag = value == call.fields.end() ? "" : value->second;
  if (int bad = CheckTag(tag)) return call.Reply(422, FieldError("tag", bad));
  if (!call.store.SetTag(*player, tag)) return call.Reply(401, Unauthenticated());
  call.Reply(200, Json{{"tag", tag}});
}

// The language and page size of a news query; false after replying with the field error
// (GET replies carry their error record under "data").
bool NewsQuery(Call& call, int& language, int& perPage) {
  auto reject = [&](const char* field, int code) {
    call.Reply(422, Json{{"data", FieldError(field, code)}});
    return false;
  };
  if (!call.request.has_param("language")) return reject("language", kRequired);
  auto languageValue = ParseDecimal(call.request.get_param_value("language"));
  if (!languageValue || *languageValue < 0) return reject("language", kPattern);
  if (!call.request.has_param("perPage")) return reject("perPage", kRequired);
  auto pageValue = ParseDecimal(call.request.get_param_value("perPage"));
  if (!pageValue) return reject("perPage", kPattern);
  if (*pageValue < 1) return reject("perPage", kTooShort);
  if (*pageValue > kMaxNewsPerPage) return reject("perPage", kTooLong);
  language = *languageValue;
  perPage = *pageValue;
  return true;
}

Json NewsList(Call& call, int language, int perPage) {
  Json news = Json::array();
  for (const auto& n : call.store.News(language, perPage))
    news.push_back({{"message", n.message}, {"created_at", n.createdAt}});
  return news;
}

void Patcher(BackendServer& server, Call& call) {
  int language = 0, perPage = 0;
  if (!NewsQuery(call, language, perPage)) return;
  call.Reply(200, Json{{"version", server.settings().serverVersion},
                       {"news", NewsList(call, language, perPage)}});
}

void News(Call& call) {
  int language = 0, perPage = 0;
  if (!NewsQuery(call, language, perPage)) return;
  call.Reply(200, NewsList(call, language, perPage));
}

void LuckyWheels(Call& call) {
  Json list = Json::array();
  for (const auto& w : call.store.LuckyWheels())
    list.push_back({{"name", w.name}, {"wheelId", w.wheelId}, {"probability", w.probability}});
  call.Reply(200, list);
}

// Reports one player may make in an hour; more are refused (429).
constexpr int kReportsPerHour = 10;

// A player reports another by nickname; an unknown nickname is 404, the player's own 403.
void Report(BackendServer& server, Call& call) {
  auto player = server.LoggedInPlayer(call.request, call.now);
  if (!player) return call.Reply(401, Unauthenticated());
  auto value = call.fields.find("nickname");
  std::string nickname = value == call.fields.end() ? "" : value->second;
  if (nickname.empty()) return call.Reply(422, FieldError("nickname", kRequired));
  if (int bad = CheckNickname(nickname)) return call.Reply(422, FieldError("nickname", bad));
  auto reported = call.store.PlayerByNickname(nickname);
  if (!reported) return call.Reply(404, ErrorRecord(404, "not found"));
  if (*reported == *player)
    return call.Reply(403, ErrorRecord(403, "a player cannot report itself"));
  if (call.store.ReportsBy(*player, call.now - 3600) >= kReportsPerHour)
    return call.Reply(429, ErrorRecord(429, "too many reports"));
  if (!call.store.AddReport(*player, *reported, call.now))
    return call.Reply(500, ErrorRecord(500, "not stored"));
  call.Reply(200, Json{{"nickname", nickname}});
}

}  // namespace

void AddRestEndpoints(BackendServer& server) {
  server.Post("/auth/loginWithGoogle", [&server](Call& c) { LoginWithGoogle(server, c); });
  server.Post("/user/changeNickname", [&server](Call& c) { ChangeNickname(server, c); });
  server.Post("/user/changeTag", [&server](Call& c) { ChangeTag(server, c); });
  server.Get("/patcher", [&server](Call& c) { Patcher(server, c); });
  server.Get("/news", [](Call& c) { News(c); });
  server.Get("/luckyWheel", [](Call& c) { LuckyWheels(c); });
  server.Post("/ugc/report", [&server](Call& c) { Report(server, c); });
}

}  // namespace backend
