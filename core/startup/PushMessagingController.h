#pragma once
// Logs the push-messaging events: the token masked, a message by its sender.

#include "engine/core/Component.h"

class PushMessagingController : public engine::Component {
 public:
  void Start() override;
  void OnDestroy() override;

 private:
  int tokenListener_ = 0;
  int messageListener_ = 0;
};
