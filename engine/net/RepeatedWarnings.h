#pragma once
// Warnings about what peers send, in bulk: the first warning of a kind from a source in a
// second is written as it comes, the others of that second are counted and summed up in one
// line once the second is over. A flood of bad datagrams costs the log two lines a second
// per source and kind.

#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

class RepeatedWarnings {
 public:
  // now: seconds on any steady clock.
  void Warn(const std::string& source, std::string_view kind, std::string_view message, double now);
  // Writes the sums of the seconds that are over.
  void Flush(double now);

 private:
  struct Tally {
    std::string source;
    double since = 0;
    int more = 0;
    std::string last;
  };
  static void Sum(const Tally& tally);
  std::unordered_map<std::string, Tally> tallies_;
};

}  // namespace engine
