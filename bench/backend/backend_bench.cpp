// Requests per second the web backend stand-in answers to 200 clients at once, each asking
// again as soon as it has its answer: over kept-alive connections against a fresh connection
// per request, with Nagle's algorithm off (as the backend serves) and on (to see its cost:
// a reply's head and body go out in two writes, and the second waits for the client's
// delayed acknowledgement of the first).

#include <benchmark/benchmark.h>
#include <httplib.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "tools/backend/BackendServer.h"

namespace {

constexpr int kClients = 200;
constexpr int kRequestsEach = 10;

// The backend on a loopback port with a temporary database.
class Backend {
 public:
  explicit Backend(bool noDelay) {
    char name[] = "/tmp/backend-bench-XXXXXX";
    int fd = mkstemp(name);
    close(fd);
    path_ = name;
    backend::BackendSettings settings;
    settings.dbPath = path_;
    settings.authKey = "backend-bench-key-0123456789";
    settings.limits.tcpNoDelay = noDelay;
    server_ = backend::BackendServer::Create(settings);
    port_ = server_->Bind();
    thread_ = std::thread([this] { server_->Run(); });
    // Listening before the first client comes.
    httplib::Client probe("127.0.0.1", port_);
    while (!probe.Get("/forms/version")) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ~Backend() {
    server_->Stop();
    thread_.join();
    server_.reset();
    for (const char* suffix : {"", "-wal", "-shm"}) std::remove((path_ + suffix).c_str());
  }
  int port() const { return port_; }

 private:
  std::string path_;
  std::unique_ptr<backend::BackendServer> server_;
  int port_ = 0;
  std::thread thread_;
};

void BM_BackendRequests(benchmark::State& state) {
  const bool keepAlive = state.range(0) != 0;
  engine::log::SetQuiet(true);
  Backend backend(state.range(1) != 0);
  std::atomic<int> failed{0};
  for (auto _ : state) {
    std::vector<std::thread> clients;
    for (int i = 0; i < kClients; ++i)
      clients.emplace_back([&] {
        std::unique_ptr<httplib::Client> kept;
        for (int r = 0; r < kRequestsEach; ++r) {
          std::unique_ptr<httplib::Client> fresh;
          if (!keepAlive || !kept) {
            auto& client = keepAlive ? kept : fresh;
            client = std::make_unique<httplib::Client>("127.0.0.1", backend.port());
            client->set_keep_alive(keepAlive);
          }
          auto reply = (keepAlive ? kept : fresh)->Get("/forms/version");
          if (!reply || reply->status != 200) ++failed;
        }
      });
    for (auto& c : clients) c.join();
  }
  state.SetItemsProcessed(state.iterations() * kClients * kRequestsEach);
  state.counters["failed"] = failed.load();
  engine::log::SetQuiet(false);
}
BENCHMARK(BM_BackendRequests)
    ->ArgNames({"keepAlive", "noDelay"})
    ->Args({1, 1})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Args({0, 0})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
