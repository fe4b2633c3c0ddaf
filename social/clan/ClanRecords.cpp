/*
 * Lookups in the clan art, the roles and the loaded members. Indexes are range checked, and ids
 * are found by a scan that stops at the first match.
 */
#include "social/clan/ClanRecords.h"

#include "engine/core/Log.h"

SpritePtr ClanArtManager::Badge(int index) const {
  return index >= 0 && size_t(index) < clanBadge.size() ? clanBadge[size_t(index)] : nullptr;
}

ClanPatent ClanCommuns::GetPatentInfo(int id) const {
  for (const ClanPatent& p : clanPatent)
    if (p.patentId == id) return p;
  // The empty role has id 0, the same as kClanMember, so patentId alone does not tell a miss from
  // a plain member.
  return {};
}

const ClanPatent* ClanCommuns::GetPatentInfoByIndex(int index) const {
  return index >= 0 && size_t(index) < clanPatent.size() ? &clanPatent[size_t(index)] : nullptr;
}

int ClanCommuns::GetPatentIndex(int id) const {
  for (size_t i = 0; i < clanPatent.size(); ++i)
    if (clanPatent[i].patentId == id) return int(i);
  return -1;
}

void ClanInfoManager::ResetInfo() {
  clanInfoLoaded = false;
  clanMembers.clear();
}

// The pointer leads into clanMembers, so it must not be kept across UpdateClanMembers or
// ResetInfo.
const ClanPlayerInfo* ClanInfoManager::GetPlayerInfo(const std::string& userId) const {
  for (const ClanPlayerInfo& m : clanMembers)
    if (m.userId == userId) return &m;
  return nullptr;
}

void ClanInfoManager::Debug() const {
  engine::log::Info(engine::log::Cat("clan members: ", clanMembers.size()));
  for (const ClanPlayerInfo& m : clanMembers)
    engine::log::Info(engine::log::Cat(m.userId, " ", m.userOffice, " ", m.userName));
}
