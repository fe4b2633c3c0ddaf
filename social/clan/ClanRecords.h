#pragma once
// The clan records of the form backend (a clan, a member, an invitation:
// core/backend/PHPRecords.h), the editor's clan art (badges, roles) and the loaded member list of
// the user's clan. Role ids the code knows: 0 a plain member (may not invite), 3 the leader
// (leaving deletes the clan).

#include <string>
#include <vector>

#include "core/backend/PHPRecords.h"
#include "engine/core/Component.h"
#include "ui/Interfaces.h"

inline constexpr int kClanMember = 0;
inline constexpr int kClanLeader = 3;

class ClanArtManager : public engine::Component {
 public:
  std::vector<SpritePtr> clanBadge;
  const std::vector<SpritePtr>& ClanBadge() const { return clanBadge; }
  // The badge at index; none outside the list.
  SpritePtr Badge(int index) const;
};

struct ClanPatent {
  std::string patentName;
  SpritePtr patentIcon;
  int patentId = 0;
};

class ClanCommuns : public engine::Component {
 public:
  std::vector<ClanPatent> clanPatent;
  const std::vector<ClanPatent>& Patents() const { return clanPatent; }
  // The first role with that id, or an empty one (no name, no icon, id 0).
  ClanPatent GetPatentInfo(int id) const;
  const ClanPatent* GetPatentInfoByIndex(int index) const;
  // Position of the first role with that id, -1 when none.
  int GetPatentIndex(int id) const;
};

class ClanInfoManager : public engine::Component {
 public:
  std::vector<ClanPlayerInfo> clanMembers;
  bool clanInfoLoaded = false;
  const std::vector<ClanPlayerInfo>& Members() const { return clanMembers; }
  bool InfoLoaded() const { return clanInfoLoaded; }
  void UpdateClanMembers(std::vector<ClanPlayerInfo> list) { clanMembers = std::move(list); }
  void Configure(const ClanData&) { clanInfoLoaded = true; }
  void ResetInfo();
  // The first member with that id, or null.
  const ClanPlayerInfo* GetPlayerInfo(const std::string& userId) const;
  void Debug() const;
};
