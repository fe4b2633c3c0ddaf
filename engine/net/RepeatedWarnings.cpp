/*
 * Keeps one tally per source and kind. Warn logs a first message and counts its repeats for a
 * second; the sum is written by the next Warn of that key or by Flush, whichever comes first.
 */
#include "engine/net/RepeatedWarnings.h"

#include "engine/core/Log.h"

namespace engine {

void RepeatedWarnings::Warn(const std::string& source, std::string_view kind,
                            std::string_view message, double now) {
  std::string key = source;
  // The zero byte keeps "ab" with "c" apart from "a" with "bc".
  key.append(1, '\0').append(kind);
  auto it = tallies_.find(key);
  if (it != tallies_.end() && now - it->second.since < 1) {
    ++it->second.more;
    it->second.last = message;
    return;
  }
  if (it != tallies_.end()) Sum(it->second);
  log::Warning(message);
  tallies_[key] = Tally{source, now, 0, {}};
}

void RepeatedWarnings::Flush(double now) {
  for (auto it = tallies_.begin(); it != tallies_.end();) {
    if (now - it->second.since < 1) {
      ++it;
      continue;
    }
    Sum(it->second);
    it = tallies_.erase(it);
  }
}

void RepeatedWarnings::Sum(const Tally& tally) {
  if (tally.more > 0)
    log::Warning(log::Cat(tally.more, " more like it about ", tally.source,
                          " within a second; the last: ", tally.last));
}

}  // namespace engine
