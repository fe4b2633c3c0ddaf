/*
 * Queues tokens and messages and hands them to listeners from a PreFrame hook, so raising one
 * never calls a listener directly. Both listener lists draw ids from one counter, which lets
 * RemoveListener search both with the same id.
 */
#include "engine/platform/PushMessaging.h"

#include <algorithm>
#include <cstdlib>

namespace engine {

PushMessaging::PushMessaging(World& world) : world_(world) {
  hook_ = world_.AddHook(HookPoint::PreFrame, [this] { Deliver(); });
}

PushMessaging::~PushMessaging() {
  world_.RemoveHook(hook_);
}

int PushMessaging::AddTokenListener(TokenListener listener) {
  tokenListeners_.emplace_back(nextId_, std::move(listener));
  // The setting is read once, by the first token listener, and its token waits in the queue like a
  // raised one.
  if (!settingRead_) {
    settingRead_ = true;
    if (const char* token = std::getenv("GAME_PUSH_TOKEN"); token && *token) RaiseToken(token);
  }
  return nextId_++;
}

int PushMessaging::AddMessageListener(MessageListener listener) {
  messageListeners_.emplace_back(nextId_, std::move(listener));
  return nextId_++;
}

void PushMessaging::RemoveListener(int id) {
  std::erase_if(tokenListeners_, [id](auto& l) { return l.first == id; });
  std::erase_if(messageListeners_, [id](auto& l) { return l.first == id; });
}

void PushMessaging::RaiseToken(std::string token) {
  pendingTokens_.push_back(std::move(token));
}

void PushMessaging::RaiseMessage(PushMessage message) {
  pendingMessages_.push_back(std::move(message));
}

void PushMessaging::Deliver() {
  // Emptying the queues before the calls makes an event raised by a listener wait for the next
  // delivery.
  auto tokens = std::move(pendingTokens_);
  auto messages = std::move(pendingMessages_);
  pendingTokens_.clear();
  pendingMessages_.clear();
  for (const auto& t : tokens) {
    // The copy lets a listener add or remove listeners during the loop; such changes count from
    // the next token on.
    auto listeners = tokenListeners_;
    for (auto& [id, l] : listeners) l(t);
  }
  for (const auto& m : messages) {
    auto listeners = messageListeners_;
    for (auto& [id, l] : listeners) l(m);
  }
}

}  // namespace engine
