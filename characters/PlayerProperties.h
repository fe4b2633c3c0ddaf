#pragma once
// The player's selection record: list, character, alternative, highest form level, nickname
// colour, skin and equipped ability. It is saved under "PlayerProperties" and travels to the
// game server and to the other players, always written with the short member names "L", "C",
// "A", "T", "Cr", "S", "H" in that order, without white space.
//
// Reading accepts the members in any order, each under its short name or its long field name
// ("selectedCharacterList" ...); a member given under neither reads as 0 and is logged, other
// members are ignored, a member that is not an integer fails the read. A record from outside
// (the saved one, another player's) is read with ReadChecked, which also checks every
// position against the roster.

#include <string>

#include "engine/core/JsonFwd.h"

struct ConfiguracaoPelquin;
struct Others;

struct PlayerProperties {
  int selectedCharacterList = 0;
  int selectedCharacterID = 0;
  int selectedAlternative = 0;
  int selectedCharacterTransformations = 0;
  int selectedColorID = 0;
  int selectedCharacterSkin = 0;
  int selectedCharacterAbility = 0;

  void ReadJson(const engine::json::Json& j, engine::json::ReadContext& ctx);
  void WriteJson(engine::json::Json& j) const;

  // How ReadChecked meets a member outside the roster.
  enum class Outside {
    Refuse,  // the read fails and out is unchanged
    Repair,  // out takes the record with each such member repaired
  };

  // Reads a record that came from outside (a saved selection, another player's spawn values)
  // and checks it: the list, character and alternative exist and the alternative has forms,
  // the form level and the skin lie within that alternative's forms and its base form's
  // skins, the colour within the nickname colours (when others is given), and the ability id
  // is not negative. True when the record is whole. Otherwise false, with error naming every
  // member at fault; Refuse leaves out unchanged, Repair gives out the record repaired: a
  // character outside the roster becomes the first one, a form level the nearest level, a
  // skin, colour or ability 0, and a malformed document the starting record.
  static bool ReadChecked(std::string_view text, const ConfiguracaoPelquin& configuration,
                          const Others* others, PlayerProperties& out, std::string* error,
                          Outside outside = Outside::Refuse);
};
