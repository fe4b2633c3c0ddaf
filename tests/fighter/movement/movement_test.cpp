// Walking and jumping of the local fighter on the physics layer, through its input gate.

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/physics/Rigidbody2D.h"
#include "fighter/Player.h"
#include "fighter/PlayerTransformController.h"
#include "fighter/look/AnimationController.h"
#include "fighter/movement/BasePlayerMovement.h"
#include "fighter/movement/InputController.h"
#include "fighter/movement/PlayerInput.h"
#include "fighter/movement/PlayerJump.h"
#include "multiplayer/arena/ArenaComponents.h"
#include "tests/engine/net/Pump.h"
#include "tests/fighter/FighterFixture.h"

namespace {

// Drives the local fighter through its input gate and checks what reaches the physics body, the
// grounded flag and the animation name. The fixture builds a new arena for each test, fetches the
// fighter's components once and lets half a second pass, so a test begins with the fighter on the
// ground. Movement needs InitializePlayer first: the walking and jumping tests call it, the gate
// test leaves it out on purpose. Checks placed before the next Advance see what a call did at
// once, without a frame. The last test has its own arena and moves the transform controller
// directly.
class Movement : public ::testing::Test {
 protected:
  void SetUp() override {
    fighter = a.Local();
    player = fighter->GetComponent<Player>();
    input = fighter->GetComponent<PlayerInput>();
    jump = fighter->GetComponent<PlayerJump>();
    body = fighter->GetComponent<engine::Rigidbody2D>();
    animation = fighter->GetComponent<AnimationController>();
    a.world.Advance(0.5f);  // falls onto the ground
  }
  engine::Vector3 At() const { return fighter->transform()->position(); }
  fightertest::Arena a;
  engine::GameObject* fighter = nullptr;
  Player* player = nullptr;
  PlayerInput* input = nullptr;
  PlayerJump* jump = nullptr;
  engine::Rigidbody2D* body = nullptr;
  AnimationController* animation = nullptr;
};

TEST_F(Movement, NothingPassesTheGateBeforeTheSpawnIsCompleteButLatchesAreKept) {
  ASSERT_TRUE(player->isGrounded);
  const float x = At().x;
  input->DoRightInput();
  input->Jump();
  a.world.Advance(0.3f);
  EXPECT_FLOAT_EQ(At().x, x);
  EXPECT_TRUE(player->isGrounded);
  // The gate holds back the movement, not the record of what is pressed, so both flags are set
  // although the fighter has not moved.
  EXPECT_TRUE(player->buttonRightPressed);
  EXPECT_TRUE(player->jumpPressed);
}

TEST_F(Movement, WalkingTurnsAndStopsDeadOnTheGround) {
  player->InitializePlayer();
  ASSERT_TRUE(body->isKinematic());  // standing still
  input->DoLeftInput();
  EXPECT_EQ(animation->currentAnimation, "R");
  a.world.Advance(0.5f);
  // The start is taken as x = 0: half a second at 4 gives -2, and the tolerance still rules out
  // speed 3, which would give -1.5.
  EXPECT_NEAR(At().x, -0.5f * 4, 0.25f);  // move speed 3, read as 4
  EXPECT_FLOAT_EQ(player->TransformController()->Direction(), -1);
  EXPECT_LT(player->TransformController()->AnimationTransform()->localScale().x, 0);
  input->DoRightInput();    // both held: the newer one walks
  input->StopRightInput();  // released while left is still held: turns back left
  EXPECT_FLOAT_EQ(player->TransformController()->Direction(), -1);
  // No direction is held any more, so the stop must be complete within this call: no time passes
  // before the checks.
  input->StopLeftInput();
  EXPECT_TRUE(body->isKinematic());
  EXPECT_EQ(body->velocity(), (engine::Vector2{0, 0}));
  EXPECT_EQ(animation->currentAnimation, "I");
}

TEST_F(Movement, TheKeysWalkWhileHeldAndATapShorterThanAFrameStops) {
  player->InitializePlayer();
  InputController* keys = a.arena->_input.Get();
  ASSERT_TRUE(keys);
  ASSERT_EQ(keys->Player(), player);
  keys->Configure(true);
  // Hides the fixture's PlayerInput of the same name: from here on, input means the engine's key
  // state, which the controller reads in the frames.
  auto& input = a.world.Service<engine::Input>();
  const float x = At().x;
  input.InjectKeyDown(engine::KeyCode::A);
  a.world.Advance(0.3f);
  EXPECT_LT(At().x, x - 0.5f);
  input.InjectKeyUp(engine::KeyCode::A);
  a.world.Advance(0.1f);
  EXPECT_TRUE(body->isKinematic());
  // Down and up between two frames: one step's turn, then standing again.
  input.InjectKeyDown(engine::KeyCode::D);
  // The release must still reach the fighter although no frame saw the key down, or the right flag
  // would stay set and it would walk on.
  input.InjectKeyUp(engine::KeyCode::D);
  a.world.Advance(0.3f);
  EXPECT_FALSE(player->buttonRightPressed);
  EXPECT_TRUE(body->isKinematic());
  EXPECT_EQ(animation->currentAnimation, "I");
}

TEST_F(Movement, JumpDoubleJumpThenNoMoreJumpsAndALandingThatResumesTheHeldDirection) {
  player->InitializePlayer();
  nettest::LogCapture log;
  input->Jump();
  EXPECT_EQ(animation->currentAnimation, "J");
  EXPECT_FLOAT_EQ(body->velocity().y, 6);
  EXPECT_FALSE(body->isKinematic());
  input->StopJump();
  a.world.Advance(0.1f);
  EXPECT_FALSE(player->isGrounded);
  input->Jump();
  EXPECT_EQ(animation->currentAnimation, "J2");
  // Read before gravity acts again, an exact 5 shows that the second jump sets the vertical speed
  // instead of adding to what is left of the first.
  EXPECT_FLOAT_EQ(body->velocity().y, 5);
  input->StopJump();
  input->Jump();  // no jump left: flight (which this form cannot start), not a third jump
  EXPECT_EQ(jump->JumpCount(), 2);
  EXPECT_FLOAT_EQ(body->velocity().y, 5);

  input->DoRightInput();
  a.world.Advance(0.2f);
  input->StopRightInput();  // in the air: only the horizontal speed goes
  EXPECT_EQ(body->velocity().x, 0);
  EXPECT_FALSE(body->isKinematic());
  // Pressed again in the air, so that the landing during the next two seconds has a held direction
  // to resume.
  input->DoRightInput();
  a.world.Advance(2);
  EXPECT_TRUE(player->isGrounded);
  EXPECT_EQ(jump->JumpCount(), 0);
  EXPECT_EQ(animation->currentAnimation, "R");  // landed walking on
  EXPECT_GT(body->velocity().x, 0);
  EXPECT_FALSE(log.Contains("no jump speed"));
}

TEST_F(Movement, RapidPressesOnTheGroundNeverRunPastTheJumpSpeeds) {
  player->InitializePlayer();
  nettest::LogCapture log;
  // No time passes between the presses, so the fighter cannot land in between: presses three and
  // four must leave the count at 2 and look up no further speed.
  for (int i = 0; i < 4; ++i) {
    input->Jump();
    input->StopJump();
  }
  EXPECT_EQ(jump->JumpCount(), 2);
  EXPECT_FALSE(log.Contains("no jump speed"));
}

TEST(TransformController, BlockedMovesAndUnknownTeams) {
  fightertest::Arena a;
  auto* controller = a.Local()->GetComponent<PlayerTransformController>();
  controller->layerMask = engine::LayerBit(FighterLayer::kGround);
  const engine::Vector3 start = controller->RootTransform()->position();
  controller->InstantlyMove({0, 0.05f, 0});
  EXPECT_FLOAT_EQ(controller->RootTransform()->position().y, start.y + 0.05f);
  engine::GameObject* wall = a.world.CreateObject("ceiling");
  wall->SetLayer(FighterLayer::kGround);
  // The box is 0.1 high and centred 0.7 above the ray's origin, so its lower edge is 0.65 up.
  wall->transform()->SetPosition(controller->RaycastTransform()->position() +
                                 engine::Vector3{0, 0.7f, 0});
  wall->AddComponent<engine::BoxCollider2D>()->SetSize({0.1f, 0.1f});
  a.Frames(1);
  const engine::Vector3 before = controller->RootTransform()->position();
  controller->InstantlyMove({0, 0.05f, 0});
  EXPECT_EQ(controller->RootTransform()->position(), before);

  // Layer 3 is a marker: a team outside the known ones must leave it alone, while an explicit
  // layer, as in the second call, is set whatever the team.
  controller->RootTransform()->gameObject()->SetLayer(3);
  controller->ConfigureTeam(PlayerTeam(7));
  controller->ChangeLayer(false, 0);
  EXPECT_EQ(controller->RootTransform()->gameObject()->layer(), 3);
  controller->ChangeLayer(false, FighterLayer::kTeleporting);
  EXPECT_EQ(controller->RootTransform()->gameObject()->layer(), FighterLayer::kTeleporting);
  controller->ConfigureTeam(PlayerTeam::None);
  controller->ChangeLayer(true, 0);
  EXPECT_EQ(controller->RootTransform()->gameObject()->layer(), FighterLayer::kRemoteNoTeam);
}

}  // namespace
