#pragma once
// Developer aid: with the developer setting on, the X key plays the arena's pooled explosion
// (the explosion pool of the arena's pool set) at this object's position, sized by its
// horizontal scale. Off, or outside an arena, the key does nothing.
#include "engine/core/Component.h"

class OnTeste : public engine::Component {
 public:
  void Update() override;
};
