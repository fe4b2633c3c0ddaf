// The platform sign-in's paths, beside the backend's own: a device presents its secret as the
// bearer token and gets its player, or a one-time server code for that player.

#include <httplib.h>

#include "tools/backend/BackendServer.h"
#include "tools/signin/SignInService.h"

namespace backend {

namespace {

using Outcome = signin::SignInService::Outcome;

// The reply of a request that came to nothing; false when it came to something.
bool Refused(Call& call, Outcome outcome) {
  switch (outcome) {
    case Outcome::Done:
      return false;
    case Outcome::BadSecret:
    case Outcome::UnknownDevice:
      call.Reply(401, ErrorRecord(401, "Unauthenticated"));
      return true;
    case Outcome::Unavailable:
      call.Reply(503, ErrorRecord(503, "Busy, try again"));
      return true;
  }
  return true;
}

}  // namespace

void AddSignInEndpoints(BackendServer& server) {
  server.Post("/signin/authenticate", [&server](Call& call) {
    signin::Device device;
    auto secret = BackendServer::BearerToken(call.request);
    if (Refused(call, secret ? server.signIn().Authenticate(*secret, device) : Outcome::BadSecret))
      return;
    call.Reply(200, Json{{"playerId", device.playerId}, {"deviceId", device.deviceId}});
  });
  server.Post("/signin/serverAuthCode", [&server](Call& call) {
    std::string code;
    auto secret = BackendServer::BearerToken(call.request);
    if (Refused(call,
                secret ? server.signIn().MintCode(*secret, call.now, code) : Outcome::BadSecret))
      return;
    call.Reply(200, Json{{"code", code}});
  });
}

}  // namespace backend
