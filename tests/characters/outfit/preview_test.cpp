/*
 * Builds small outfits and looks in memory, configures a preview with them and reads the result
 * back from the children of the preview's target parent. The fixture supplies the world, the
 * colour list and the looks, and the tests set the looks before they call Configure. The same
 * preview is configured again with other arguments, so the checks cover what the last call left
 * behind as well as what it drew.
 */
#include <gtest/gtest.h>

#include "characters/outfit/OutfitUIPooling.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/characters/OutfitFixture.h"

namespace {

using namespace outfit_test;
using OT = OverrideColorType;

class PreviewTest : public OutfitTest {
 protected:
  // The base set-up runs first because the world and colours used here come from it. The preview
  // sits on the same object that it fills with pictures.
  void SetUp() override {
    OutfitTest::SetUp();
    RegisterOutfitPreviewTemplates(world);
    engine::RectTransform* area = engine::CreateUiObject("Preview", nullptr);
    preview = area->gameObject()->AddComponent<OutfitUIPooling>();
    preview->targetParent = area;
    preview->colors = colors;
  }
  // The shown pictures in drawing order as "type:id" with their colours.
  std::vector<std::pair<std::string, engine::Color>> Shown() const {
    std::vector<std::pair<std::string, engine::Color>> out;
    for (engine::Transform* t : preview->targetParent->transform()->children()) {
      auto* image = t->gameObject()->GetComponent<OutfitComponentUI>();
      // Children that are not Initialized are passed over, so the result counts pictures in use
      // and not pictures built.
      if (image && image->Initialized)
        out.emplace_back(OutfitTypeName(image->Type) + ":" + std::to_string(image->Id),
                         image->icon_image->color);
    }
    return out;
  }
  OutfitUIPooling* preview = nullptr;
};

TEST_F(PreviewTest, ColoursOrderAndRulesOfALevel) {
  // hair: a level-coloured fragment, a plain one and an optional-colour one, on one key.
  auto hair = Piece(
      2, OutfitType::hair,
      {{Fragment(OT::Transformation, 5), Fragment(OT::None, 5), Fragment(OT::OptionalColor, 5)}});
  // Level 1 repeats the form of level 0, so a colour that differs between the two levels comes
  // from the level's settings and not from the piece.
  hair->piece.resize(2, hair->piece[0]);
  hair->forceUserChoiceOnFirstForm = true;
  auto body = Piece(1, OutfitType::body, {{Fragment(OT::UserChoice, 1)}});
  body->piece.resize(2, body->piece[0]);
  auto horn =
      Piece(5, OutfitType::horn, {{Fragment(OT::UserChoice, 9)}, {Fragment(OT::UserChoice, 9)}});
  auto mask = Piece(6, OutfitType::mask, {{}, {Fragment(OT::UserChoice, 2)}});
  TransformationSettings l0, l1;
  l1.color = Scheme(kBlue);
  l1.insertOutfitData = {{OutfitLayer::layer1, OutfitType::horn, {2}, horn},
                         {OutfitLayer::layer1, OutfitType::mask, {1}, mask}};
  l1.removeOutfitData = {{OutfitLayer::layer1, OutfitType::horn, {}}};  // takes the new horn too
  // Red is also the body's own colour, so only the first entry can turn it yellow.
  l1.overrideColorData = {{OutfitType::body, OutfitLayer::layer1, OutfitLayer::layer1, kYellow},
                          {OutfitType::body, OutfitLayer::layer1, OutfitLayer::layer2, kRed}};
  Look({l0, l1});
  preview->looks = looks;
  // The numbers index the colour list: hair 1 gives green and body 0 gives red.
  const std::vector<OutfitData> outfitList = {{hair, {1}}, {body, {0}}, {horn, {3}}};

  preview->Configure(outfitList, Alignment::Good, 0, CharacterPersonality::Blue);
  auto shown = Shown();
  ASSERT_EQ(shown.size(), 5u);
  // Ordered by key, building order kept among the three hair fragments.
  EXPECT_EQ(shown[0], std::make_pair(std::string("body:1"), C(kRed)));
  // Even the Transformation fragment is green at level 0, because the hair forces the user's
  // choice on its first form.
  for (int i = 1; i <= 3; ++i)
    EXPECT_EQ(shown[size_t(i)], std::make_pair(std::string("hair:2"), C(kGreen)));
  EXPECT_EQ(shown[4].first, "horn:5");
  const size_t made = preview->componentData.size();

  preview->Configure(outfitList, Alignment::Good, 1, CharacterPersonality::Blue);
  shown = Shown();
  // By key: body 1, mask 2, then three hair fragments at 5.
  ASSERT_EQ(shown.size(), 5u);  // both horns removed, the mask put on
  EXPECT_EQ(shown[0], std::make_pair(std::string("body:1"), C(kYellow)));  // forced, channel 1
  EXPECT_EQ(shown[1].first, "mask:6");
  EXPECT_EQ(shown[2].second, C(kBlue));                // the level colour from level 1 on
  EXPECT_EQ(shown[3].second, C(kGreen));               // None: the player's colour
  EXPECT_EQ(shown[4].second, C(kGreen));               // OptionalColor too
  EXPECT_EQ(preview->componentData.size(), made + 2);  // the same pictures, two more horn, mask

  preview->Enable(false);
  EXPECT_TRUE(Shown().empty());
  EXPECT_FALSE(preview->Initialized);
}

TEST_F(PreviewTest, AMissingLookShowsNothing) {
  auto body = Piece(1, OutfitType::body, {{Fragment(OT::UserChoice)}});
  Look({{}});
  preview->looks = looks;
  preview->Configure({{body, {0}}}, Alignment::Good, 0, CharacterPersonality::Blue);
  EXPECT_EQ(Shown().size(), 1u);
  // No look fits this pair, so the body drawn by the previous call has to go.
  preview->Configure({{body, {0}}}, Alignment::Evil, 0, CharacterPersonality::Dark);
  EXPECT_TRUE(Shown().empty());
  preview->looks = nullptr;
  preview->Configure({{body, {0}}}, Alignment::Good, 0, CharacterPersonality::Blue);
  EXPECT_TRUE(Shown().empty());
}

}  // namespace
