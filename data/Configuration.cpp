/*
 * Answers lookups in the loaded configuration: by position through At, by code through
 * WithProperly or a plain scan. Results are mostly pointers into the configuration's own lists,
 * null on a miss, so they hold only while those lists are unchanged; text lookups return a copy or
 * a default instead. The last methods act on what they are given: SetGadget turns a gadget id into
 * one call on its target, and ButtonInteractable fades a button's image.
 */
#include "data/Configuration.h"

#include "engine/core/Log.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace lg = engine::log;

namespace {
// Valid positions run from 0 to size - 1; with three entries, 3 and -1 both log a warning and give
// null. The what text only names the list in that warning.
template <class T>
const T* At(const std::vector<T>& list, int index, const char* what) {
  if (index < 0 || static_cast<size_t>(index) >= list.size()) {
    lg::Warning(
        lg::Cat("configuration: no ", what, " at position ", index, " (", list.size(), " listed)"));
    return nullptr;
  }
  return &list[index];
}

// Takes the first entry whose code matches exactly, so a later duplicate is never reached.
template <class T>
const T* WithProperly(const std::vector<T>& list, const std::string& properly, const char* what) {
  for (const auto& e : list)
    if (e.properly == properly) return &e;
  lg::Warning(lg::Cat("configuration: no ", what, " with code '", properly, "'"));
  return nullptr;
}
}  // namespace

std::string ConfiguracaoPelquin::GetGameBundle() const {
  // The pieces are joined in list order with nothing between them, so any separator must be part
  // of a piece.
  std::string out;
  for (const auto& piece : gameBundle) out += piece;
  return out;
}

const CharacterAlternatives* ConfiguracaoPelquin::GetAlternativeByCode(
    const std::string& uniqueCode) const {
  // An alternative is known by the uniqueId of its first character alone; codes of the later ones
  // are not found. Empty alternatives are skipped because front() on an empty vector is undefined.
  for (const auto& list : gameCharacterList)
    for (const auto& tree : list.characterTree)
      for (const auto& alt : tree.characterAlternatives)
        if (!alt.character.empty() && alt.character.front().uniqueId == uniqueCode) return &alt;
  return nullptr;
}

const Character* ConfiguracaoPelquin::GetCharacterByCode(const std::string& uniqueCode) const {
  const CharacterAlternatives* alt = GetAlternativeByCode(uniqueCode);
  // front() needs no check here, since the lookup never returns an alternative without characters.
  return alt ? &alt->character.front() : nullptr;
}

int ConfiguracaoPelquin::GetCharacterTransformationCount(const std::string& uniqueCode) const {
  const CharacterAlternatives* alt = GetAlternativeByCode(uniqueCode);
  // The first character is the base form and is not counted: three entries give 2. An unknown code
  // gives 0, the same as a character with a single form.
  return alt ? static_cast<int>(alt->character.size()) - 1 : 0;
}

const HostConfig* ConfiguracaoPelquin::GetHostConfig(int hostId) const {
  return At(hostConfig, hostId, "host group");
}

const CharacterList* ConfiguracaoPelquin::GetCharacterList(int listId) const {
  return At(gameCharacterList, listId, "character list");
}

std::string Others::GetTag(int id) const {
  for (const auto& t : tagData)
    if (t.id == id) return t.data;
  return "";
}

std::string Others::GetPlayerTag(const std::string& tag) const {
  for (const auto& t : playerTagList)
    if (t.tag == tag) return t.tagColor;
  // An unlisted tag falls back to this colour, so callers always get a name.
  return "blue";
}

const ColorProperty* Others::GetColor(int index, const std::string& origem) const {
  const ColorProperty* c = At(colorDatabase, index, "nickname colour");
  // At has already logged the miss; this second line adds who asked, when the caller said so.
  if (!c && !origem.empty()) lg::Warning(lg::Cat("  asked by ", origem));
  return c;
}

const ColorProps* Others::GetClanColor(int index) const {
  return At(clanColor, index, "clan colour");
}

const RoomAttribute* Others::GetRoomAttributeByIndex(int index) const {
  return At(roomAttributeList, index, "room attribute");
}

const ::GameMode* Others::GetGameModeByIndex(int index) const {
  return At(gameModeList, index, "game mode");
}

const CharacterType* Others::GetCharacterTypeByIndex(int index) const {
  return At(characterTypeList, index, "character type");
}

const GameType* Others::GetGameType(int gameTypeId) const {
  return At(gameTypeList, gameTypeId, "game type");
}

const ::GameMode* Others::GetGameModeWithProperly(const std::string& properly) const {
  return WithProperly(gameModeList, properly, "game mode");
}

const CharacterType* Others::GetCharacterTypeWithProperly(const std::string& properly) const {
  return WithProperly(characterTypeList, properly, "character type");
}

const GameType* Others::GetGameType(const std::string& gameType) const {
  // Unlike the lookups through WithProperly, a miss here is silent.
  for (const auto& t : gameTypeList)
    if (t.properly == gameType) return &t;
  return nullptr;
}

std::string Others::GetTeamSprite(const std::string& team) const {
  // Any name other than "T1" takes the second sprite, and a list too short for it gives an empty
  // path.
  size_t index = team == "T1" ? 0 : 1;
  return index < teamSprite.size() ? teamSprite[index] : std::string();
}

std::string Others::GetGadgetSprite(int gadgetID) const {
  if (gadgetID < 0 || size_t(gadgetID) >= gadgetsSprites.size()) {
    engine::log::Warning(engine::log::Cat("gadget ", gadgetID, " has no sprite"));
    return {};
  }
  return gadgetsSprites[size_t(gadgetID)];
}

void Others::SetGadget(int gadgetID, GadgetTarget& target) const {
  // Gadgets 4, 5 and 6 read amounts 0, 1 and 2 of gadgetMoneyReward, so that list's order matters.
  // With only two amounts, gadget 6 logs a warning and adds nothing.
  auto money = [&](DinheiroType type, size_t entry) {
    if (entry < gadgetMoneyReward.size())
      target.AddMoney(type, gadgetMoneyReward[entry]);
    else
      engine::log::Warning(engine::log::Cat("gadget ", gadgetID, " has no money amount"));
  };
  switch (gadgetID) {
    case 0:
      return target.ExternalIncrease(0.3f);
    case 1:
      return target.OverrideTransformation();
    case 2:
      return target.IncreaseEnergy(5);
    case 3:
      return target.SetAdditionalMoney(2);
    case 4:
      return money(DinheiroType::Amarelo, 0);
    case 5:
      return money(DinheiroType::Vermelho, 1);
    case 6:
      return money(DinheiroType::Azul, 2);
    default:
      engine::log::Info(engine::log::Cat("gadget ", gadgetID, " does nothing"));
  }
}

void Others::ButtonInteractable(engine::Button* button, bool arg) const {
  ButtonInteractable(button, arg, 0.5f);
}

void Others::ButtonInteractable(engine::Button* button, bool arg, float intensity) const {
  engine::Graphic* image = button ? button->targetGraphic.Get() : nullptr;
  if (!image) {
    lg::Warning("ButtonInteractable: the button has no image");
    return;
  }
  // Only the image's alpha is written: 0.75 when arg is true, otherwise intensity, which the
  // shorter overload sets to 0.5.
  image->color.a = arg ? 0.75f : intensity;
}
