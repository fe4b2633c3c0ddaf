#pragma once
// Process-wide ENet set-up shared by the client and the server.

namespace engine::net_detail {

// Initialises ENet once per process; false (and a log line) when it cannot.
bool EnsureEnet();

}  // namespace engine::net_detail
