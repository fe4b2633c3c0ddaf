#pragma once
// The match card of a single match: the round type, the map's name and one slot per
// participant (nickname, character name and icon).

#include <string>
#include <vector>

#include "characters/selection/CharacterInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "multiplayer/single/SingleMatchData.h"

namespace engine {
class Text;
}
struct Map;

class SingleGameTypeUI : public engine::Component {
 public:
  std::vector<RoundConfig> roundConfig;
  std::vector<CharacterInfo> characterInfo;
  engine::Ref<engine::Text> mapName, roundType;

  // The round name in the current language; slot i shows participant i, slots past the list
  // are left empty. A map or round type missing from the data shows an empty text.
  void Configure(const std::vector<RoomSingleUserInfo>& userData, int rounds, const Map* map);
  // The name of a round type in a language; empty when the data has none.
  std::string RoundName(::RoundType type, int language) const;
};
