#pragma once
// The fight screen's tip on flying, for a player who has not flown yet: shown while the own
// fighter lives, until it first flies; from then on it stays hidden in every match (the saved
// "flightLearned" flag).
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

class Player;

class FlightHint : public engine::Component {
 public:
  static constexpr const char* kLearnedKey = "flightLearned";

  engine::Ref<engine::Text> text;
  // The own fighter; null while there is none.
  std::function<Player*()> ownPlayer;

  void Update() override;
};
