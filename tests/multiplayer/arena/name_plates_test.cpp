// The fighters' name plates in the arena: two fighters standing together show both names, one
// above the other; apart, each plate is back where its fighter puts it.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/TextLabel.h"
#include "fighter/setup/PlayerComponents.h"
#include "multiplayer/arena/NamePlateSpacer.h"
#include "tests/fighter/FighterFixture.h"

namespace {

using fightertest::Arena;

engine::TextLabel& Plate(engine::GameObject* fighter) {
  return *fighter->GetComponent<PlayerComponents>()->playerNameText.Get();
}

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
  return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

TEST(NamePlates, FightersStandingTogetherShowTheirNamesOneAboveTheOther) {
  Arena arena;
  ASSERT_NE(arena.world.FindObjectOfType<NamePlateSpacer>(), nullptr);
  engine::GameObject* mira = arena.Remote(Arena::Spawn("Mira"));
  engine::GameObject* kael = arena.Remote(Arena::Spawn("Kaelthor"));
  engine::GameObject* torv = arena.Remote(Arena::Spawn("Torv"));
  const engine::Vector3 base = Plate(mira).transform()->localPosition();
  arena.Frames(12);
  ASSERT_GT(Plate(mira).WorldBounds().height, 0.f);
  for (auto [a, b] : {std::pair{mira, kael}, std::pair{mira, torv}, std::pair{kael, torv}})
    EXPECT_FALSE(Overlap(Plate(a).WorldBounds(), Plate(b).WorldBounds()))
        << Plate(a).text() << " / " << Plate(b).text();

  // Apart, every plate is back at its fighter's own place.
  kael->transform()->SetPosition({6, 0.02f, 0});
  torv->transform()->SetPosition({-6, 0.02f, 0});
  arena.Frames(12);
  for (engine::GameObject* f : {mira, kael, torv})
    EXPECT_FLOAT_EQ(Plate(f).transform()->localPosition().y, base.y) << Plate(f).text();
}

}  // namespace
