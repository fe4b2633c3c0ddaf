#pragma once
// Which players' friends or clan changed, in order, so that the game server can follow them:
// it asks for the changes after the last one it saw and fetches those players again. The last
// kKept changes are kept; a caller further behind (or ahead, after a restart) is told to fetch
// every player it holds.
//
// Not thread-safe by itself; the server serialises its handlers around it.

#include <cstdint>
#include <deque>
#include <string>
#include <utility>
#include <vector>

namespace backend {

class PlayerChanges {
 public:
  static constexpr size_t kKept = 1024;

  void Mark(const std::string& playerId);
  // The number of the latest change (0 before the first).
  int64_t Last() const { return last_; }
  // The players changed after change `after`, each once; reset when changes after it are no
  // longer kept (or it is none of ours).
  std::vector<std::string> After(int64_t after, bool* reset) const;

 private:
  std::deque<std::pair<int64_t, std::string>> kept_;
  int64_t last_ = 0;
};

}  // namespace backend
