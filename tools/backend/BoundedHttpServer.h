#pragma once
// The backend's HTTP server: the HTTP library's server with every connection read under the
// bounds of HttpLimits, so that no client can hold a worker or the memory for long.
//
// A request must arrive whole within its time, with at most so many header lines and a body
// of at most so many bytes whatever its encoding: chunked and undeclared bodies are counted
// as they arrive, declared lengths are refused before a byte of the body is read, and
// compressed bodies are refused. A refused request gets its status (408, 413, 415, 431) and
// its connection is closed. Replies go out without Nagle's delay; Stop ends every connection
// within a fraction of a second, slow clients included.

#include <httplib.h>

#include <atomic>
#include <string>

#include "tools/backend/HttpLimits.h"

namespace backend {

class BoundedHttpServer : public httplib::Server {
 public:
  explicit BoundedHttpServer(const HttpLimits& limits);

  // Binds host on the port (0: any free port); returns the port taken, or -1. A burst of
  // connections waits in a queue long enough that none is turned away to retry a second later.
  int Bind(const std::string& host, int port);

  // Listens until Stop (on a thread of its own when the caller goes on); at once false when
  // Stop came first.
  bool Serve();
  // Stops listening and ends every connection, slow ones included, within a fraction of a
  // second; Serve then returns, however soon after its start the stop came.
  void Stop();

 private:
  bool process_and_close_socket(socket_t sock) override;

  HttpLimits limits_;
  std::atomic<bool> stopping_{false};
  std::atomic<bool> serving_{false};  // Serve has begun
  std::atomic<bool> served_{false};   // and returned
};

}  // namespace backend
