#pragma once
// The arena's input router: the on-screen buttons and, while keyboard input is on, a
// keyboard poll once per frame, each forwarded to the local fighter's input gate. Keys:
// Space jump, D right, A left, S guard, P melee, O charge, Q/E/R specials 1 to 3 (the first
// of them held down this frame counts).

#include "core/Dispatch.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class Player;
class PlayerInput;

class InputController : public engine::Component, public IUpdate {
 public:
  engine::Ref<PlayerInput> _playerInput;

  // The local fighter behind the bound gate, or null.
  ::Player* Player() const;
  // Starts (true) or stops (false) the keyboard poll.
  void Configure(bool active);
  void Configure(PlayerInput* input);
  bool KeyboardActive() const { return keyboardActive_; }
  void RemoveRpcs();

  void Combat();
  void Special(int id);
  void DoRightInput();
  void StopRightInput();
  void DoLeftInput();
  void StopLeftInput();
  void UpButton();
  void DeUpButton();
  void Jump();
  void StopJump();
  void Energize();
  void StopEnergize();
  void Defense();
  void StopDefense();
  void Transformation();
  void ChangeTechnique();
  void UseTechnique();

  // The keyboard poll.
  void DoUpdate() override;
  void OnDestroy() override;

 private:
  bool keyboardActive_ = false;
};
