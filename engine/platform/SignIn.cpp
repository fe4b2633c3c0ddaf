#include "engine/platform/SignIn.h"

#include <chrono>
#include <cstdlib>
#include <random>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "engine/platform/ServerAuthCode.h"

namespace engine {

namespace {

std::string NewPlayerId() {
  static constexpr char kHex[] = "0123456789abcdef";
  std::random_device device;
  std::string id = "local_";
  for (int i = 0; i < 20; ++i) id.push_back(kHex[device() & 15]);
  return id;
}

bool SettingSaysFail() {
  const char* value = std::getenv(SignIn::kFailSetting);
  return value && std::string_view(value) == "1";
}

}  // namespace

SignIn::SignIn(World& world)
    : world_(world),
      failing_(SettingSaysFail()),
      key_(engine::ServerAuthCode::KeyFromEnvironment()) {
  hook_ = world_.AddHook(HookPoint::PreFrame, [this] { Deliver(); });
}

SignIn::~SignIn() {
  world_.RemoveHook(hook_);
}

void SignIn::Authenticate(Answer answer) {
  activated_ = true;
  pending_.push_back(answer ? std::move(answer) : Answer([](bool) {}));
}

const std::string& SignIn::LocalPlayerId() {
  if (!playerId_.empty()) return playerId_;
  PreferenceStore& prefs = world_.prefs();
  std::string saved = prefs.GetString(kPlayerIdKey);
  if (engine::ServerAuthCode::IsValidPlayerId(saved)) {
    playerId_ = saved;
  } else {
    if (!saved.empty()) log::Warning("sign-in: the saved player id is unusable; making a new one");
    playerId_ = NewPlayerId();
    prefs.SetString(kPlayerIdKey, playerId_);
  }
  return playerId_;
}

void SignIn::Deliver() {
  if (pending_.empty()) return;
  std::vector<Answer> answers;
  answers.swap(pending_);
  if (failing_) {
    log::Info("sign-in: authentication failed (set to fail)");
    authenticated_ = false;
  } else {
    LocalPlayerId();
    authenticated_ = true;
  }
  bool ok = authenticated_;
  for (auto& a : answers) a(ok);
}

std::string SignIn::ServerAuthCode() const {
  if (!authenticated_) return {};
  if (!engine::ServerAuthCode::IsUsableKey(key_)) {
    log::Warning("sign-in: no usable server key (setting GAME_SERVER_AUTH_KEY)");
    return {};
  }
  int64_t now = clock_ ? clock_()
                       : std::chrono::duration_cast<std::chrono::seconds>(
                             std::chrono::system_clock::now().time_since_epoch())
                             .count();
  return engine::ServerAuthCode::Mint(key_, playerId_, now);
}

}  // namespace engine
