// A form's numbers on the fighter, and the small visual parts: spark, overlay, sprite sets.

#include "fighter/PlayerAttributes.h"

#include <gtest/gtest.h>

#include <climits>
#include <utility>
#include <vector>

#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "fighter/look/CharacterAura.h"
#include "fighter/look/CharacterRenderer.h"
#include "fighter/look/SpriteAnimator.h"
#include "fighter/setup/PlayerComponents.h"
#include "fighter/transformations/PlayerTransformation.h"
#include "tests/fighter/FighterFixture.h"

namespace {

TEST(PlayerAttributes, LookupsStayInsideTheirListsAndTheDashKeepsAFloor) {
  fightertest::Arena a;
  Character form = fightertest::Form("kael", 10, 5, 3);
  PlayerSpecialProperty first, second;
  first.animation = "ES1";
  second.animation = "ES2";
  form.characterArt[0].specialList = {first, second};
  engine::GameObject* fighter = a.Local();
  auto* attributes = fighter->GetComponent<PlayerAttributes>();
  attributes->Configure(form, 0);
  EXPECT_EQ(attributes->GetSpecialByIndex(1)->animation, "ES1");  // slots count from 1
  EXPECT_EQ(attributes->GetSpecialByIndex(2)->animation, "ES2");
  for (int outside : {0, 3, -1}) EXPECT_EQ(attributes->GetSpecialByIndex(outside), nullptr);
  // The lookup returns a pointer into the fighter's own list, not a copy, so it is valid only as
  // long as that list is left in place.
  EXPECT_EQ(attributes->GetSpecial("ES2"), &attributes->specialList->at(1));
  // Form sets JumpSpeed to {6, 5}: index 1 is the second entry, and index 2 lies past the end and
  // gives 0.
  EXPECT_FLOAT_EQ(attributes->GetJumpSpeed(1), 5);
  EXPECT_FLOAT_EQ(attributes->GetJumpSpeed(2), 0);
  EXPECT_EQ(attributes->GetComboData("CO2")->Hash(), "CO2");  // the template's steps
  EXPECT_EQ(attributes->GetComboData("XX"), nullptr);

  // Even with a speed of 0 the fighter can move: MoveSpeed gives 1.
  attributes->speed = 0;
  EXPECT_FLOAT_EQ(attributes->MoveSpeed(), 1);

  auto* transformation = fighter->GetComponent<PlayerTransformation>();
  // Time and factor both lose 0.1 per level down to a floor: level 3 gives 1 - 0.3 = 0.7 and 1.7 -
  // 0.3 = 1.4. At level 10 the plain sums would be 0 and 0.7, but the floors hold them at 0.3 and
  // 1.
  struct Case {
    int level;
    float time, factor;
  } cases[] = {{0, 1, 1.7f}, {3, 0.7f, 1.4f}, {10, 0.3f, 1}, {40, 0.3f, 1}};
  for (const Case& c : cases) {
    transformation->CurrentTransformation(c.level);
    attributes->ConfigureLocalAttributes();
    EXPECT_NEAR(attributes->DashTime(), c.time, 1e-5) << c.level;
    // The dash builds on the form's speed of 3, not on the 0 written to speed above, so level 0
    // gives 3 * 1.7 = 5.1.
    EXPECT_NEAR(attributes->dashSpeed, 3 * c.factor, 1e-5) << c.level;
  }
}

TEST(PlayerAttributes, TechniqueFactorsSkipEnergyAndSpeedOutlivesTheForm) {
  fightertest::Arena a;
  auto* components = a.Local()->GetComponent<PlayerComponents>();
  auto* attributes = components->GetComponent<PlayerAttributes>();
  const AttributesTotal before = components->attributesTotal;
  attributes->UpdateTechniqueAttribute({{AttributeType::energy, 3}, {AttributeType::energy, 2}});
  EXPECT_FLOAT_EQ(components->attributesTotal.totalKi, before.totalKi);
  EXPECT_FLOAT_EQ(attributes->EnergyRate(), 1);
  attributes->UpdateTechniqueAttribute({{AttributeType::power, 2}, {AttributeType::speed, 1.5f}});
  EXPECT_FLOAT_EQ(components->attributesTotal.totalDamage, before.totalDamage * 2);
  // Reset takes the same factors that were applied and undoes them: the damage is halved again and
  // the speed factor returns to 1.
  attributes->ResetTechniqueAttribute({{AttributeType::power, 2}, {AttributeType::speed, 1.5f}});
  EXPECT_FLOAT_EQ(components->attributesTotal.totalDamage, before.totalDamage);
  EXPECT_FLOAT_EQ(attributes->additionalSpeed, 1);

  attributes->IncreaseAdditionalEnergy(2);
  // Both forms have an energy rate of 1, so the 2 read afterwards can only come from the added
  // factor.
  components->UpdateTransformation(1, TransformationType::basic, false);
  EXPECT_FLOAT_EQ(attributes->EnergyRate(), 2);  // the factor outlives the form
}

TEST(FighterVisuals, SparkOverlayAndSpriteSets) {
  fightertest::Arena a;
  engine::GameObject* fighter = a.Remote();
  auto* aura = fighter->GetComponent<CharacterAura>();
  // Hidden first, so the check can tell whether upgrade 0 touched it.
  aura->sparkObject->SetActive(false);
  aura->ConfigureSpark(0, {0, 1}, "Effects/Anim/Spark");
  EXPECT_FALSE(aura->sparkObject->activeSelf());  // upgrade 0 leaves the spark as it was
  aura->ConfigureSpark(2, {0, 0.4f}, "Effects/Anim/Spark");
  EXPECT_TRUE(aura->sparkObject->activeSelf());
  EXPECT_EQ(aura->sparkAura->GetInteger("id"), 2);

  auto* renderer = fighter->GetComponent<CharacterRenderer>();
  renderer->ConfigureTechniqueReference({1, 0, 0, 1});
  EXPECT_TRUE(renderer->techniqueSquad->activeSelf());
  // White counts as no technique colour: the object is hidden and its renderer keeps the earlier
  // red.
  renderer->ConfigureTechniqueReference(engine::Color::White());
  EXPECT_FALSE(renderer->techniqueSquad->activeSelf());
  EXPECT_EQ(renderer->techniqueRenderer->color(), (engine::Color{1, 0, 0, 1}));  // kept

  // An aura index outside the list falls back to the first clip, and an empty list gives an empty
  // name. The renderer clips below have no such fallback: GetClip returns null instead.
  OverrideAuraConfiguration none, two;
  two.clips = {"A", "B"};
  EXPECT_EQ(two.GetAura(1), "B");
  EXPECT_EQ(two.GetAura(5), "A");
  EXPECT_EQ(none.GetAura(5), "");
  OverrideRendererConfiguration clips;
  clips.clips = {"A", "B"};
  // The extreme integers catch an index that is offset or converted before its range check.
  for (auto [index, clip] : std::vector<std::pair<int, const char*>>{
           {0, "A"}, {1, "B"}, {2, nullptr}, {-1, nullptr}, {INT_MAX, nullptr}, {INT_MIN, nullptr}})
    if (clip) {
      ASSERT_TRUE(clips.GetClip(index)) << index;
      EXPECT_EQ(*clips.GetClip(index), clip) << index;
    } else {
      EXPECT_EQ(clips.GetClip(index), nullptr) << index;
    }
  EXPECT_EQ(OverrideRendererConfiguration{}.GetClip(0), nullptr);

  CustomAnimationObject set;
  set.data.resize(2);
  // Idle frames are found in the entry at index 1 under the key 4; the false turns looping off.
  set.data[1].data = {{4, {"a", "b", "c"}, false}};
  auto* piece = fighter->AddComponent<AnimationComponent>();
  piece->Configure(&set);
  piece->SetAnimation(AnimationType::Idle, 4);
  ASSERT_NE(piece->currentAnimation, nullptr);
  for (int i = 0; i < 5; ++i) piece->NextFrame();
  EXPECT_EQ(piece->currentFrame, 2);  // a set that does not loop stays on its last frame
  EXPECT_EQ(piece->GetAnimation(AnimationType::Idle, 9), nullptr);
}

}  // namespace
