#pragma once
// A fighter's life, from 0 (dead) to 1 (full), on both copies. Only the owner changes it:
// every change is kept within [0, 1], rounded to two decimals and broadcast ("UpdateLife",
// sent only when the rounded value changes), and shown on the overhead bar and the head-up
// display. A copy shows on its bar exactly what it receives.
//
// Whatever brings the life to its floor kills: a hit with its attacker as killer, a drain
// or an item change with the fighter's own network id (a self-kill). A dead fighter's life
// no longer changes. Changes that are not numbers are logged and ignored.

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

  // life += value within [0, 1]; the rounded life is the last known one and is broadcast.
  void IncreaseLife(float value);
  // Shows value (0 to 1) on the overhead bar and keeps it as the last known life.
  void UpdateLifeBar(float value);
  // A hit: ignored once dead; otherwise the life falls by value and the death check runs
  // with playerId as the killer.
  void DoDamage(float value, int playerId);
  // At or below the floor the fighter dies (killer playerId); otherwise bar and display.
  void CheckLife(int playerId);
  // A signed change from an item, gadget or ability.
  void ExternalIncrease(float value);
  // A change at a rate per second (the life drain), for this frame.
  void SmoothDecreaseLife(float value);
  float GetLife() const { return networkReference; }

 private:
  int OwnId() const;
  bool Alive() const;
  float lastSent_ = 1;
};
