/*
 * Moves the two counters between memory and the preference store. Loading replaces what is in
 * memory, so increments not yet saved are lost. Saving uses the character selected at that moment,
 * not the one loaded, so the selection must not change between GetRankPrefs and SetRankPrefs.
 */
#include "social/RankingCharacter.h"

#include "characters/PlayerInfo.h"
#include "economy/money/Amounts.h"
#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/World.h"

namespace {

engine::PreferenceStore& Prefs() {
  return engine::World::Current().prefs();
}

}  // namespace

// Character 3 with alternative 0 gives "killRank30". Stored counts are found by this exact text,
// so another format would make them read as 0.
std::string RankingCharacter::Key(const char* counter, int characterID, int alternativeID) {
  return counter + std::to_string(characterID) + std::to_string(alternativeID);
}

void RankingCharacter::GetRankPrefs() {
  if (!playerInfo) {
    engine::log::Error("ranking: no player info to read the selected character from");
    return;
  }
  GetRankPrefs(playerInfo->PlayerProperties.selectedCharacterID,
               playerInfo->PlayerProperties.selectedAlternative);
}

void RankingCharacter::GetRankPrefs(int characterID, int alternativeID) {
  killRank = ClampAmount(Prefs().GetInt(Key("killRank", characterID, alternativeID), 0));
  deathRank = ClampAmount(Prefs().GetInt(Key("deathRank", characterID, alternativeID), 0));
}

// Rank::All adds to neither counter here, although SetRankPrefs takes it to mean both.
void RankingCharacter::IncreaseRank(Rank rank) {
  if (rank == Rank::Kill) killRank = AddAmounts(killRank, 1);
  if (rank == Rank::Death) deathRank = AddAmounts(deathRank, 1);
}

void RankingCharacter::SetRankPrefs(Rank rank) {
  if (!playerInfo) {
    engine::log::Error("ranking: no player info to save the counters under");
    return;
  }
  const int c = playerInfo->PlayerProperties.selectedCharacterID;
  const int a = playerInfo->PlayerProperties.selectedAlternative;
  if (rank == Rank::All || rank == Rank::Kill) Prefs().SetInt(Key("killRank", c, a), killRank);
  if (rank == Rank::All || rank == Rank::Death) Prefs().SetInt(Key("deathRank", c, a), deathRank);
}
