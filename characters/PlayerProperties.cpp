/*
 * Reads, writes and checks the seven numbers of a selection. One member table drives both JSON
 * directions and the filling of absent members. ReadChecked parses the text, converts it through
 * ReadJson, walks the roster from list to alternative, then bounds the remaining members by what
 * that alternative offers. Faults gather in one list, so a single error text can name several, and
 * the Outside mode decides whether a faulty record is repaired into out or leaves it alone.
 */
#include "characters/PlayerProperties.h"

#include <algorithm>
#include <vector>

#include "data/Configuration.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"

namespace lg = engine::log;

namespace {
// Pairs both JSON names with a pointer to the field, so one loop can serve every member.
struct Member {
  const char* shortName;
  const char* longName;
  int PlayerProperties::*field;
};
// A new field must be added here to be read or written; WriteJson inserts the members in this
// order.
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
    // A null counts as absent, so a null "L" beside "selectedCharacterList": 2 reads 2. When both
    // names hold values, the short one wins.
    if (it == j.end() || it->is_null()) {
      name = m.longName;
      it = j.find(name);
    }
    if (it == j.end() || it->is_null()) {
      lg::Warning(lg::Cat(ctx.source, ": the selection has no \"", m.shortName, "\"; it reads 0"));
      this->*m.field = 0;
      continue;
    }
    // The path names the member while its value is read; each push needs its pop, or later members
    // would be reported under the wrong path.
    ctx.path.emplace_back(name);
    engine::json::Read(*it, this->*m.field, ctx);
    ctx.path.pop_back();
  }
}

void PlayerProperties::WriteJson(engine::json::Json& j) const {
  // Starting from a new object drops whatever j held before.
  j = engine::json::Json::object();
  for (const Member& m : kMembers) j[m.shortName] = this->*m.field;
}

bool PlayerProperties::ReadChecked(std::string_view text, const ConfiguracaoPelquin& configuration,
                                   const Others* others, PlayerProperties& out, std::string* error,
                                   Outside outside) {
  const bool repair = outside == Outside::Repair;
  PlayerProperties read;
  std::string err;
  std::vector<std::string> faults;
  auto report = [&](std::string_view ending) {
    if (!error) return;
    *error = "selection from outside: ";
    for (size_t i = 0; i < faults.size(); ++i) *error += (i ? ", " : "") + faults[i];
    *error += ending;
  };
  // A member given under neither name reads as 0, as the format allows, without a line of its
  // own: the record is logged at most once, by the caller.
  engine::json::Json j = engine::json::Parse(text, &err, "the record");
  // Writing the zeros in beforehand keeps ReadJson from logging a warning per absent member. A
  // record with just "L": 1 gets 0 for the other six; a value under the long name is left for
  // ReadJson to find.
  if (err.empty() && j.is_object())
    for (const Member& m : kMembers)
      if ((!j.contains(m.shortName) || j[m.shortName].is_null()) &&
          (!j.contains(m.longName) || j[m.longName].is_null()))
        j[m.shortName] = 0;
  if (!err.empty() || !engine::json::FromJson(j, read, &err, "the record")) {
    faults.push_back(err);
    report(repair ? "; the starting selection is used" : "");
    if (repair) out = PlayerProperties{};
    return false;
  }
  // The character: list, character and alternative together, and an alternative with forms.
  auto alternative = [&](const PlayerProperties& p) -> const CharacterAlternatives* {
    // The checks follow the nesting: a character number means something only inside a valid list,
    // and an alternative only inside a valid character.
    const auto& lists = configuration.gameCharacterList;
    if (p.selectedCharacterList < 0 || size_t(p.selectedCharacterList) >= lists.size()) {
      faults.push_back(lg::Cat("no character list ", p.selectedCharacterList, " (\"L\")"));
      return nullptr;
    }
    const auto& trees = lists[size_t(p.selectedCharacterList)].characterTree;
    if (p.selectedCharacterID < 0 || size_t(p.selectedCharacterID) >= trees.size()) {
      faults.push_back(lg::Cat("no character ", p.selectedCharacterID, " (\"C\")"));
      return nullptr;
    }
    const auto& alts = trees[size_t(p.selectedCharacterID)].characterAlternatives;
    if (p.selectedAlternative < 0 || size_t(p.selectedAlternative) >= alts.size()) {
      faults.push_back(lg::Cat("no alternative ", p.selectedAlternative, " (\"A\")"));
      return nullptr;
    }
    const CharacterAlternatives& alt = alts[size_t(p.selectedAlternative)];
    if (alt.character.empty()) {
      faults.push_back("the alternative has no forms");
      return nullptr;
    }
    return &alt;
  };
  const CharacterAlternatives* alt = alternative(read);
  if (!alt) {
    if (!repair) {
      report("");
      return false;
    }
    // All three go back together, since a character or alternative number kept from a bad list
    // would point at an unrelated character.
    read.selectedCharacterList = read.selectedCharacterID = read.selectedAlternative = 0;
    // The second walk can fail too, when the roster has nothing usable at 0, 0, 0. It then adds
    // its own fault and alt stays null.
    alt = alternative(read);
  }
  // Each further member within its own table; repaired to the nearest value that exists.
  auto within = [&](int& value, size_t count, const char* what, const char* member, int repaired) {
    if (value >= 0 && size_t(value) < count) return true;
    faults.push_back(lg::Cat("no ", what, " ", value, " (\"", member, "\")"));
    value = repaired;
    return false;
  };
  // With a null alt both counts are 0, so the level and skin are reported and repaired to 0
  // without touching the roster.
  const size_t forms = alt ? alt->character.size() : 0;
  const size_t skins = alt ? alt->character.front().characterArt.size() : 0;
  // With three forms lastForm is 2, so a level of 7 becomes 2 and -4 becomes 0. The outer max
  // keeps the clamp range valid when there are no forms.
  const int lastForm = std::max(int(forms) - 1, 0);
  bool whole = faults.empty();
  // &= runs every check even after one has failed, so all faults are named and repaired; && would
  // stop at the first.
  whole &= within(read.selectedCharacterTransformations, forms, "form level", "T",
                  std::clamp(read.selectedCharacterTransformations, 0, lastForm));
  whole &= within(read.selectedCharacterSkin, skins, "skin", "S", 0);
  if (others)
    whole &= within(read.selectedColorID, others->colorDatabase.size(), "nickname colour", "Cr", 0);
  // The count of 0 makes within fail for sure, which reports the negative id and sets it to 0. No
  // upper limit is checked here.
  if (read.selectedCharacterAbility < 0)
    whole &= within(read.selectedCharacterAbility, 0, "ability", "H", 0);
  if (whole) {
    out = read;
    return true;
  }
  report(repair ? "; repaired" : "");
  if (repair) out = read;
  // A repaired record still returns false, so a caller using Repair must take out whatever the
  // result.
  return false;
}
