#pragma once
// The engine's log: info, warning and error lines to stderr and, once set, to a file.
// Tests can attach a sink to read what was logged.

#include <functional>
#include <sstream>
#include <string>
#include <string_view>

namespace engine::log {

enum class Level { Info, Warning, Error };

// Writes one line. Control characters in the message (line breaks, escapes, C1 controls) are
// written escaped ("\n", "\x1b"), so text from outside can never forge a line of its own.
void Write(Level level, std::string_view message);
inline void Info(std::string_view m) {
  Write(Level::Info, m);
}
inline void Warning(std::string_view m) {
  Write(Level::Warning, m);
}
inline void Error(std::string_view m) {
  Write(Level::Error, m);
}

// Joins any streamable values into one line: log::Info(log::Cat("loaded ", n, " maps")).
template <class... Args>
std::string Cat(const Args&... args) {
  std::ostringstream out;
  (out << ... << args);
  return out.str();
}

// Appends every line to this file as well (empty path: stop writing a file).
void SetFile(const std::string& path);
// Mutes stderr (the file and the sink still receive lines).
void SetQuiet(bool quiet);

using Sink = std::function<void(Level, std::string_view)>;
// Adds a receiver of every line; returns an id for RemoveSink.
int AddSink(Sink sink);
void RemoveSink(int id);

// The text with its control characters escaped, as Write does.
std::string EscapeControls(std::string_view text);

// A secret (token, sign-in code) in a form safe for the log: its first four characters and
// its length, never the whole value.
std::string Mask(std::string_view secret);

}  // namespace engine::log
