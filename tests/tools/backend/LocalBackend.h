#pragma once
// The web backend stand-in, with the sign-in stand-in beside it, in this process: on a loopback
// port of its own, served from a thread, with a temporary database that goes when it stops.
// For tests and benchmarks that speak to it over the network as a client would.

#include <unistd.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

#include "tools/backend/BackendServer.h"

class LocalBackend {
 public:
  LocalBackend() = default;
  ~LocalBackend() { Stop(); }
  LocalBackend(const LocalBackend&) = delete;
  LocalBackend& operator=(const LocalBackend&) = delete;

  // Starts it with the settings adjust changes; false when it cannot start.
  bool Start(const std::function<void(backend::BackendSettings&)>& adjust = {}) {
    char name[] = "/tmp/local-backend-XXXXXX";
    int fd = mkstemp(name);
    if (fd < 0) return false;
    close(fd);
    dbPath_ = name;
    backend::BackendSettings settings;
    settings.dbPath = dbPath_;
    if (adjust) adjust(settings);
    server_ = backend::BackendServer::Create(settings);
    if (!server_ || (port_ = server_->Bind()) <= 0) return false;
    thread_ = std::thread([this] { server_->Run(); });
    return true;
  }
  void Stop() {
    if (server_) server_->Stop();
    if (thread_.joinable()) thread_.join();
    server_.reset();
    if (dbPath_.empty()) return;
    for (const char* suffix : {"", "-wal", "-shm"}) std::remove((dbPath_ + suffix).c_str());
    dbPath_.clear();
  }

  backend::BackendServer& server() { return *server_; }
  int port() const { return port_; }
  const std::string& dbPath() const { return dbPath_; }
  // The address of a path on it: "http://127.0.0.1:PORT/path".
  std::string Url(std::string_view path = {}) const {
    return "http://127.0.0.1:" + std::to_string(port_) + "/" + std::string(path);
  }

 private:
  std::string dbPath_;
  std::unique_ptr<backend::BackendServer> server_;
  int port_ = 0;
  std::thread thread_;
};
