#pragma once
// The enumerations of a skin's style: alignment and personality pick its transformation look,
// the essence its colour family. Stored in assets as numbers that must stay as they are.

enum class Alignment { Good = 0, Evil, Morvane, Blackheart, Chaos, Christmas, Halloween };
enum class CharacterPersonality {
  Blue = 0,
  Green,
  Purple,
  Rose,
  Dark,
  Morvane,
  Zorvek,
  Vashrel,
  BlackZelvor,
  Evil
};
enum class CharacterEssence { Blue = 0, Purple, Yellow, Orange, Green, Red, Pink, Dark };
