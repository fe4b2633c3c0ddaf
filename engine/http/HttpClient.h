#pragma once
// The HTTP client: requests run side by side on libcurl's multi interface and advance only
// when Poll is called, so every callback runs on the thread that polls (the main loop).
//
// A request may be tied to an owner: once the owner is destroyed the transfer is abandoned
// and its callback never runs. TLS certificates are verified; redirects are not followed.

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/http/HttpRequest.h"

namespace engine {

using HttpCallback = std::function<void(const HttpResult&)>;

class HttpClient {
 public:
  // Replies larger than this are aborted and reported as no reply.
  static constexpr size_t kMaxReplyBytes = 8u << 20;

  HttpClient();
  ~HttpClient();  // abandons every request in flight without calling back
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Starts a request; the callback (may be empty) runs from a later Poll. Returns its id.
  int Send(HttpRequest request, HttpCallback callback);
  // The same, abandoned without a callback once owner is gone or being destroyed.
  int Send(HttpRequest request, Ref<Object> owner, HttpCallback callback);

  // Advances every transfer without blocking and runs the callbacks of those that finished.
  void Poll();
  // Requests started and not yet called back (refusals included until delivered).
  size_t InFlight() const { return transfers_.size() + refused_.size(); }

 private:
  struct Transfer;
  struct Refusal {
    bool hasOwner;
    Ref<Object> owner;
    HttpCallback callback;
    HttpResult result;
  };

  int Start(HttpRequest request, bool hasOwner, Ref<Object> owner, HttpCallback callback);
  void Refuse(bool hasOwner, Ref<Object> owner, HttpCallback callback, std::string why);
  void Remove(Transfer& t);

  void* multi_ = nullptr;
  int nextId_ = 1;
  std::map<int, std::unique_ptr<Transfer>> transfers_;
  std::vector<Refusal> refused_;
};

}  // namespace engine
