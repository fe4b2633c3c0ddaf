#pragma once
// Jumping of the local fighter. Each press jumps (one speed per jump number) until the
// form's jumps are used, then starts flight; a ground probe at the feet decides when the
// fighter lands, and landing resumes whatever the held buttons ask for. The probe runs
// every physics step for the fighter's whole life and acts only when its answer changes.

#include <cstdint>
#include <string>

#include "core/Dispatch.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Transform;
}
class Player;

struct GroundCheckInfo {
  engine::Transform* groundCheckObj = nullptr;
  float groundCheckRadius = 0.1f;
  uint32_t groundLayer = 0;
};

// The jump's base: the ground probe and the jump count since the last landing.
class JumpMotor : public engine::Component {
 public:
  GroundCheckInfo groundCheckInfo;
  bool canJump = false;
  int jumpCount = 0;

  const GroundCheckInfo& GetGroundCheckInfo() const { return groundCheckInfo; }
  bool CanJump() const { return canJump; }
  int JumpCount() const { return jumpCount; }
  void JumpCount(int count) { jumpCount = count; }

  virtual void Configure() = 0;
  virtual void Jump() = 0;
  virtual void ExecuteJump() = 0;
  virtual void CancelJump() = 0;
  // Whether a collider of the ground layers overlaps the probe's circle.
  bool GroundCheck() const;
};

class PlayerJump : public JumpMotor, public IFixedUpdate {
 public:
  engine::Ref<::Player> _player;
  bool groundCheck = false;
  bool isGrounded = false;

  // Starts the probe's physics step.
  void Configure() override;
  // A jump is left: the form has more jump speeds than jumps made since landing.
  bool AbleToJump() const;
  void Jump() override;
  // The impulse alone (no animation, sound or effect), while steering a special.
  void ExecuteJump() override;
  // Ends a flight.
  void CancelJump() override;
  bool CheckGrounded();
  void CheckNextAnimation();
  void DoAnimation(const std::string& animation);

  void DoFixedUpdate() override;

 private:
  void Impulse();
  void Land();
};
