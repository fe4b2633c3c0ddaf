// Requests per second the web backend stand-in answers to 200 clients at once, each asking
// again as soon as it has its answer: over kept-alive connections against a fresh connection
// per request, with Nagle's algorithm off (as the backend serves) and on (to see its cost:
// a reply's head and body go out in two writes, and the second waits for the client's
// delayed acknowledgement of the first). Each request's time from sending to its answer is
// kept: the 50th, 90th and 99th percentiles of the last run are reported beside the rate.

#include <benchmark/benchmark.h>
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "tests/tools/backend/LocalBackend.h"

namespace {

constexpr int kClients = 200;
constexpr int kRequestsEach = 10;

void BM_BackendRequests(benchmark::State& state) {
  const bool keepAlive = state.range(0) != 0;
  engine::log::SetQuiet(true);
  const bool noDelay = state.range(1) != 0;
  LocalBackend server;
  server.Start([noDelay](backend::BackendSettings& s) { s.limits.tcpNoDelay = noDelay; });
  std::atomic<int> failed{0};
  std::vector<double> latencies;
  std::mutex latenciesLock;
  for (auto _ : state) {
    latencies.clear();
    std::vector<std::thread> clients;
    for (int i = 0; i < kClients; ++i)
      clients.emplace_back([&] {
        std::unique_ptr<httplib::Client> kept;
        std::vector<double> mine;
        for (int r = 0; r < kRequestsEach; ++r) {
          const auto start = std::chrono::steady_clock::now();
          std::unique_ptr<httplib::Client> fresh;
          if (!keepAlive || !kept) {
            auto& client = keepAlive ? kept : fresh;
            client = std::make_unique<httplib::Client>("127.0.0.1", server.port());
            client->set_keep_alive(keepAlive);
          }
          auto reply = (keepAlive ? kept : fresh)->Get("/forms/version");
          if (!reply || reply->status != 200) ++failed;
          mine.push_back(
              std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        }
        std::lock_guard<std::mutex> hold(latenciesLock);
        latencies.insert(latencies.end(), mine.begin(), mine.end());
      });
    for (auto& c : clients) c.join();
  }
  std::sort(latencies.begin(), latencies.end());
  auto percentile = [&](double p) {
    return latencies.empty() ? 0 : latencies[size_t(p * double(latencies.size() - 1))] * 1e3;
  };
  state.counters["p50_ms"] = percentile(0.5);
  state.counters["p90_ms"] = percentile(0.9);
  state.counters["p99_ms"] = percentile(0.99);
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
