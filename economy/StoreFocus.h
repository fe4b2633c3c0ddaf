#pragma once
// What the technique, upgrade and ability screens of the store scene read of the character
// the store shows: the form on view and the indexes their saved keys are built from. The
// scene hands each screen a source that reads it afresh, so a screen always acts on the
// character on view at that moment, never on one it kept.

#include <functional>
#include <string>

struct Character;

struct StoreFocus {
  const Character* character = nullptr;  // the form on view; null when none is
  int characterId = 0;                   // shown character index
  int alternativeId = 0;                 // shown alternative index
  int skinId = 0;                        // shown skin index
  int listId = 0;                        // shown list index
  bool unlocked = false;                 // the character on view is owned
  bool skinOwned = false;                // the skin on view is owned (or the default one)
};

using StoreFocusSource = std::function<StoreFocus()>;

// The focus a source gives now; an empty focus without a source.
inline StoreFocus ReadFocus(const StoreFocusSource& source) {
  return source ? source() : StoreFocus{};
}

// What those screens ask of the player beyond the economy: total privileges (they pay
// nothing where the store says so) and the player's level (the level gates of the upgrades).
struct StorePlayer {
  std::function<bool()> hasTotalPrivileges;
  std::function<int()> level;
  bool HasTotalPrivileges() const { return hasTotalPrivileges && hasTotalPrivileges(); }
  int Level() const { return level ? level() : 0; }
};
