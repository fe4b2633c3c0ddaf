#pragma once
// What one client of the backend may hold: the bounds every connection is read under.

#include <cstddef>

namespace backend {

struct HttpLimits {
  // A request body, whatever its encoding; a longer one is refused with 413 before it is read.
  size_t maxBodyBytes = 64 * 1024;
  // Header lines of one request; more are refused with 431.
  int maxHeaders = 64;
  // From a request's first byte to its last; a slower one is refused with 408.
  int requestMs = 5000;
  // How long an idle kept-alive connection waits for its next request.
  int keepAliveMs = 2000;
  // Requests on one connection before it is closed, so that no client keeps a worker.
  size_t requestsPerConnection = 20;
  // How long one write of a reply may wait for the client to read.
  int writeMs = 5000;
  // Connections served at once; the others wait for a worker.
  size_t workers = 32;
  // Off only to measure what Nagle's algorithm costs.
  bool tcpNoDelay = true;
};

}  // namespace backend
