// The form posts: each reads its fields and answers the text its caller reads.

#include <httplib.h>

#include "engine/core/Log.h"
#include "engine/platform/ServerAuthCode.h"
#include "tools/backend/BackendServer.h"

namespace backend {

namespace {

namespace log = engine::log;

// The older sign-in: the logged-in player's social data, or "Usuario null" without an account.
std::string SocialLogin(Call& call, const std::string& playerId) {
  auto user = call.store.FindUser(playerId);
  if (!user) return "Usuario null";
  return Dump(Json{{"userName", user->nickname},
                   {"userTag", user->tag},
                   {"clanId", user->clanId},
                   {"clanName", user->clanName},
                   {"clanColor", user->clanColor},
                   {"userP", user->privilege}});
}

// The common reply record: type 1 is a refusal, 2 a success.
std::string FormReply(int code, int type, const std::string& message) {
  return Dump(Json{{"id", 0}, {"code", code}, {"type", type}, {"message", message}});
}

// The older registration. A player without an account has no session yet, so the post
// carries a fresh one-time sign-in code ("token_google") that must name the same "userId";
// anything else gets an empty reply. The name must be a good nickname nobody holds.
void FormRegister(BackendServer& server, Call& call) {
  auto field = [&](const char* name) -> std::string {
    auto it = call.fields.find(name);
    return it == call.fields.end() ? std::string() : it->second;
  };
  auto refuse = [&](int status, const char* why) {
    log::Warning(log::Cat("backend: form registration refused: ", why));
    call.ReplyText(status, "");
  };
  if (!ParseDecimal(field("gameId"))) return refuse(400, "no decimal gameId");
  std::string code = field("token_google");
  if (code.empty() || code.size() > engine::ServerAuthCode::kMaxCodeLength)
    return refuse(401, "no sign-in code");
  auto check = engine::ServerAuthCode::Verify(server.settings().authKey, code, call.now);
  if (check.status != engine::ServerAuthCodeStatus::Valid) return refuse(401, "bad sign-in code");
  if (check.claims.playerId != field("userId"))
    return refuse(403, "userId is not the signed-in player");
  if (!call.store.SpendCode(check.claims.nonce, check.claims.expiresAt, call.now))
    return refuse(401, "sign-in code already used");
  const std::string& player = check.claims.playerId;
  std::string name = field("userName");
  if (call.store.FindUser(player)) return call.ReplyText(200, FormReply(kUnique, 1, "registered"));
  if (int bad = CheckNickname(name)) return call.ReplyText(200, FormReply(bad, 1, "bad name"));
  if (call.store.NicknameTaken(name, player))
    return call.ReplyText(200, FormReply(kUnique, 1, "name in use"));
  if (!call.store.CreateUser(player, name)) return call.ReplyText(500, "");
  call.ReplyText(200, FormReply(0, 2, name));
}

}  // namespace

void AddFormEndpoints(BackendServer& server) {
  server.FormPost("/forms/login", SocialLogin);
  server.FormPost("/forms/loginGooglePlay", SocialLogin);
  for (const char* path : {"/forms/register", "/forms/registerGooglePlay"})
    server.Post(path, [&server](Call& c) { FormRegister(server, c); });
  // The older version checks read the server's version as plain decimal text.
  for (const char* path : {"/forms/version", "/forms/downloadInfo"})
    server.Get(path, [&server](Call& c) {
      c.ReplyText(200, std::to_string(server.settings().serverVersion));
    });
}

}  // namespace backend
