#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>

#include "app/Game.h"
#include "core/Utilities.h"
#include "core/VResources.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/render/ImageFile.h"
#include "engine/render/Render.h"
#include "engine/render/Sprite.h"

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
    // Counts every call by path, which lets a test tell a remembered result from a new load. The
    // path "missing" is the one that yields null.
    world.resources().RegisterLoader<Picture>([this](engine::Resources&, std::string_view path) {
      ++loads[std::string(path)];
      return path == "missing" ? nullptr : std::make_shared<Picture>(Picture{std::string(path)});
    });
    world.resources().RegisterLoader<Sound>([](engine::Resources&, std::string_view path) {
      return std::make_shared<Sound>(Sound{std::string(path)});
    });
  }
  engine::World world;
  std::map<std::string, int> loads;
};

TEST_F(VResourcesTest, AMissIsRememberedUntilClear) {
  EXPECT_EQ(VResources::Load<Picture>("missing"), nullptr);
  EXPECT_EQ(VResources::Load<Picture>("missing"), nullptr);
  // Two loads reached the loader once, so the null result itself was remembered and not just
  // successful loads.
  EXPECT_EQ(loads["missing"], 1);
  VResources::Clear();
  VResources::Load<Picture>("missing");
  EXPECT_EQ(loads["missing"], 2);
}

TEST_F(VResourcesTest, OnePathAsTwoTypesGivesTwoObjects) {
  // Both types ask for the same path. A cache keyed by path alone would hand the Picture back for
  // the Sound request.
  auto picture = VResources::Load<Picture>("icon");
  auto sound = VResources::Load<Sound>("icon");
  ASSERT_TRUE(picture && sound);
  EXPECT_EQ(picture->name, "icon");
  EXPECT_EQ(sound->name, "icon");
}

// Sprites through the client's own registration, from pictures on disk: a single picture and
// a sheet of three cells.
class VResourcesSpriteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    VResources::Clear();
    // The process id and the test name keep the folders of test processes running at the same time
    // apart.
    root_ = std::filesystem::temp_directory_path() /
            ("vresources-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(root_);
    // 48 white pixels fill the 12 by 4 sheet; the icon gets its own 16 for 4 by 4.
    std::vector<engine::Color32> px(12 * 4, engine::Color32{255, 255, 255, 255});
    ASSERT_TRUE(engine::SavePng(root_ / "icon.png", std::vector<engine::Color32>(16, px[0]), 4, 4));
    ASSERT_TRUE(engine::SavePng(root_ / "sheet.png", px, 12, 4));
    // Cells of 4 by 4 cut the 12 by 4 picture into three sprites, with indexes 0 to 2. The
    // temporary stream closes at the end of the statement, so the file is complete before anything
    // loads it.
    std::ofstream(root_ / "sheet.sheet.json") << R"({"cellWidth":4,"cellHeight":4})";
    world.resources().SetRoot(root_);
    world.Service<engine::Render>();  // as the client's front end makes it, before the game
    RegisterGame(world);
  }
  void TearDown() override { std::filesystem::remove_all(root_); }
  engine::World world;
  std::filesystem::path root_;
};

TEST_F(VResourcesSpriteTest, SheetsResolveOneSpriteAndFilterDataKeepsOneSlotPerEntry) {
  // Each entry holds a path, the multipleData flag and a value. The value picks a sheet cell only
  // when the flag is set, so the 7 has no effect, 2 takes the last cell and 9 lies past the end.
  std::vector<ResourcePath> paths = {
      {"icon", false, 7}, {"sheet", true, 2}, {"missing", false, 0}, {"sheet", true, 9}};
  auto out = VResources::FilterData<engine::Sprite>(paths);
  // Entries that cannot be resolved keep their slot, so out[i] belongs to paths[i].
  ASSERT_EQ(out.size(), paths.size());
  ASSERT_TRUE(out[0] && out[1] && out[2]);
  EXPECT_FALSE(out[0]->isPlaceholder());  // value ignored without multipleData
  EXPECT_EQ(out[0]->rect().width, 4);
  auto sheet = world.resources().Load<engine::SpriteSheet>("sheet");
  ASSERT_TRUE(sheet && sheet->sprites.size() == 3u);
  // Compares pointers: the filter returns the sheet's own sprite object, not an equal copy.
  EXPECT_EQ(out[1], sheet->sprites[2]);
  EXPECT_TRUE(out[2]->isPlaceholder());  // missing art is drawn labelled
  EXPECT_EQ(out[3], nullptr);            // outside the sheet
  EXPECT_EQ(VResources::GetResourceSprite<engine::Sprite>("sheet", 0), sheet->sprites[0]);
  EXPECT_EQ(VResources::LoadSingle<engine::Sprite>({"sheet", true, 1}), sheet->sprites[1]);
}

TEST(UtilitiesTest, ShuffleKeepsTheElementsAndSwapsPairsAboutHalfTheTime) {
  std::vector<int> many = {1, 2, 3, 4, 5, 6, 7, 8};
  extension::Shuffle(many);
  std::vector<int> sorted = many;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
  // A fair shuffle swaps a pair half the time, about 1000 of 2000 runs with a standard deviation
  // near 22. The limits of 850 and 1150 lie more than six deviations away, so chance alone
  // practically never fails the test.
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
  // The indexer inserts what it does not find, while ContainsKey above left the dictionary empty.
  // Reading d[2] below therefore adds an empty inner entry, and the size becomes 2.
  d[1]["x"] = 3;
  EXPECT_TRUE(d.ContainsKey(1, "x"));
  EXPECT_TRUE(d[2].empty());
  EXPECT_EQ(d.size(), 2u);
}

}  // namespace
