/*
 * Adds a token listener and a message listener to the push service on Start and keeps their ids,
 * which OnDestroy needs to remove them again.
 */
#include "core/startup/PushMessagingController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/PushMessaging.h"

namespace lg = engine::log;

namespace {
constexpr const char* kPrefix = "->>>>>>>>>>>>>>>>>>>>> Receive: ";
}

void PushMessagingController::Start() {
  auto& push = gameObject()->world().Service<engine::PushMessaging>();
  tokenListener_ = push.AddTokenListener(
      [](const std::string& token) { lg::Info(std::string(kPrefix) + lg::Mask(token)); });
  messageListener_ = push.AddMessageListener(
      [](const engine::PushMessage& m) { lg::Info(std::string(kPrefix) + m.from); });
}

void PushMessagingController::OnDestroy() {
  // The service is looked up and tested here, so teardown is skipped when the world has none.
  if (auto* push = gameObject()->world().FindService<engine::PushMessaging>()) {
    push->RemoveListener(tokenListener_);
    push->RemoveListener(messageListener_);
  }
}
