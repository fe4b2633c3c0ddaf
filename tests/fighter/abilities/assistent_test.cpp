// The assist summon: placed beside the caller for its special's time, then removed.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "fighter/abilities/AssistentManager.h"
#include "tests/fighter/FighterFixture.h"

namespace {

TEST(Assistent, AFigureStandsBesideTheCallerForItsSpecialsTimeThenGoes) {
  fightertest::Arena a;
  AssistentManager* manager = nullptr;
  {
    engine::World::BuildScope scope(a.world);
    engine::GameObject* o = a.world.CreateObject("Assists");
    o->transform()->SetPosition({0, 1, 0});
    manager = o->AddComponent<AssistentManager>();
  }
  AssistentProperty assist;
  assist.specialConfig.especialPos = {0.5f, 0.2f};
  assist.specialConfig.especialTime = 1;
  // Facing -1 mirrors the x offset: 2 - 0.5 = 1.5. The height builds on the manager's own object
  // at y 1, as the caller's y is 0: 1 + 0.2 = 1.2.
  manager->CallForAssistent({2, 0}, -1, assist);
  engine::GameObject* figure = manager->currentAssistent.Get();
  ASSERT_NE(figure, nullptr);
  EXPECT_FLOAT_EQ(figure->transform()->position().x, 1.5f);
  EXPECT_FLOAT_EQ(figure->transform()->position().y, 1.2f);
  // The figure outlasts its time of 1 s by a short margin: it is still there at 1.25 s and gone by
  // 1.35 s.
  a.world.Advance(1.25f);
  EXPECT_TRUE(manager->currentAssistent);
  a.world.Advance(0.1f);
  EXPECT_FALSE(manager->currentAssistent);
}

}  // namespace
