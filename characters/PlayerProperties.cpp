#include "characters/PlayerProperties.h"

#include "data/Configuration.h"
#include "engine/core/Log.h"

namespace lg = engine::log;

namespace {
struct Member {
  const char* shortName;
  const char* longName;
  int PlayerProperties::*field;
};
constexpr Member kMembers[] = {
    {"L", "selectedCharacterList", &PlayerProperties::selectedCharacterList},
    {"C", "selectedCharacterID", &PlayerProperties::selectedCharacterID},
    {"A", "selectedAlternative", &PlayerProperties::selectedAlternative},
    {"T", "selectedCharacterTransformations", &PlayerProperties::selectedCharacterTransformations},
    {"Cr", "selectedColorID", &PlayerProperties::selectedColorID},
    {"S", "selectedCharacterSkin", &PlayerProperties::selectedCharacterSkin},
    {"H", "selectedCharacterAbility", &PlayerProperties::selectedCharacterAbility},
};
}  // namespace

void PlayerProperties::ReadJson(const engine::json::Json& j, engine::json::ReadContext& ctx) {
  if (!j.is_object())
    return ctx.Fail(std::string("expected an object, found ") + engine::json::detail::KindName(j));
  for (const Member& m : kMembers) {
    const char* name = m.shortName;
    auto it = j.find(name);
    if (it == j.end() || it->is_null()) {
      name = m.longName;
      it = j.find(name);
    }
    if (it == j.end() || it->is_null()) {
      lg::Warning(lg::Cat(ctx.source, ": the selection has no \"", m.shortName, "\"; it reads 0"));
      this->*m.field = 0;
      continue;
    }
    ctx.path.emplace_back(name);
    engine::json::Read(*it, this->*m.field, ctx);
    ctx.path.pop_back();
  }
}

void PlayerProperties::WriteJson(engine::json::Json& j) const {
  j = engine::json::Json::object();
  for (const Member& m : kMembers) j[m.shortName] = this->*m.field;
}

bool PlayerProperties::ReadChecked(std::string_view text, const ConfiguracaoPelquin& configuration,
                                   const Others* others, PlayerProperties& out,
                                   std::string* error) {
  PlayerProperties read;
  std::string err;
  auto fail = [&](std::string what) {
    if (error) *error = "selection from outside: " + what;
    return false;
  };
  if (!engine::json::FromText(text, read, &err, "selection from outside")) return fail(err);
  const auto& lists = configuration.gameCharacterList;
  if (read.selectedCharacterList < 0 || size_t(read.selectedCharacterList) >= lists.size())
    return fail(lg::Cat("no character list ", read.selectedCharacterList, " (\"L\")"));
  const CharacterList& list = lists[size_t(read.selectedCharacterList)];
  if (read.selectedCharacterID < 0 || size_t(read.selectedCharacterID) >= list.characterTree.size())
    return fail(lg::Cat("no character ", read.selectedCharacterID, " (\"C\")"));
  const CharacterTree& tree = list.characterTree[size_t(read.selectedCharacterID)];
  if (read.selectedAlternative < 0 ||
      size_t(read.selectedAlternative) >= tree.characterAlternatives.size())
    return fail(lg::Cat("no alternative ", read.selectedAlternative, " (\"A\")"));
  const CharacterAlternatives& alt = tree.characterAlternatives[size_t(read.selectedAlternative)];
  if (alt.character.empty()) return fail("the alternative has no forms");
  if (read.selectedCharacterTransformations < 0 ||
      size_t(read.selectedCharacterTransformations) >= alt.character.size())
    return fail(lg::Cat("no form level ", read.selectedCharacterTransformations, " (\"T\")"));
  if (read.selectedCharacterSkin < 0 ||
      size_t(read.selectedCharacterSkin) >= alt.character.front().characterArt.size())
    return fail(lg::Cat("no skin ", read.selectedCharacterSkin, " (\"S\")"));
  if (others &&
      (read.selectedColorID < 0 || size_t(read.selectedColorID) >= others->colorDatabase.size()))
    return fail(lg::Cat("no nickname colour ", read.selectedColorID, " (\"Cr\")"));
  if (read.selectedCharacterAbility < 0)
    return fail(lg::Cat("no ability ", read.selectedCharacterAbility, " (\"H\")"));
  out = read;
  return true;
}
