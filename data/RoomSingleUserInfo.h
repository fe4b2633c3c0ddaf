#pragma once
// One player of a single match, as the game server lists them: the nickname and the uniqueId
// of the first form of the player's character alternative.

#include <string>

struct RoomSingleUserInfo {
  std::string userName;
  std::string characterId;  // the character code
  template <class V>
  void Fields(V& v) {
    v("userName", userName);
    v("characterId", characterId);
  }
};
