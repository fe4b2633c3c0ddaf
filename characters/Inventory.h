#pragma once
// The outfit pieces equipped on the current character (today its aura), saved as a JSON list
// under "EquipmentData" + the uniqueId of the character's first form; at most one piece per
// outfit type. The same list travels to the game server and to the other players.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/Outfit.h"
#include "engine/core/Component.h"

struct ConfiguracaoPelquin;

struct EquipmentData {
  int Id = 0;  // the piece's id within its type
  OutfitType Type = OutfitType::body;
  EquipmentData() = default;
  EquipmentData(int equipmentId, OutfitType type) : Id(equipmentId), Type(type) {}
  template <class V>
  void Fields(V& v) {
    v("Id", Id);
    v("Type", Type);
  }
};

// One row of the aura list.
struct EquipmentObject {
  OutfitPieceRef Equipment;
  bool Unlocked = false;
  bool Equipped = false;
  std::string CharacterId;
  int Index = 0;
  EquipmentObject() = default;
  EquipmentObject(OutfitPieceRef equipment, bool unlocked, std::string characterId, int index)
      : Equipment(std::move(equipment)),
        Unlocked(unlocked),
        CharacterId(std::move(characterId)),
        Index(index) {}
};

class Inventory : public engine::Component {
 public:
  std::vector<EquipmentData> userEquipment;
  std::string currentCharacterId;  // whose pieces userEquipment holds (the last Configure)
  // The roster, to find the older key of a character whose pieces were saved under another
  // form's id.
  std::shared_ptr<const ConfiguracaoPelquin> configuration;

  // Makes characterId the current character: clears the list, then Load(characterId).
  virtual void Configure(const std::string& characterId);
  // Reads the list of a character (a first form's uniqueId). An absent key is looked for once
  // under the character's other forms (shownFormId first) and rewritten under characterId; an
  // unreadable list is logged and rewritten empty.
  void Load(const std::string& characterId, const std::string& shownFormId = {});
  void Save(const std::string& characterId);
  // Equips a piece on a character and saves that character's list; for a character other
  // than the current one only its saved list changes, never the list in memory.
  void Register(int equipmentId, OutfitType type, const std::string& characterId);
  void Unequip(OutfitType type);
  void Unequip(int equipmentId, OutfitType type);
  const EquipmentData* GetEquipmentData(OutfitType type) const;
  // The piece of that type equipped on any character (the saved list of one that is not the
  // current one); none when there is none.
  std::optional<EquipmentData> GetEquipmentData(OutfitType type,
                                                const std::string& characterId) const;
  const std::vector<EquipmentData>& UserEquipment() const { return userEquipment; }

  // Reads an equipment list that came from the disk or another player: entries of a type that
  // is no outfit type are dropped (logged), and later entries of a type already listed too.
  static bool ParseEquipment(std::string_view text, std::vector<EquipmentData>& out,
                             std::string* error, std::string_view source = "equipment list");

 private:
  // The saved list of a character that is not the current one.
  std::vector<EquipmentData> Stored(const std::string& characterId) const;
};
