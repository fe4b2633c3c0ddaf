#pragma once
// The world's HTTP client, polled once per frame before anything else, so that every
// completion runs on the main loop: world.Service<HttpService>().Send(request, owner, fn).

#include "engine/core/World.h"
#include "engine/http/HttpClient.h"

namespace engine {

class HttpService : public WorldService {
 public:
  explicit HttpService(World& world);
  ~HttpService() override;

  int Send(HttpRequest request, HttpCallback callback) {
    return client_.Send(std::move(request), std::move(callback));
  }
  int Send(HttpRequest request, Ref<Object> owner, HttpCallback callback) {
    return client_.Send(std::move(request), std::move(owner), std::move(callback));
  }
  size_t InFlight() const { return client_.InFlight(); }

 private:
  World& world_;
  int hook_ = 0;
  HttpClient client_;
};

}  // namespace engine
