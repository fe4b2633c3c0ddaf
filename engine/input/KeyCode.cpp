/*
 * Looks up a key's printable name in a constant table indexed by the key's numeric value.
 */
#include "engine/input/KeyCode.h"

#include <array>

namespace engine {

std::string_view KeyName(KeyCode key) {
  // The entries must stay in enum order: a key inserted in the enum but not here would shift the
  // later names by one.
  static constexpr std::array<std::string_view, size_t(KeyCode::Count)> names = {
      "None",      "A",      "B",      "C",      "D",      "E",       "F",         "G",
      "H",         "I",      "J",      "K",      "L",      "M",       "N",         "O",
      "P",         "Q",      "R",      "S",      "T",      "U",       "V",         "W",
      "X",         "Y",      "Z",      "Alpha0", "Alpha1", "Alpha2",  "Alpha3",    "Alpha4",
      "Alpha5",    "Alpha6", "Alpha7", "Alpha8", "Alpha9", "Space",   "Return",    "Escape",
      "Backspace", "F1",     "F2",     "F3",     "F4",     "F5",      "F6",        "F7",
      "F8",        "F9",     "F10",    "F11",    "F12",    "UpArrow", "DownArrow", "LeftArrow",
      "RightArrow"};
  // A negative value becomes a huge index, so one upper check covers both ends.
  size_t i = size_t(key);
  return i < names.size() ? names[i] : names[0];
}

}  // namespace engine
