#pragma once
// The local kill and death counters of the character in play, saved per character and
// alternative under "killRank" / "deathRank" + character index + alternative index (decimal,
// no separator and no list index: so the same character indexes of two lists share their
// counts, and character 1 alternative 12 shares them with character 11 alternative 2, as
// stored data has it).
//
// The arena loads them for the selected character, each kill and death adds one in memory,
// and leaving an open room saves both; the store page loads them for the character it shows.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class PlayerInfo;

enum class Rank { All = 0, Kill, Death };

class RankingCharacter : public engine::Component {
 public:
  int killRank = 0;
  int deathRank = 0;
  engine::Ref<PlayerInfo> playerInfo;

  // Loads both counters of the selected character and alternative.
  void GetRankPrefs();
  void GetRankPrefs(int characterID, int alternativeID);
  int GetKillRank() const { return killRank; }
  int GetDeathRank() const { return deathRank; }
  void IncreaseRank(Rank rank);
  // Saves killRank (All, Kill) and deathRank (All, Death) for the selected character.
  void SetRankPrefs(Rank rank);
  int GetPlayerRanking() const { return 0; }

  static std::string Key(const char* counter, int characterID, int alternativeID);
};
