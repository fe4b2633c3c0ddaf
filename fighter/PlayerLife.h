#pragma once
// A fighter's life, from 0 (dead) to 1 (full), on both copies: the owner changes it and
// broadcasts it; a copy shows what it receives on the overhead bar. (A first form: the bar
// and the last broadcast value; damage and death are not built yet.)

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Transform;
}
class Player;

class PlayerLife : public engine::Component {
 public:
  engine::Ref<::Player> _player;
  engine::Transform* lifeBar = nullptr;
  float life = 1;
  float minValue = 0;
  float networkReference = 1;

  void IncreaseLife(float /*value*/) {}
  // Shows value (0 to 1) on the overhead bar and keeps it as the last known life.
  void UpdateLifeBar(float value);
  void DoDamage(float /*value*/, int /*playerId*/) {}
  void CheckLife(int /*playerId*/) {}
  void ExternalIncrease(float /*value*/) {}
  void SmoothDecreaseLife(float /*value*/) {}
  float GetLife() const { return networkReference; }
};
