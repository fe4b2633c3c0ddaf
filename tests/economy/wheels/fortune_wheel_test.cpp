/*
 * Checks the wheel motor, which draws a slot by weight and then turns a separate object to that
 * slot's angle over several frames, and the screen part that fills the prize slots and switches
 * buttons. The fixture starts a spin and steps its world until the motor's callback stores the
 * drawn slot in `result`. Angles and timings are then compared with values worked out from the
 * number of prizes and a speed of 360 degrees a second.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/FortuneWheel.h"
#include "economy/rewards/RewardKinds.h"
#include "economy/wheels/FortuneWheelMotor.h"
#include "economy/wheels/FortuneWheelUI.h"
#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace {

// A wheel with one prize per weight; and one where only `slot` of `count` prizes can be drawn.
std::shared_ptr<FortuneWheelObject> Wheel(std::vector<int> weights) {
  auto wheel = std::make_shared<FortuneWheelObject>();
  wheel->id = "test";
  for (int w : weights) {
    FortuneWheelItem item;
    // Each item gets its own reward object, so a test can rename or clear one without changing its
    // neighbours.
    item.reward = std::make_shared<BaseRewardItem>();
    item.probability = w;
    wheel->wheelItem.push_back(item);
  }
  return wheel;
}

std::shared_ptr<FortuneWheelObject> OnlySlot(int count, int slot) {
  std::vector<int> weights(static_cast<size_t>(count), 0);
  // The other weights stay 0, which leaves one possible outcome: a test can state the final angle
  // without seeding the random generator.
  weights[static_cast<size_t>(slot)] = 1;
  return Wheel(weights);
}

class FortuneWheelTest : public ::testing::Test {
 protected:
  FortuneWheelTest() {
    picture = world.CreateObject("wheel");
    motor = world.CreateObject("motor")->AddComponent<FortuneWheelMotor>();
    // The motor turns this other object and not its own, which is why Angle and RestAt go through
    // `picture`.
    motor->wheelTransform = engine::Ref<engine::GameObject>(picture);
  }
  float Angle() const { return picture->transform()->eulerAngles().z; }
  void RestAt(float degrees) { picture->transform()->SetEulerAngles({0, 0, degrees}); }
  // Steps frames of dt until the spin reports, at most `limit` seconds; the time it took.
  std::optional<double> SpinToEnd(std::shared_ptr<FortuneWheelObject> wheel, float dt,
                                  float limit = 5) {
    // Cleared before the start, or the slot reported by an earlier spin would end the loop below
    // at once.
    result.reset();
    if (!motor->StartWheel(wheel, [this](FortuneWheelResult r) { result = r.spinResult; }))
      return std::nullopt;
    const double begin = world.time().time;
    while (!result && world.time().time - begin < limit) world.Step(dt);
    // Running out of time gives the same empty value as a refused start. Callers test only whether
    // a value is there, so a time of 0 seconds would still count as a finished spin.
    if (!result) return std::nullopt;
    return world.time().time - begin;
  }

  engine::World world;
  engine::GameObject* picture = nullptr;
  FortuneWheelMotor* motor = nullptr;
  std::optional<int> result;
};

TEST_F(FortuneWheelTest, TheFinalTurnStopsAtTheDrawnSlotsAngle) {
  struct Case {
    int count, slot;
    float angle;
  };
  // The angle is the slot times the whole degrees per slot. Eight prizes give 45 each, so slot 3
  // rests at 135. Seven give 360 / 7 cut down to 51, so slot 6 rests at 306 and not at 308.57.
  for (const Case c : {Case{8, 3, 135}, Case{7, 6, 306}, Case{8, 0, 0}, Case{1, 0, 0}}) {
    SCOPED_TRACE(testing::Message() << c.count << " prizes, slot " << c.slot);
    ASSERT_TRUE(SpinToEnd(OnlySlot(c.count, c.slot), 1.f / 60));
    EXPECT_EQ(*result, c.slot);
    EXPECT_NEAR(Angle(), c.angle, 0.01f);
    // The three turns are the rest of the way to 360, one full turn, and the last turn to the
    // slot's angle.
    EXPECT_EQ(motor->currentSpinRotation, 3);
    EXPECT_TRUE(motor->wheelItens.empty());
    EXPECT_FALSE(motor->IsSpinning());
  }
}

TEST_F(FortuneWheelTest, TurnsAtConstantSpeedFromWhereTheWheelRests) {
  RestAt(200);
  // At 360 degrees a second this frame covers half a degree, so what is lost where one turn hands
  // over to the next stays well inside the tolerance of 2 degrees.
  const float dt = 1.f / 720;
  result.reset();
  ASSERT_TRUE(
      motor->StartWheel(OnlySlot(8, 3), [this](FortuneWheelResult r) { result = r.spinResult; }));
  // 160 degrees up to 360 take 160/360 s: half way the wheel is at 280.
  world.Advance(80.f / 360, dt);
  EXPECT_NEAR(Angle(), 280, 2);
  // The first 80 / 360 s finish the turn from 280 to 360; the half second after it covers 180
  // degrees of the full turn.
  world.Advance(80.f / 360 + 0.5f, dt);  // half of the full turn
  EXPECT_NEAR(Angle(), 180, 2);
  EXPECT_EQ(motor->currentSpinRotation, 1);
  world.Advance(0.5f + 100.f / 360, dt);  // 100 of the final 135 degrees
  EXPECT_NEAR(Angle(), 100, 2);
  EXPECT_FALSE(result);
  // 35 degrees remain and this is time for 40, so the report must have come. The tolerance of 0.01
  // is finer than one frame's half degree: the last frame has to land on the target and not run
  // past it.
  world.Advance(40.f / 360, dt);
  ASSERT_TRUE(result);
  EXPECT_NEAR(Angle(), 135, 0.01f);
}

TEST_F(FortuneWheelTest, DrawsByWeightAndNeverAWeightOfZero) {
  motor->spinDuration = 0;  // every turn jumps to its target
  engine::Random::Seed(7);
  // A negative weight counts as none, so the total is 1 + 3 = 4 and slot 2 should come up in three
  // draws of four.
  const auto wheel = Wheel({1, 0, 3, -2});
  std::array<int, 4> drawn{};
  for (int i = 0; i < 4000; ++i) {
    ASSERT_TRUE(SpinToEnd(wheel, 1.f / 60, 1));
    drawn[static_cast<size_t>(*result)]++;
  }
  EXPECT_EQ(drawn[1], 0);
  EXPECT_EQ(drawn[3], 0);
  // With 4000 draws the standard deviation of this share is about 0.007, so 0.03 leaves room for
  // more than four of them.
  EXPECT_NEAR(drawn[2] / 4000.0, 0.75, 0.03);
}

// A wheel of too many slots or a weight past its bound never spins (their sum would overflow).
TEST_F(FortuneWheelTest, AWheelPastItsBoundsDrawsNothing) {
  struct Case {
    const char* what;
    std::vector<int> weights;
    bool draws;
  };
  const Case cases[] = {
      {"two weights past the bound", {2147483647, 2147483647}, false},
      {"one weight past the bound", {FortuneWheelMotor::kMaxWeight + 1, 1}, false},
      {"weights at the bound",
       std::vector<int>(FortuneWheelMotor::kMaxSlots, FortuneWheelMotor::kMaxWeight), true},
      {"too many slots", std::vector<int>(FortuneWheelMotor::kMaxSlots + 1, 1), false},
  };
  // Draw is called on the class, so no motor has to turn. The third case shows that both bounds
  // are inclusive: the largest number of slots, each with the largest weight, still draws.
  for (const Case& c : cases)
    EXPECT_EQ(FortuneWheelMotor::Draw(*Wheel(c.weights)).has_value(), c.draws) << c.what;
}

TEST_F(FortuneWheelTest, AnItemWithoutWeightWeighsFourAndAWheelReadsFromItsAsset) {
  RegisterRewardKinds();
  FortuneWheelObject wheel;
  std::string error;
  ASSERT_TRUE(engine::json::FromText(R"({"id": "match", "spinPrice": 50, "wheelItem": [
      {"reward": {"$type": "RewardCoin", "name": "Coins", "moneyType": 0, "moneyValue": 10}},
      {"reward": {"$type": "RewardExp", "experience": 5}, "probability": 0}]})",
                                     wheel, &error, "wheel"))
      << error;
  ASSERT_EQ(wheel.WheelItem().size(), 2u);
  // A missing probability and a written 0 differ: the first item falls back to 4 and can be won,
  // the second keeps its 0 and cannot.
  EXPECT_EQ(wheel.WheelItem()[0].probability, 4);
  EXPECT_EQ(wheel.WheelItem()[1].probability, 0);
  EXPECT_EQ(wheel.WheelItem()[0].reward->Description(), "Coins");
  EXPECT_EQ(wheel.Price(), 50);
}

TEST_F(FortuneWheelTest, ANonSpinIsRefusedAndAGoneMotorNeverReports) {
  EXPECT_FALSE(motor->StartWheel(nullptr, nullptr));
  EXPECT_FALSE(motor->StartWheel(Wheel({0, 0}), nullptr));
  EXPECT_FALSE(motor->StartWheel(Wheel({}), nullptr));

  int reports = 0;
  ASSERT_TRUE(motor->StartWheel(OnlySlot(4, 1), [&](FortuneWheelResult) { ++reports; }));
  // A motor that is already turning refuses a second wheel, and the spin under way goes on.
  EXPECT_FALSE(motor->StartWheel(OnlySlot(4, 2), [&](FortuneWheelResult) { ++reports; }));
  world.Advance(1.f, 1.f / 60);
  world.Destroy(motor->gameObject());
  // From rest this spin needs at most 360 + 360 + 90 degrees, or 2.25 s. One second had passed
  // before the motor went, so these three would reach its end if anything were still counting.
  world.Advance(3.f, 1.f / 60);
  EXPECT_EQ(reports, 0);
}

TEST_F(FortuneWheelTest, TheUiSwitchesItsButtonsAndFillsOnlyTheSlotsItHasPrizesFor) {
  auto* ui = world.CreateObject("ui")->AddComponent<FortuneWheelUI>();
  ui->spinButton = world.CreateObject("spin")->AddComponent<engine::Button>();
  // The spin button is also in the list, so ConfigureButtons(false) turns it off with the rest,
  // while EnableSpinButton afterwards brings back that one alone.
  ui->wheelButtons = {ui->spinButton, world.CreateObject("back")->AddComponent<engine::Button>()};
  for (const char* name : {"slot0", "slot1", "slot2"}) {
    auto* slot = world.CreateObject(name)->AddComponent<FortuneWheelUIOBject>();
    slot->description = slot->gameObject()->AddComponent<engine::Text>();
    slot->description->SetText("old");
    ui->uiObjectList.emplace_back(slot);
  }
  ui->ConfigureButtons(false);
  EXPECT_FALSE(ui->wheelButtons[1]->interactable());
  ui->EnableSpinButton(true);
  EXPECT_TRUE(ui->spinButton->interactable());
  EXPECT_FALSE(ui->wheelButtons[1]->interactable());

  // Two prizes meet three slots: a reward shows its name, an item without a reward blanks its
  // slot, and the slot past the last prize keeps the text it had.
  auto wheel = Wheel({4, 4});
  wheel->wheelItem[0].reward->name = "Ruby shard";
  wheel->wheelItem[1].reward = nullptr;
  ui->Configure(wheel->WheelItem());
  EXPECT_EQ(ui->uiObjectList[0]->description->text(), "Ruby shard");
  EXPECT_EQ(ui->uiObjectList[1]->description->text(), "");
  EXPECT_EQ(ui->uiObjectList[2]->description->text(), "old");
}

}  // namespace
