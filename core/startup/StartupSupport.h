#pragma once
// What the start-up flows share: the local identity and game id from the locator, reading the
// older sign-in's reply, the sign-in credential for form posts, and the store page address.

#include <functional>
#include <string>
#include <string_view>

#include "core/SocialManager.h"
#include "core/backend/AuthController.h"
#include "core/backend/PHPForms.h"

namespace engine {
class Component;
class World;
}  // namespace engine

namespace startup {

// The locator's identity manager (or the first one in the world); null when there is none.
SocialManager* Social();
// gameId of the main configuration; 0 without one.
int GameId();

enum class LoginReply { Failure, NeedsRegistration, Success };
// The older sign-in's reply: the text "null" or "Usuario null" means the player has no
// account, a social-data record a login; anything else (an empty text included) is a failure.
LoginReply ReadLoginReply(std::string_view text, SocialData& data);

// Sets the signed-in player's id and a fresh one-time sign-in code on the form (the backend
// accepts a post of a player without a session only with the code) and hands it to then, on
// a later frame while owner lives; then gets null when the sign-in gave no code (no identity
// yet, or the service refused).
void SignForm(engine::Component& owner, PHPForm form,
              std::function<void(const PHPForm* signedForm)> then);

// The backend login of the platform's signed-in player, as the start-up makes it: a fresh
// one-time code from the platform sign-in, then the login (or the registration of nickname)
// with it through auth (AuthController::Instance() when null). The answer comes on a later
// frame while owner lives; a refused sign-in code reaches the backend empty, which refuses it.
void LoginWithFreshCode(engine::Component& owner, AuthController* auth,
                        AuthController::Success success, AuthController::Failure failure);
void RegisterWithFreshCode(engine::Component& owner, AuthController* auth,
                           const std::string& nickname, AuthController::Success success,
                           AuthController::Failure failure);
// The logged-in account into the identity manager: its nickname and tag, and the platform
// player's id.
void AdoptAccount(engine::World& world, const DBUser* user);

// The store page of an application: only identifiers of A-Z, a-z, 0-9, "." and "_" are
// accepted (empty otherwise), and the identifier is percent-encoded into the query.
std::string StorePageUrl(std::string_view applicationId);
bool IsApplicationId(std::string_view text);

}  // namespace startup
