/*
 * Checks the defaults of a map, the lookups in a map list and the limits of a room attribute. Maps
 * come from JSON text, so fields absent there keep their defaults.
 */
#include <gtest/gtest.h>

#include "data/Match.h"
#include "engine/core/Json.h"

namespace {

TEST(MatchDataTest, MapDefaultsLookupsAndRespawnPoints) {
  Map fresh;
  EXPECT_FLOAT_EQ(fresh.cameraSize, 2.5f);
  EXPECT_FLOAT_EQ(fresh.cameraLimite, 4.5f);
  EXPECT_FLOAT_EQ(fresh.gravityScale, 2);
  EXPECT_TRUE(fresh.isOpenMap);
  EXPECT_FLOAT_EQ(fresh.mapColor.a, 1);
  EXPECT_FLOAT_EQ(fresh.cameraStartPos.z, -10);
  // No respawn point: the map's origin, never an index into an empty list.
  EXPECT_EQ(fresh.GetRandomRespaw(), (engine::Vector3{0, 0, 0}));

  MapList list;
  ASSERT_TRUE(engine::json::FromText(
      R"({"mapList":[{"id":3,"tittle":"first","respawPosition":[{"x":1},{"x":2}]},
                     {"id":3,"tittle":"second"},{"id":5}]})",
      list));
  ASSERT_TRUE(list.GetMap(3));
  EXPECT_EQ(list.GetMap(3)->tittle, "first");
  EXPECT_EQ(list.GetMap(4), nullptr);
  // Counts positions, not ids: index 2 is the third map, whose id is 5, and index 3 is one past
  // the end.
  EXPECT_EQ(list.GetMapByIndex(2)->id, 5);
  for (int i : {-1, 3}) EXPECT_EQ(list.GetMapByIndex(i), nullptr) << i;
  // The pick is random, so the test repeats it and accepts either point; it does not demand that
  // both turn up.
  for (int n = 0; n < 20; ++n) {
    float x = list.GetMap(3)->GetRandomRespaw().x;
    EXPECT_TRUE(x == 1 || x == 2) << x;
  }
}

TEST(MatchDataTest, RoomAttributeBoundsAreInclusive) {
  RoomAttribute a;
  // Lower limit 1, upper limit 10. Passing true tests the upper one, so 10 passes and 10.5 fails;
  // passing false tests the lower one, so 1 passes and 0.5 fails.
  a.attributeRule = {1, 10};
  EXPECT_TRUE(a.Validate(true, 10));
  EXPECT_FALSE(a.Validate(true, 10.5f));
  EXPECT_TRUE(a.Validate(false, 1));
  EXPECT_FALSE(a.Validate(false, 0.5f));
}

}  // namespace
