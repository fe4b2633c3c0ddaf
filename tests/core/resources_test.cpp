#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "core/Utilities.h"
#include "core/VResources.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"

namespace {

struct Picture {
  std::string name;
};
struct Sound {
  std::string name;
};

class VResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    VResources::Clear();
    world.resources().RegisterLoader<Picture>([this](engine::Resources&, std::string_view path) {
      ++loads[std::string(path)];
      return path == "missing" ? nullptr : std::make_shared<Picture>(Picture{std::string(path)});
    });
    world.resources().RegisterLoader<Sound>([](engine::Resources&, std::string_view path) {
      return std::make_shared<Sound>(Sound{std::string(path)});
    });
    world.resources().RegisterLoader<ResourceSheet<Picture>>([](engine::Resources&,
                                                                std::string_view path) {
      auto sheet = std::make_shared<ResourceSheet<Picture>>();
      if (path == "sheet")
        for (int i = 0; i < 3; ++i)
          sheet->items.push_back(std::make_shared<Picture>(Picture{"part" + std::to_string(i)}));
      return path == "sheet" ? sheet : nullptr;
    });
  }
  engine::World world;
  std::map<std::string, int> loads;
};

TEST_F(VResourcesTest, AMissIsRememberedUntilClear) {
  EXPECT_EQ(VResources::Load<Picture>("missing"), nullptr);
  EXPECT_EQ(VResources::Load<Picture>("missing"), nullptr);
  EXPECT_EQ(loads["missing"], 1);
  VResources::Clear();
  VResources::Load<Picture>("missing");
  EXPECT_EQ(loads["missing"], 2);
}

TEST_F(VResourcesTest, OnePathAsTwoTypesGivesTwoObjects) {
  auto picture = VResources::Load<Picture>("icon");
  auto sound = VResources::Load<Sound>("icon");
  ASSERT_TRUE(picture && sound);
  EXPECT_EQ(picture->name, "icon");
  EXPECT_EQ(sound->name, "icon");
}

TEST_F(VResourcesTest, FilterDataKeepsOneSlotPerEntry) {
  std::vector<ResourcePath> paths = {{"icon", false, 7},
                                     {"sheet", true, 2},
                                     {"missing", false, 0},
                                     {"nosheet", true, 0},
                                     {"sheet", true, 9}};
  auto out = VResources::FilterData<Picture>(paths);
  ASSERT_EQ(out.size(), paths.size());
  EXPECT_EQ(out[0]->name, "icon");  // value ignored without multipleData
  EXPECT_EQ(out[1]->name, "part2");
  EXPECT_EQ(out[2], nullptr);
  EXPECT_EQ(out[3], nullptr);
  EXPECT_EQ(out[4], nullptr);  // outside the sheet
  EXPECT_EQ(VResources::GetResourceSprite<Picture>("sheet", 0)->name, "part0");
}

TEST(UtilitiesTest, ShuffleKeepsTheElementsAndSwapsPairsAboutHalfTheTime) {
  std::vector<int> many = {1, 2, 3, 4, 5, 6, 7, 8};
  extension::Shuffle(many);
  std::vector<int> sorted = many;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
  int swapped = 0;
  for (int i = 0; i < 2000; ++i) {
    std::vector<int> pair = {0, 1};
    extension::Shuffle(pair);
    swapped += pair[0] == 1;
  }
  EXPECT_GT(swapped, 850);
  EXPECT_LT(swapped, 1150);
  std::vector<int> one = {5};
  extension::Shuffle(one);
  EXPECT_EQ(one, std::vector<int>{5});
}

TEST(UtilitiesTest, MultiKeyDictionaryReadsAddOnlyThroughTheIndexer) {
  MultiKeyDictionary<int, std::string, int> d;
  EXPECT_FALSE(d.ContainsKey(1, "x"));
  EXPECT_TRUE(d.empty());
  d[1]["x"] = 3;
  EXPECT_TRUE(d.ContainsKey(1, "x"));
  EXPECT_TRUE(d[2].empty());
  EXPECT_EQ(d.size(), 2u);
}

}  // namespace
