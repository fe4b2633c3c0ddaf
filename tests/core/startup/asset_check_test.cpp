// The start-up check of the content: what it counts as a miss, and the shipped assets.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/Game.h"
#include "core/startup/AssetCheck.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/render/ImageFile.h"

namespace fs = std::filesystem;
using startup::FindMissingAssets;
using startup::MissingAsset;

namespace {

// Creates the parent folders first, since an output stream does not make them. The temporary
// stream closes at the end of the statement, so the text is on disk when the call returns.
void Write(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

// A fatal assertion needs a function that returns void. On failure it leaves only this helper, and
// the calling test carries on.
void Png(const fs::path& file, int w, int h) {
  fs::create_directories(file.parent_path());
  std::vector<engine::Color32> px(size_t(w * h), {255, 255, 255, 255});
  ASSERT_TRUE(engine::SavePng(file, px, w, h));
}

// Lists the misses one per line for the message of a failed expectation.
std::string Names(const std::vector<MissingAsset>& misses) {
  std::string out;
  for (const MissingAsset& m : misses) out += m.Describe() + "\n";
  return out;
}

}  // namespace

TEST(AssetCheckTest, NamesEachMissingFileAndSheetIndexOnce) {
  const fs::path root = fs::temp_directory_path() / ("asset-check-" + std::to_string(getpid()));
  // Clears anything left in the folder by an earlier run that had the same process id.
  fs::remove_all(root);
  Png(root / "Icons/Here.png", 8, 8);
  Png(root / "Icons/Sheet.png", 24, 8);  // three cells of 8
  Write(root / "Icons/Sheet.sheet.json", R"({"cellWidth": 8, "cellHeight": 8})");
  // Four bytes are no playable sound, yet the file counts as present: the check asks whether it
  // exists.
  Write(root / "Sounds/Beep.wav", "RIFF");
  // "Icons/Gone" is named twice here but must be reported once. Value 2 is the last of the three
  // cells, 3 is one too many, and the 9 is ignored because multipleData is false. The strings in
  // the last row contain slashes without being asset paths.
  Write(root / "Config/Shop.json", R"({
    "icon": "Icons/Here", "other": "Icons/Gone", "again": ["Icons/Gone"],
    "sound": "Sounds/Beep", "map": "Maps/Built",
    "picked": {"path": "Icons/Sheet", "multipleData": true, "value": 2},
    "past": {"path": "Icons/Sheet", "multipleData": true, "value": 3},
    "whole": {"path": "Icons/Sheet", "multipleData": false, "value": 9},
    "text": "Win 3/5 rounds", "label": "Wins/Losses: 3", "url": "http://x/y"})");
  Write(root / "Anim/Run.json", R"({"frames": [{"sprite": "Icons/Sheet", "index": 5}]})");
  // Texts, never references.
  Write(root / "Localization/en.json", R"({"a": "Icons/NotAPicture"})");
  Write(root / "Config/Messages.json", R"({"b": "Icons/NotAPictureEither"})");

  auto misses = FindMissingAssets(root, [](std::string_view p) { return p == "Maps/Built"; });
  // The folder goes before the comparisons, so a failed expectation leaves no files behind.
  fs::remove_all(root);

  // Misses named by the client itself are left out, as they are not part of this folder's data. In
  // the expected list, -1 marks a missing file, while any other number is the sheet index that
  // does not exist.
  std::vector<std::tuple<std::string, std::string, int>> got;
  for (const MissingAsset& m : misses)
    if (m.namedBy.find("client") == std::string::npos &&
        m.namedBy.find("main menu") == std::string::npos)
      got.emplace_back(m.path, m.namedBy, m.index);
  const std::vector<std::tuple<std::string, std::string, int>> expected = {
      {"Icons/Sheet", "Anim/Run.json", 5},
      {"Icons/Gone", "Config/Shop.json", -1},
      {"Icons/Sheet", "Config/Shop.json", 3},
  };
  EXPECT_EQ(got, expected) << Names(misses);
  // The pictures the client names are counted too: none of them is in this folder.
  EXPECT_GT(misses.size(), got.size());
}

TEST(AssetCheckTest, EveryAssetTheShippedDataAndTheClientNameIsThere) {
  engine::World world;
  // Registers the client's templates, so that the lookup passed below can accept names that are
  // built in code and have no file.
  RegisterGame(world);
  const auto misses = FindMissingAssets(
      GAME_SOURCE_DIR "/assets", [&](std::string_view p) { return world.templates().Has(p); });
  EXPECT_TRUE(misses.empty()) << Names(misses);
}
