// The owner's death sequence.

#include "fighter/PlayerComponents.h"

void PlayerComponents::Death(int /*killerID*/) {}

void PlayerComponents::OnInstanceDeath(int /*killerID*/) {}
