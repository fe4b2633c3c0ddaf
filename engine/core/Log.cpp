/*
 * Sends each message to stderr unless muted, then to the file if one is open, then to the sinks.
 * Escaping happens once, before the first of these, so they all receive the same text. The
 * settings live in a single State shared by the functions.
 */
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
  // Built on first use, so logging also works from the constructors of other static objects.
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

// The byte needs an escape: C0 controls, DEL, and the second byte of a C1 control (U+0080 to
// U+009F, which some viewers take as a line break).
bool IsControl(std::string_view text, size_t i) {
  // Plain char may be signed, which would make bytes from 0x80 up compare as below 0x20.
  auto c = static_cast<unsigned char>(text[i]);
  if (c < 0x20 || c == 0x7f) return true;
  return c == 0xc2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
         static_cast<unsigned char>(text[i + 1]) <= 0x9f;
}

}  // namespace

std::string EscapeControls(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (!IsControl(text, i)) {
      out.push_back(text[i]);
      continue;
    }
    auto c = static_cast<unsigned char>(text[i]);
    // Skips the lead byte, so the pair c2 85 comes out as \x85.
    if (c == 0xc2) c = static_cast<unsigned char>(text[++i]);  // the C1 control itself
    switch (c) {
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        out += "\\x";
        out.push_back(kHex[c >> 4]);
        out.push_back(kHex[c & 15]);
    }
  }
  return out;
}

void Write(Level level, std::string_view raw) {
  State& s = state();
  // Outside text reaches the log through every caller: one entry is always one line.
  std::string escaped;
  // Text without control characters is passed on uncopied. escaped is declared outside the loop
  // because message may point into it until the end.
  std::string_view message = raw;
  for (size_t i = 0; i < raw.size(); ++i)
    if (IsControl(raw, i)) {
      escaped = EscapeControls(raw);
      message = escaped;
      break;
    }
  if (!s.quiet)
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), int(message.size()), message.data());
  if (s.file) {
    std::fprintf(s.file, "[%s] %.*s\n", LevelName(level), int(message.size()), message.data());
    // Flushed after each line, so lines already logged survive a crash of the process.
    std::fflush(s.file);
  }
  if (!s.sinks.empty()) {
    auto sinks = s.sinks;  // a sink may remove itself
    // A sink removed during this pass still receives the current message, since the copy holds it.
    for (auto& [id, sink] : sinks) sink(level, message);
  }
}

void SetFile(const std::string& path) {
  State& s = state();
  if (s.file) std::fclose(s.file);
  // If the file cannot be opened, the pointer is null and file output is simply off.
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
  // Eight characters or fewer show nothing but the length; a value of 12 starting "abcd" gives
  // abcd…(12 chars).
  std::string shown(secret.substr(0, secret.size() > 8 ? 4 : 0));
  return shown + "…(" + std::to_string(secret.size()) + " chars)";
}

}  // namespace engine::log
