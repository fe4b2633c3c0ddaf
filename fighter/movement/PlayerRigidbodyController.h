#pragma once
// The local fighter's physics body behind one small surface: velocity, gravity, drag,
// forces and the kinematic switch. Flight takes gravity away and adds drag; ending it gives
// back the arena map's gravity.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Rigidbody2D;
}
class Player;
struct PlayerDamageConfiguration;

class PlayerRigidbodyController : public engine::Component {
 public:
  engine::Ref<Player> _player;
  engine::Ref<engine::Rigidbody2D> rb;

  engine::Rigidbody2D* RB() const { return rb.Get(); }

  void Kinematic(bool arg);
  void ResetVelocity();
  void ResetVelocityX();
  void UpdateYSpeed(float speed);
  void SetGravity(float gravity);
  void ConfigureDrag(float value);
  // true: gravity 0 and drag 10; false: the arena's gravity and drag 0.
  void ConfigureFly(bool enable);
  // Dynamic, still, then the knock-back force of the record against the facing.
  void AddForce(const PlayerDamageConfiguration& config);
  // Dynamic, then an impulse of (facing * force, 0).
  void AddHorizontalForce(float force);
};
