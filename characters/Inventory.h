#pragma once
// The outfit pieces equipped on the current character, saved under "EquipmentData" + its
// uniqueId; at most one piece per outfit type.

#include <string>
#include <vector>

#include "engine/core/Component.h"

enum class OutfitType {
  body = 1,
  hair,
  cloth,
  legs,
  boots,
  arm_band_right,
  belt,
  eye,
  arm_band_left,
  gloves,
  aura,
  fur,
  tail,
  horn,
  head,
  mask,
  swordCover
};

struct EquipmentData {
  int Id = 0;
  OutfitType Type = OutfitType::body;
  EquipmentData() = default;
  EquipmentData(int equipmentId, OutfitType type) : Id(equipmentId), Type(type) {}
  template <class V>
  void Fields(V& v) {
    v("Id", Id);
    v("Type", Type);
  }
};

class Inventory : public engine::Component {
 public:
  std::vector<EquipmentData> userEquipment;

  virtual void Configure(const std::string& characterId);
  // An unreadable saved list is logged and rewritten empty.
  void Load(const std::string& characterId);
  void Save(const std::string& characterId);
  void Register(int equipmentId, OutfitType type, const std::string& characterId);
  void Unequip(OutfitType type);
  void Unequip(int equipmentId, OutfitType type);
  const EquipmentData* GetEquipmentData(OutfitType type) const;
  const std::vector<EquipmentData>& UserEquipment() const { return userEquipment; }
};

// The holders of the outfit, colour, transformation-look and avatar data; their contents
// come with the outfit pieces.
class TransformationDatabase : public engine::Component {};
class OutfitDatabase : public engine::Component {};
class Database : public engine::Component {};
class UserProperties : public engine::Component {};
