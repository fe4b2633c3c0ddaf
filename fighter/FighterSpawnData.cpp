/*
 * Converts a fighter's spawn values between the wire and the struct. Read and ToValues list the
 * same fields in the same order, so a field added or moved in one must change in the other, or
 * values land in the wrong fields.
 */
#include "fighter/FighterSpawnData.h"

#include "engine/core/Log.h"
#include "engine/net/NetworkStream.h"

std::optional<FighterSpawnData> FighterSpawnData::Read(engine::NetReader& data) {
  FighterSpawnData d;
  // The chain stops at the first value that fails, and the half-filled d is then discarded whole.
  const bool ok = data.Read(d.ownerName) && data.Read(d.ownerId) && data.Read(d.team) &&
                  data.Read(d.playerProperties) && data.Read(d.ranking) && data.Read(d.playerTag) &&
                  data.Read(d.colorId) && data.Read(d.upgrades) && data.Read(d.clanName) &&
                  data.Read(d.clanColor) && data.Read(d.privilege) && data.Read(d.equipment) &&
                  data.Read(d.baseLayer);
  if (!ok) {
    engine::log::Warning("fighter spawn values: wrong or missing values; fighter dropped");
    return std::nullopt;
  }
  // Surplus values also reject the fighter: 15 sent values leave 2 here.
  if (data.remaining() != 0) {
    engine::log::Warning(engine::log::Cat("fighter spawn values: ", data.remaining(),
                                          " values more than 13; fighter dropped"));
    return std::nullopt;
  }
  return d;
}

engine::NetValues FighterSpawnData::ToValues() const {
  return {ownerName, ownerId,  team,      playerProperties, ranking,   playerTag, colorId,
          upgrades,  clanName, clanColor, privilege,        equipment, baseLayer};
}
