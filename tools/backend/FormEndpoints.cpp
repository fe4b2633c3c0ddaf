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

}  // namespace

void AddFormEndpoints(BackendServer& server) {
  server.FormPost("/forms/login", SocialLogin);
  server.FormPost("/forms/loginGooglePlay", SocialLogin);
}

}  // namespace backend
