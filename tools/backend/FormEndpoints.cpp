// The form posts: each reads its fields and answers the text its caller reads.

#include "tools/backend/BackendServer.h"

namespace backend {

namespace {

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

// The older registration: the name must be a good nickname that nobody holds.
std::string FormRegister(Call& call, const std::string& player) {
  auto it = call.fields.find("userName");
  std::string name = it == call.fields.end() ? std::string() : it->second;
  if (call.store.FindUser(player)) return FormReply(kUnique, 1, "registered");
  if (int bad = CheckNickname(name)) return FormReply(bad, 1, "bad name");
  if (call.store.NicknameTaken(name, player)) return FormReply(kUnique, 1, "name in use");
  if (!call.store.CreateUser(player, name)) return FormReply(0, 1, "not stored");
  return FormReply(0, 2, name);
}

}  // namespace

void AddFormEndpoints(BackendServer& server) {
  server.FormPost("/forms/login", SocialLogin);
  server.FormPost("/forms/loginGooglePlay", SocialLogin);
  server.FormPost("/forms/register", FormRegister);
  server.FormPost("/forms/registerGooglePlay", FormRegister);
  // The older version checks read the server's version as plain decimal text.
  for (const char* path : {"/forms/version", "/forms/downloadInfo"})
    server.Get(path, [&server](Call& c) {
      c.ReplyText(200, std::to_string(server.settings().serverVersion));
    });
}

}  // namespace backend
