#pragma once
// A pickup lying in the arena (tag "Gadget" on its collider's object). Touched by the local
// fighter it is taken once: hidden, and handed to the fighter's set-up. (A stand-in: what a
// gadget gives comes with the arena's gadgets; for now a pickup only disappears.)

#include "engine/core/Component.h"

class PlayerComponents;

class GadgetConfig : public engine::Component {
 public:
  bool taken = false;

  void GetGadget(PlayerComponents& components);
};
