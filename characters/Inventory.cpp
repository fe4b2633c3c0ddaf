/*
 * Keeps the current character's outfit pieces in memory and each character's list as JSON in the
 * preferences. Configure picks the character and loads its list; Register changes either that list
 * or, for another character, the saved text directly. ParseEquipment filters what is read, so
 * loaded lists hold one piece per outfit type.
 */
#include "characters/Inventory.h"

#include <algorithm>

#include "characters/FormKeys.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/World.h"

namespace lg = engine::log;

namespace {
engine::PreferenceStore& Prefs() {
  return engine::World::Current().prefs();
}
std::string Key(const std::string& characterId) {
  return "EquipmentData" + characterId;
}
}  // namespace

bool Inventory::ParseEquipment(std::string_view text, std::vector<EquipmentData>& out,
                               std::string* error, std::string_view source) {
  // Parsing goes into a local list, so text that cannot be read leaves out as it was.
  std::vector<EquipmentData> read;
  if (!engine::json::FromText(text, read, error, source)) return false;
  out.clear();
  for (const EquipmentData& e : read) {
    int type = static_cast<int>(e.Type);
    if (type < static_cast<int>(OutfitType::body) ||
        type > static_cast<int>(OutfitType::swordCover)) {
      lg::Warning(lg::Cat(source, ": piece ", e.Id, " has no outfit type ", type, "; dropped"));
      continue;
    }
    // The first entry of a type wins: aura 3 followed by aura 5 keeps aura 3.
    if (std::any_of(out.begin(), out.end(),
                    [&](const EquipmentData& o) { return o.Type == e.Type; })) {
      lg::Warning(lg::Cat(source, ": a second ", OutfitTypeName(e.Type), " piece; dropped"));
      continue;
    }
    out.push_back(e);
  }
  return true;
}

void Inventory::Configure(const std::string& characterId) {
  currentCharacterId = characterId;
  // Load returns early when nothing is saved, so without this the previous character's pieces
  // would stay.
  userEquipment.clear();
  Load(characterId);
}

void Inventory::Load(const std::string& characterId, const std::string& shownFormId) {
  if (!Prefs().HasKey(Key(characterId))) {
    std::string former =
        FindFormerFormKey(Prefs(), configuration.get(), characterId, shownFormId, Key);
    if (former.empty()) return;
    lg::Info(lg::Cat("equipment of '", characterId, "' found under '", former, "'; moved"));
    // The text is copied before it is parsed, and the older key is left in place. Later loads find
    // the new key and skip the search.
    Prefs().SetString(Key(characterId), Prefs().GetString(Key(former)));
  }
  std::string text = Prefs().GetString(Key(characterId));
  if (text.empty()) return;
  std::vector<EquipmentData> loaded;
  std::string error;
  if (!ParseEquipment(text, loaded, &error, "saved EquipmentData")) {
    lg::Error(error + "; no pieces are kept");
    // Configure has emptied the list by now, so this replaces the unreadable text with an empty
    // list and the error does not return at the next start.
    Save(characterId);
    return;
  }
  userEquipment = std::move(loaded);
}

void Inventory::Save(const std::string& characterId) {
  Prefs().SetString(Key(characterId), engine::json::ToText(userEquipment));
}

void Inventory::Register(int equipmentId, OutfitType type, const std::string& characterId) {
  // With no current character yet, the piece goes into the list in memory, whichever character is
  // named.
  if (!currentCharacterId.empty() && characterId != currentCharacterId) {
    std::vector<EquipmentData> other = Stored(characterId);
    // Removing the type before adding the piece keeps the rule of one piece per type.
    std::erase_if(other, [&](const EquipmentData& e) { return e.Type == type; });
    other.emplace_back(equipmentId, type);
    Prefs().SetString(Key(characterId), engine::json::ToText(other));
    return;
  }
  Unequip(type);
  userEquipment.emplace_back(equipmentId, type);
  Save(characterId);
}

std::vector<EquipmentData> Inventory::Stored(const std::string& characterId) const {
  std::vector<EquipmentData> out;
  std::string text = Prefs().GetString(Key(characterId));
  std::string error;
  if (!text.empty() && !ParseEquipment(text, out, &error, "saved EquipmentData"))
    lg::Error(error + "; read as empty");
  return out;
}

std::optional<EquipmentData> Inventory::GetEquipmentData(OutfitType type,
                                                         const std::string& characterId) const {
  if (characterId == currentCharacterId) {
    const EquipmentData* e = GetEquipmentData(type);
    // Returned by value because the other branch searches a temporary list, into which a pointer
    // would dangle.
    return e ? std::optional<EquipmentData>(*e) : std::nullopt;
  }
  for (const EquipmentData& e : Stored(characterId))
    if (e.Type == type) return e;
  return std::nullopt;
}

// Changes memory only; Register saves after calling it, and other callers need Save for the change
// to last.
void Inventory::Unequip(OutfitType type) {
  std::erase_if(userEquipment, [&](const EquipmentData& e) { return e.Type == type; });
}

void Inventory::Unequip(int equipmentId, OutfitType type) {
  std::erase_if(userEquipment,
                [&](const EquipmentData& e) { return e.Type == type && e.Id == equipmentId; });
}

// The pointer looks into userEquipment, so do not hold it across Register, Unequip or Configure.
const EquipmentData* Inventory::GetEquipmentData(OutfitType type) const {
  for (const auto& e : userEquipment)
    if (e.Type == type) return &e;
  return nullptr;
}
