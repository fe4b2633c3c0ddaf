#include "characters/Inventory.h"

#include <algorithm>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/World.h"

void Inventory::Configure(const std::string& characterId) {
  userEquipment.clear();
  Load(characterId);
}

void Inventory::Load(const std::string& characterId) {
  std::string text = engine::World::Current().prefs().GetString("EquipmentData" + characterId);
  if (text.empty()) return;
  std::vector<EquipmentData> loaded;
  std::string error;
  if (!engine::json::FromText(text, loaded, &error, "saved EquipmentData")) {
    engine::log::Error(error + "; no pieces are kept");
    Save(characterId);
    return;
  }
  userEquipment = std::move(loaded);
}

void Inventory::Save(const std::string& characterId) {
  engine::World::Current().prefs().SetString("EquipmentData" + characterId,
                                             engine::json::ToText(userEquipment));
}

void Inventory::Register(int equipmentId, OutfitType type, const std::string& characterId) {
  Unequip(type);
  userEquipment.emplace_back(equipmentId, type);
  Save(characterId);
}

void Inventory::Unequip(OutfitType type) {
  std::erase_if(userEquipment, [&](const EquipmentData& e) { return e.Type == type; });
}

void Inventory::Unequip(int equipmentId, OutfitType type) {
  std::erase_if(userEquipment,
                [&](const EquipmentData& e) { return e.Type == type && e.Id == equipmentId; });
}

const EquipmentData* Inventory::GetEquipmentData(OutfitType type) const {
  for (const auto& e : userEquipment)
    if (e.Type == type) return &e;
  return nullptr;
}
