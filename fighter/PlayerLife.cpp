/*
 * Turns a life value into the bar's x scale, so 0.5 halves its width.
 */
#include "fighter/PlayerLife.h"

#include "engine/core/Transform.h"

void PlayerLife::UpdateLifeBar(float value) {
  networkReference = value;
  if (lifeBar) lifeBar->SetLocalScale({value, 1, 1});
}
