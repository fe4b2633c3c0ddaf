// The REST paths: login and registration with a one-time sign-in code, nickname and tag
// changes for the logged-in player, and the patcher's version and news.

#include <httplib.h>

#include "engine/core/Log.h"
#include "engine/platform/ServerAuthCode.h"
#include "tools/backend/BackendServer.h"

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

// Login without "nickname", registration with it. The code is spent by every request that
// presents a genuine one, whatever the outcome, so each attempt needs a fresh code.
void LoginWithGoogle(BackendServer& server, Call& call) {
  auto code = call.fields.find("token_google");
  if (code == call.fields.end() || code->second.empty())
    return call.Reply(422, FieldError("token_google", kRequired));
  if (code->second.size() > engine::ServerAuthCode::kMaxCodeLength)
    return call.Reply(422, FieldError("token_google", kTooLong));
  auto check = engine::ServerAuthCode::Verify(server.settings().authKey, code->second, call.now);
  if (check.status != engine::ServerAuthCodeStatus::Valid) {
    static constexpr const char* kWhy[] = {"valid", "no key", "malformed", "forged", "expired"};
    log::Warning(log::Cat("backend: sign-in code ", log::Mask(code->second), " refused (",
                          kWhy[static_cast<int>(check.status)], ")"));
    return call.Reply(422, FieldError("token_google", kPattern));
  }
  if (!call.store.SpendCode(check.claims.nonce, check.claims.expiresAt, call.now)) {
    log::Warning("backend: sign-in code " + log::Mask(code->second) + " was already used");
    return call.Reply(422, FieldError("token_google", kUnique));
  }
  const std::string& player = check.claims.playerId;
  auto user = call.store.FindUser(player);
  auto nickname = call.fields.find("nickname");

  if (nickname == call.fields.end()) {
    if (!user) return call.Reply(422, FieldError("nickname", kPattern));
    std::string token = server.OpenSession(player, call.now);
    if (token.empty()) return call.Reply(500, ErrorRecord(500, "no session"));
    return call.Reply(200, Json{{"userData", UserData(*user)}, {"token", token}});
  }

  if (user) return call.Reply(422, FieldError("token_google", kUnique));
  if (int bad = CheckNickname(nickname->second))
    return call.Reply(422, FieldError("nickname", bad));
  if (call.store.NicknameTaken(nickname->second, player))
    return call.Reply(422, FieldError("nickname", kUnique));
  if (!call.store.CreateUser(player, nickname->second))
    return call.Reply(500, ErrorRecord(500, "not stored"));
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

// GET replies carry their error record under "data".
void Patcher(BackendServer& server, Call& call) {
  auto reject = [&](const char* field, int code) {
    call.Reply(422, Json{{"data", FieldError(field, code)}});
  };
  if (!call.request.has_param("language")) return reject("language", kRequired);
  auto language = ParseDecimal(call.request.get_param_value("language"));
  if (!language || *language < 0) return reject("language", kPattern);
  if (!call.request.has_param("perPage")) return reject("perPage", kRequired);
  auto perPage = ParseDecimal(call.request.get_param_value("perPage"));
  if (!perPage) return reject("perPage", kPattern);
  if (*perPage < 1) return reject("perPage", kTooShort);
  if (*perPage > kMaxNewsPerPage) return reject("perPage", kTooLong);
  Json news = Json::array();
  for (const auto& n : call.store.News(*language, *perPage))
    news.push_back({{"message", n.message}, {"created_at", n.createdAt}});
  call.Reply(200, Json{{"version", server.settings().serverVersion}, {"news", news}});
}

}  // namespace

void AddRestEndpoints(BackendServer& server) {
  server.Post("/auth/loginWithGoogle", [&server](Call& c) { LoginWithGoogle(server, c); });
  server.Post("/user/changeNickname", [&server](Call& c) { ChangeNickname(server, c); });
  server.Post("/user/changeTag", [&server](Call& c) { ChangeTag(server, c); });
  server.Get("/patcher", [&server](Call& c) { Patcher(server, c); });
}

}  // namespace backend
