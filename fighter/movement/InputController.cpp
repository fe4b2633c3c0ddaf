/*
 * Passes on-screen buttons and polled keys to the bound PlayerInput, which decides whether the
 * fighter may act. Both sources end in the same forwarding methods, so the gate cannot tell them
 * apart. Nothing is queued: input that arrives while no gate is bound is dropped. The poll runs
 * only while this object is registered with the arena's dispatcher.
 */
#include "fighter/movement/InputController.h"

#include "core/UpdateManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "fighter/movement/PlayerInput.h"
#include "multiplayer/arena/ArenaComponents.h"

using engine::KeyCode;

namespace {
UpdateManager* ArenaDispatcher() {
  ArenaComponents* arena = ArenaComponents::Get();
  return arena ? arena->update.Get() : nullptr;
}
}  // namespace

Player* InputController::Player() const {
  PlayerInput* input = _playerInput.Get();
  return input ? input->Player() : nullptr;
}

void InputController::Configure(bool active) {
  keyboardActive_ = active;
  UpdateManager* dispatcher = ArenaDispatcher();
  if (!dispatcher) return;
  if (active)
    dispatcher->Register(static_cast<IUpdate*>(this));
  else
    dispatcher->Remove(static_cast<IUpdate*>(this));
}

void InputController::Configure(PlayerInput* input) {
  _playerInput = input;
}

void InputController::OnDestroy() {
  // The dispatcher holds a plain pointer to this object, so the poll has to be removed before the
  // object goes away.
  if (keyboardActive_) Configure(false);
}

void InputController::RemoveRpcs() {
  if (PlayerInput* input = _playerInput.Get()) input->RemoveRpcs();
}

// Each button forwards to the gate when one is bound.
#define FORWARD(name, call)                                     \
  void InputController::name() {                                \
    if (PlayerInput* input = _playerInput.Get()) input->call(); \
  }
// The second argument is the gate's method. It differs from the button's name only for
// StopDefense, which calls AltDefense.
FORWARD(Combat, Combat)
FORWARD(DoRightInput, DoRightInput)
FORWARD(StopRightInput, StopRightInput)
FORWARD(DoLeftInput, DoLeftInput)
FORWARD(StopLeftInput, StopLeftInput)
FORWARD(UpButton, UpButton)
FORWARD(DeUpButton, DeUpButton)
FORWARD(Jump, Jump)
FORWARD(StopJump, StopJump)
FORWARD(Energize, Energize)
FORWARD(StopEnergize, StopEnergize)
FORWARD(Defense, Defense)
FORWARD(StopDefense, AltDefense)
FORWARD(Transformation, Transformation)
FORWARD(ChangeTechnique, ChangeTechnique)
FORWARD(UseTechnique, UseTechnique)
#undef FORWARD

void InputController::Special(int id) {
  if (PlayerInput* input = _playerInput.Get()) input->Special(id);
}

void InputController::DoUpdate() {
  const engine::Input& keys = gameObject()->world().Service<engine::Input>();
  // A tap shorter than a frame is both edges in one frame: the press, then its release.
  auto pressAndRelease = [&keys](KeyCode key, auto press, auto release) {
    if (keys.GetKeyDown(key)) press();
    // A key let go and pressed again within one frame has both edges but is down at the end; its
    // release is skipped, so the action stays held instead of ending under a pressed key.
    if (keys.GetKeyUp(key) && !keys.GetKey(key)) release();
  };
  pressAndRelease(
      KeyCode::Space, [this] { Jump(); }, [this] { StopJump(); });
  pressAndRelease(
      KeyCode::D, [this] { DoRightInput(); }, [this] { StopRightInput(); });
  pressAndRelease(
      KeyCode::A, [this] { DoLeftInput(); }, [this] { StopLeftInput(); });
  pressAndRelease(
      KeyCode::S, [this] { Defense(); }, [this] { StopDefense(); });
  if (keys.GetKeyDown(KeyCode::P)) Combat();
  if (keys.GetKeyDown(KeyCode::O)) Energize();
  if (keys.GetKeyUp(KeyCode::O)) StopEnergize();
  // One special per frame: with Q and E going down together only Special(1) runs, and E's edge is
  // lost because it is gone by the next frame.
  if (keys.GetKeyDown(KeyCode::Q))
    Special(1);
  else if (keys.GetKeyDown(KeyCode::E))
    Special(2);
  else if (keys.GetKeyDown(KeyCode::R))
    Special(3);
}
