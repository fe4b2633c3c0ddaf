/*
 * Walks the shipped roster from lists down to single skins and checks that what a skin refers to
 * can be found in the assets. The roster and looks are loaded as shared objects, while the colours
 * and outfits are parsed from text into components of one object. Outfit pieces, pieces inserted
 * by a look and auras go through the same piece check, which takes the number of levels and the
 * colour list to test against. A failure carries the form's id, so the faulty entry can be found
 * in the data.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "characters/outfit/Database.h"
#include "characters/outfit/OutfitDatabase.h"
#include "characters/outfit/OutfitPooling.h"
#include "data/Configuration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/render/AnimatorController.h"
#include "engine/render/Render.h"

namespace {

// Every skin of the shipped roster draws: its outfit and pieces load, each piece has a form
// for every level its alternative reaches, fragments fit the pool's templates and index the
// colour list, every picture and controller exists, and every skin's look covers its levels.
TEST(SampleOutfitsTest, EverySkinOfTheRosterDraws) {
  RegisterDataKinds();
  engine::World world;
  world.resources().SetRoot(GAME_SOURCE_DIR "/assets");
  world.Service<engine::Render>();
  auto& res = world.resources();
  auto config = res.Load<ConfiguracaoPelquin>("Config/ConfiguracaoPelquin");
  auto looks = res.Load<TransformationDatabase>("Config/Transformations");
  ASSERT_TRUE(config && looks);
  auto* object = world.CreateObject("db");
  auto* colors = object->AddComponent<Database>();
  auto* outfits = object->AddComponent<OutfitDatabase>();
  ASSERT_TRUE(engine::json::FromText(*res.LoadText("Config/OutfitColors"), *colors));
  ASSERT_TRUE(engine::json::FromText(*res.LoadText("Config/Outfits"), *outfits));

  // Tests only for a regular file on disk, so a picture is not decoded here.
  auto exists = [&](const std::string& path, const char* ext) {
    return std::filesystem::is_regular_file(res.FileFor(path, ext));
  };
  // Levels run from 0 to levels - 1, so 3 levels need forms 0, 1 and 2. A failed ASSERT leaves
  // only this lambda, and the walk goes on with the next piece.
  auto checkPiece = [&](const BaseOutfitPiece& piece, int levels, const std::vector<int>& colours,
                        const std::string& who) {
    SCOPED_TRACE(who + " " + piece.name);
    for (int level = 0; level < levels; ++level) {
      const OutfitPiece* form = piece.Get(level);
      ASSERT_NE(form, nullptr) << level;
      EXPECT_LE(form->data.size(), size_t(kMaxOutfitFragments));
      EXPECT_NE(res.Load<engine::AnimatorController>(form->animator), nullptr) << form->animator;
      for (const OutfitFragment& f : form->data) {
        EXPECT_TRUE(exists(f.icon, ".png")) << f.icon;
        if (f.colorType == OverrideColorType::UserChoice) {
          // The cast turns a negative slot into a huge number, so this one comparison refuses both
          // ends before the list is indexed.
          ASSERT_LT(size_t(f.colorSlotIndex), colours.size());
          EXPECT_NE(colors->GetColor(colours[size_t(f.colorSlotIndex)]), nullptr);
        }
      }
    }
  };

  int skins = 0;
  for (const CharacterList& list : config->gameCharacterList)
    for (const CharacterTree& tree : list.characterTree)
      for (const CharacterAlternatives& alt : tree.characterAlternatives) {
        // The count comes from the normal forms and is used for the beast and fury forms of the
        // alternative too.
        const int levels = int(alt.character.size());
        for (const auto* forms : {&alt.character, &alt.characterBeats, &alt.characterFury})
          for (const Character& form : *forms)
            for (const CharacterArt& art : form.characterArt) {
              ++skins;
              const std::string who = form.uniqueId;
              EXPECT_TRUE(exists(art.characterFace, ".png")) << who;
              EXPECT_NE(res.Load<engine::AnimatorController>(art.characterAnimator), nullptr)
                  << who;
              EXPECT_TRUE(exists("Character/" + art.resource + "/[Pose]", ".png")) << who;
              const Transformation* look = looks->GetTransformation(art.Alignment, art.personality);
              ASSERT_NE(look, nullptr) << who;
              // A beast form needs one setting; another form needs one per level, so an
              // alternative with 4 normal forms needs at least 4.
              EXPECT_GE(look->settings.size(), form.isBeast ? 1u : size_t(levels)) << who;
              // This also skips the essence colours and inserted pieces below.
              if (form.isBeast) continue;  // single-sprite forms
              ASSERT_TRUE(art.outfit) << who << " " << art.outfit.path();
              for (const OutfitData& d : art.outfit->data) {
                ASSERT_TRUE(d.piece) << who << " " << d.piece.path();
                checkPiece(*d.piece, levels, d.colorDatabase, who);
              }
              for (int essence : form.characterEssence)
                EXPECT_NE(colors->GetColor(essence), nullptr) << who;
              // The pieces a level's look inserts draw as well, in colours of their own.
              for (const TransformationSettings& level : look->settings)
                for (const InsertOutfit& insert : level.insertOutfitData) {
                  ASSERT_TRUE(insert.piece) << who << " " << insert.piece.path();
                  EXPECT_FALSE(insert.colorDatabase.empty()) << who << " " << insert.piece.path();
                  for (int colour : insert.colorDatabase)
                    EXPECT_NE(colors->GetColor(colour), nullptr) << who;
                  // An inserted piece is tested at the same levels as the outfit, not just at the
                  // level that inserts it.
                  checkPiece(*insert.piece, levels, insert.colorDatabase, who);
                }
            }
      }
  // An exact count also catches a walk that visited nothing. It has to change when skins are added
  // to or taken from the roster.
  EXPECT_EQ(skins, 46) << "the forms, beast forms and fury forms of every alternative";
  const OutfitDatabase::Database* auras = outfits->GetDatabase(OutfitType::aura);
  ASSERT_NE(auras, nullptr);
  EXPECT_EQ(auras->data.size(), 4u);
  for (const auto& aura : auras->data) {
    ASSERT_TRUE(aura);
    // Auras belong to no alternative, so the level count is fixed at 3. Two colour entries let
    // slots 0 and 1 pass and make slot 2 fail.
    checkPiece(*aura, 3, {0, 0}, "aura");
  }
}

}  // namespace
