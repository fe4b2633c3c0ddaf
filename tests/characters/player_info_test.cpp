#include <gtest/gtest.h>

#include "characters/Inventory.h"
#include "characters/PlayerInfo.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/World.h"

namespace {

TEST(PlayerInfoTest, FirstLaunchWritesTheStartingSelection) {
  engine::World world;
  auto* player = world.CreateObject("p")->AddComponent<PlayerInfo>();
  player->PlayerProperties.selectedCharacterID = 2;
  player->Load();
  EXPECT_EQ(world.prefs().GetString("PlayerProperties"),
            R"({"L":0,"C":2,"A":0,"T":0,"Cr":0,"S":0,"H":0})");
  EXPECT_EQ(player->GetCharacterId(), "20");
  player->PlayerProperties.selectedCharacterList = 3;
  EXPECT_EQ(player->GetCharacterId(), "203");
  EXPECT_EQ(player->GetCharacter(), nullptr);  // no roster configured
}

TEST(PlayerInfoTest, AnUnreadableSelectionFallsBackAndIsRewritten) {
  engine::World world;
  world.prefs().SetString("PlayerProperties", R"({"C":"two"})");
  auto* player = world.CreateObject("p")->AddComponent<PlayerInfo>();
  player->Load();
  EXPECT_EQ(player->PlayerProperties.selectedCharacterID, 0);
  EXPECT_EQ(world.prefs().GetString("PlayerProperties"),
            R"({"L":0,"C":0,"A":0,"T":0,"Cr":0,"S":0,"H":0})");
  world.prefs().SetString("PlayerProperties", R"({"A":1,"C":4,"extra":9})");
  world.prefs().SetBool("PersonagemLiberado41b", true);
  world.prefs().SetInt("Transformacao41b", 2);
  player->Load();
  EXPECT_EQ(player->PlayerProperties.selectedCharacterID, 4);
  EXPECT_TRUE(player->HaveBeast());
  EXPECT_EQ(player->GetBeastTransformationID(), 2);
}

TEST(InventoryTest, OnePiecePerTypeSavedPerCharacter) {
  engine::World world;
  auto* inventory = world.CreateObject("i")->AddComponent<Inventory>();
  inventory->Register(1, OutfitType::aura, "hero");
  inventory->Register(5, OutfitType::hair, "hero");
  inventory->Register(2, OutfitType::aura, "hero");
  EXPECT_EQ(world.prefs().GetString("EquipmentDatahero"),
            R"([{"Id":5,"Type":2},{"Id":2,"Type":11}])");
  inventory->Configure("other");
  EXPECT_TRUE(inventory->UserEquipment().empty());
  inventory->Configure("hero");
  ASSERT_NE(inventory->GetEquipmentData(OutfitType::aura), nullptr);
  EXPECT_EQ(inventory->GetEquipmentData(OutfitType::aura)->Id, 2);
}

}  // namespace
