/*
 * Takes a pickup at most once, as the flag set on the first touch makes later calls return at
 * once.
 */
#include "multiplayer/GadgetConfig.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

void GadgetConfig::GetGadget(PlayerComponents& /*components*/) {
  if (taken) return;
  taken = true;
  engine::log::Info("arena: a pickup was taken");
  gameObject()->SetActive(false);
}
