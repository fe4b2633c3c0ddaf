#pragma once
// Drives client worlds and an in-process server until a condition holds. Frames are stepped
// by hand; the wall-clock limit only bounds a test that would otherwise hang.

#include <chrono>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace nettest {

inline constexpr float kFrame = 1.f / 60;

// Steps every world one frame and polls the server, until done() or 20 s of wall time.
template <class Server>
bool PumpUntil(Server& server, std::initializer_list<engine::World*> worlds,
               const std::function<bool()>& done) {
  auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!done()) {
    if (std::chrono::steady_clock::now() > limit) return false;
    server.Poll(0);
    for (engine::World* w : worlds) w->Step(kFrame);
  }
  return true;
}

template <class Server>
void PumpFrames(Server& server, std::initializer_list<engine::World*> worlds, int frames) {
  for (int i = 0; i < frames; ++i) {
    server.Poll(0);
    for (engine::World* w : worlds) w->Step(kFrame);
  }
}

// Collects the log lines written while it lives.
class LogCapture {
 public:
  LogCapture() {
    id_ = engine::log::AddSink(
        [this](engine::log::Level, std::string_view line) { lines_.emplace_back(line); });
  }
  ~LogCapture() { engine::log::RemoveSink(id_); }
  bool Contains(std::string_view text) const {
    for (auto& l : lines_)
      if (l.find(text) != std::string::npos) return true;
    return false;
  }
  size_t Count(std::string_view text) const {
    size_t n = 0;
    for (auto& l : lines_) n += l.find(text) != std::string::npos;
    return n;
  }
  void Clear() { lines_.clear(); }

 private:
  int id_;
  std::vector<std::string> lines_;
};

}  // namespace nettest
