/*
 * Decides each frame, from the saved flag and the own fighter's state, whether the tip is visible.
 */
#include "multiplayer/hud/FlightHint.h"

#include "engine/core/GameObject.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/World.h"
#include "fighter/Player.h"

void FlightHint::Update() {
  engine::Text* line = text.Get();
  if (!line) return;
  engine::PreferenceStore& prefs = gameObject()->world().prefs();
  bool learned = prefs.GetBool(kLearnedKey, false);
  Player* own = ownPlayer ? ownPlayer() : nullptr;
  if (!learned && own && own->isFlying) {
    prefs.SetBool(kLearnedKey, true);
    // Updating the local copy too hides the tip in the same frame the first flight is seen.
    learned = true;
  }
  const bool shown = !learned && own && !own->isDead;
  if (line->gameObject()->activeSelf() != shown) line->gameObject()->SetActive(shown);
}
