#include "engine/core/Log.h"

#include <cstdio>
#include <map>
#include <utility>

namespace engine::log {
namespace {

struct State {
  FILE* file = nullptr;
  bool quiet = false;
  int nextSink = 1;
  std::map<int, Sink> sinks;
  ~State() {
    if (file) std::fclose(file);
  }
};

State& state() {
  static State s;
  return s;
}

const char* LevelName(Level level) {
  switch (level) {
    case Level::Info:
      return "info";
    case Level::Warning:
      return "warning";
    case Level::Error:
      return "error";
  }
  return "?";
}

}  // namespace

void Write(Level level, std::string_view message) {
  State& s = state();
  if (!s.quiet)
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), int(message.size()), message.data());
  if (s.file) {
    std::fprintf(s.file, "[%s] %.*s\n", LevelName(level), int(message.size()), message.data());
    std::fflush(s.file);
  }
  if (!s.sinks.empty()) {
    auto sinks = s.sinks;  // a sink may remove itself
    for (auto& [id, sink] : sinks) sink(level, message);
  }
}

void SetFile(const std::string& path) {
  State& s = state();
  if (s.file) std::fclose(s.file);
  s.file = path.empty() ? nullptr : std::fopen(path.c_str(), "a");
}

void SetQuiet(bool quiet) {
  state().quiet = quiet;
}

int AddSink(Sink sink) {
  State& s = state();
  int id = s.nextSink++;
  s.sinks.emplace(id, std::move(sink));
  return id;
}

void RemoveSink(int id) {
  state().sinks.erase(id);
}

std::string Mask(std::string_view secret) {
  if (secret.empty()) return "(empty)";
  std::string shown(secret.substr(0, secret.size() > 8 ? 4 : 0));
  return shown + "…(" + std::to_string(secret.size()) + " chars)";
}

}  // namespace engine::log
