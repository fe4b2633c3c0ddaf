/*
 * Checks how a World's resources turn JSON files and registered loaders into cached, typed assets.
 * The fixture writes a small asset folder, makes it the resource root and deletes it after the
 * test; files in it are loaded by a path relative to that root, without the .json ending. Fields
 * methods tie JSON keys to members, and the last test reads and writes through them with AssetRef
 * members, which load the asset they name.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/AssetRef.h"
#include "engine/core/Json.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"

using namespace engine;

namespace {
struct MapData {
  std::string mapName;
  template <class V>
  void Fields(V& v) {
    v("mapName", mapName);
  }
};
struct OtherView {
  std::string mapName;
  int extra = 0;
  template <class V>
  void Fields(V& v) {
    v("mapName", mapName);
    v("extra", extra);
  }
};

class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs that run side by side out of each other's folder.
    root = std::filesystem::temp_directory_path() / ("res-" + std::to_string(getpid()));
    std::filesystem::create_directories(root / "Maps");
    // The unnamed stream closes at the end of its statement, so the text is in the file before a
    // Load reads it.
    std::ofstream(root / "Maps/Arena.json") << R"({"mapName":"Arena"})";
    std::ofstream(root / "Maps/Broken.json") << R"({"mapName":4})";
    world.resources().SetRoot(root);
  }
  void TearDown() override { std::filesystem::remove_all(root); }
  std::filesystem::path root;
  World world;
};
}  // namespace

TEST_F(ResourcesTest, LoadsOnceAndCachesByPathAndType) {
  auto& r = world.resources();
  auto a = r.Load<MapData>("Maps/Arena");
  ASSERT_TRUE(a);
  EXPECT_EQ(a->mapName, "Arena");
  EXPECT_EQ(r.Load<MapData>("Maps/Arena"), a);
  auto other = r.Load<OtherView>("Maps/Arena");  // same path, another type: its own object
  ASSERT_TRUE(other);
  EXPECT_NE(static_cast<void*>(other.get()), static_cast<void*>(a.get()));
  // Both handles are dropped first, so the test no longer holds either object when the unused ones
  // are cleared.
  a.reset();
  other.reset();
  r.UnloadUnusedAssets();
  EXPECT_EQ(r.cachedCount(), 0u);
}

TEST_F(ResourcesTest, MissesAreEmptyNeverCrashes) {
  auto& r = world.resources();
  // In turn: no such file, a number where mapName wants a string, a path that climbs out of the
  // root, an absolute path and an empty one.
  EXPECT_EQ(r.Load<MapData>("Maps/Nowhere"), nullptr);
  EXPECT_EQ(r.Load<MapData>("Maps/Broken"), nullptr);
  EXPECT_EQ(r.Load<MapData>("../etc/passwd"), nullptr);
  EXPECT_EQ(r.Load<MapData>("/etc/passwd"), nullptr);
  EXPECT_EQ(r.Load<MapData>(""), nullptr);
}

TEST_F(ResourcesTest, RegisteredLoadersServeOtherKinds) {
  struct Clip {
    std::string path;
  };
  auto& r = world.resources();
  int calls = 0;
  r.RegisterLoader<Clip>([&calls](Resources&, std::string_view p) {
    ++calls;
    return std::make_shared<Clip>(Clip{std::string(p)});
  });
  EXPECT_EQ(r.Load<Clip>("Sounds/hit")->path, "Sounds/hit");
  r.Load<Clip>("Sounds/hit");
  EXPECT_EQ(calls, 1);
}

namespace {
struct Piece {
  std::string name;
  virtual ~Piece() = default;
  template <class V>
  void Fields(V& v) {
    v("name", name);
  }
};
struct Striped : Piece {
  int stripes = 0;
  template <class V>
  void Fields(V& v) {
    // Fields is a template and so cannot be virtual: the base part is called by hand, and first,
    // which puts name before stripes in the written text.
    Piece::Fields(v);
    v("stripes", stripes);
  }
};
struct Outfit {
  std::vector<AssetRef<Piece>> pieces;
  AssetRef<Outfit> next;  // lets an asset refer back to itself
  template <class V>
  void Fields(V& v) {
    v("pieces", pieces);
    v("next", next);
  }
};
}  // namespace

TEST_F(ResourcesTest, AssetReferencesShareLoadsAndSurviveBadTargets) {
  // Must come before the load, which needs the name in "$type" to choose the class.
  json::PolyRegistry<Piece>::Get().Register<Striped>("Striped");
  std::filesystem::create_directories(root / "Outfits");
  std::ofstream(root / "Outfits/Hair.json") << R"({"$type":"Striped","name":"Hair","stripes":2})";
  std::ofstream(root / "Outfits/Loop.json") << R"({"next":"Outfits/Loop"})";
  std::ofstream(root / "Outfits/Kit.json")
      << R"({"pieces":["Outfits/Hair","Outfits/Hair","Outfits/None",)"
      << R"({"$type":"Striped","name":"Inline"},null]})";
  auto kit = world.resources().Load<Outfit>("Outfits/Kit");
  ASSERT_TRUE(kit);
  ASSERT_EQ(kit->pieces.size(), 5u);
  auto* hair = dynamic_cast<Striped*>(kit->pieces[0].Get());
  ASSERT_NE(hair, nullptr);  // the kind named in the referenced file
  EXPECT_EQ(hair->stripes, 2);
  EXPECT_EQ(kit->pieces[1].Get(), hair);  // one cached copy
  EXPECT_FALSE(kit->pieces[2]);           // missing: empty, the path kept
  EXPECT_EQ(kit->pieces[2].path(), "Outfits/None");
  EXPECT_EQ(kit->pieces[3]->name, "Inline");
  EXPECT_FALSE(kit->pieces[4]);
  // References are written back as paths, even the missing one, while the inline piece is written
  // in full with its default stripes of 0.
  EXPECT_EQ(json::ToText(*kit),
            R"({"pieces":["Outfits/Hair","Outfits/Hair","Outfits/None",)"
            R"({"$type":"Striped","name":"Inline","stripes":0},null],"next":null})");
  auto loop = world.resources().Load<Outfit>("Outfits/Loop");  // refused, not endless
  ASSERT_TRUE(loop && loop->next);
  EXPECT_FALSE(loop->next->next);
  Outfit bad;
  // A number is neither a path, an object nor null, so the whole read fails.
  EXPECT_FALSE(json::FromText(R"({"next":3})", bad));
}
