/*
 * Polls the client from a per-frame hook, which is removed before the client is destroyed.
 */
#include "engine/http/HttpService.h"

namespace engine {

HttpService::HttpService(World& world) : world_(world) {
  hook_ = world_.AddHook(HookPoint::PreFrame, [this] { client_.Poll(); });
}

HttpService::~HttpService() {
  world_.RemoveHook(hook_);
}

}  // namespace engine
