#pragma once
// Push messaging on the desktop: a registration token and incoming messages, raised from a
// setting (the environment variable GAME_PUSH_TOKEN gives a token at the first frame after
// someone listens) or from code (tests). Listeners are called on the main loop.
//
//   auto& push = world.Service<PushMessaging>();
//   int id = push.AddTokenListener([](const std::string& token) { ... });
//   push.RaiseToken("abc");  // delivered at the next frame

#include <functional>
#include <string>
#include <vector>

#include "engine/core/World.h"

namespace engine {

struct PushMessage {
  std::string from;  // the sender
  std::string body;
};

class PushMessaging : public WorldService {
 public:
  using TokenListener = std::function<void(const std::string& token)>;
  using MessageListener = std::function<void(const PushMessage& message)>;

  explicit PushMessaging(World& world);
  ~PushMessaging() override;

  int AddTokenListener(TokenListener listener);
  int AddMessageListener(MessageListener listener);
  void RemoveListener(int id);

  // Queues an event; listeners receive it at the start of the next frame.
  void RaiseToken(std::string token);
  void RaiseMessage(PushMessage message);

 private:
  void Deliver();

  World& world_;
  int hook_ = 0;
  int nextId_ = 1;
  bool settingRead_ = false;
  std::vector<std::pair<int, TokenListener>> tokenListeners_;
  std::vector<std::pair<int, MessageListener>> messageListeners_;
  std::vector<std::string> pendingTokens_;
  std::vector<PushMessage> pendingMessages_;
};

}  // namespace engine
