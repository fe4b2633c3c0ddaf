/*
 * Drives the outfit compositor, its component pool and the picture recolourer through whole life
 * cycles in a headless world. An asset is configured, the player's colours are given through
 * Initialize, the pieces are drawn translucent, and OnCompleteSpawn makes them opaque. After that
 * a test sets the host's level first and then tells the outfit, because the outfit reads the level
 * and the look's rules from the host. Drawn components come from the pool and go back to it, so
 * the tests check lists and identities as well as colours. Expected colours come from the
 * fixture's list: index 0 red, 1 green, 2 blue, 3 yellow.
 */
#include <gtest/gtest.h>

#include "characters/outfit/colorReplacer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Animator.h"
#include "engine/render/Sprite.h"
#include "tests/characters/OutfitFixture.h"

namespace {

using namespace outfit_test;
using OT = OverrideColorType;

// Takes the colour by value, so the shared constants keep their alpha of 1.
engine::Color WithAlpha(ColorValue c, float a) {
  c.a = a;
  return c.ToColor();
}

// The pool is asked by fragment count. The component is soiled in each way a fighter can leave it
// (tint, alpha, scale, a pending trigger), because the next wearer gets the very same object and
// must not inherit any of that.
TEST_F(OutfitTest, PoolReuseStartsFromTheTemplate) {
  OutfitComponent* first = pool->Get(2);
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(pool->componentDatabase.empty());  // handed out: not in the free list
  first->Initialize(outfit);
  first->componentData[0]->OverrideColor(C(kRed));
  first->componentData[1]->SetAlpha(0.2f);
  first->SetScale({2, 2, 1});
  first->ForceAnimation("Force");
  pool->Disable(first);
  EXPECT_FALSE(first->Initialized);

  EXPECT_NE(pool->Get(3), first);  // another size: a new component
  OutfitComponent* again = pool->Get(2);
  ASSERT_EQ(again, first);
  for (auto& child : again->componentData) {
    EXPECT_EQ(child->spriteRenderer->color(), engine::Color::White());
    // The starting alpha of a piece that is still spawning, not the 0.2 set by the previous use.
    EXPECT_FLOAT_EQ(child->targetAlpha, 0.4f);
  }
  EXPECT_EQ(again->transform()->localScale(), (engine::Vector3{1, 1, 1}));
  EXPECT_FALSE(again->animator->IsTriggerSet("Force"));
  EXPECT_EQ(pool->Get(kMaxOutfitFragments + 1), nullptr);  // no template: logged, nothing
}

// The static instance must read as null once its object is destroyed; otherwise the next scene or
// test world would reach a pool that is gone.
TEST_F(OutfitTest, ThePoolInstanceEmptiesWithItsScene) {
  EXPECT_EQ(OutfitPooling::instance.Get(), pool);
  world.DestroyImmediate(pool->gameObject());
  EXPECT_EQ(OutfitPooling::instance.Get(), nullptr);
}

// One look over three levels, then back to the first, with removal, insertion and ignore
// rules. The base outfit: body (user colour, red), hair (level colour, redrawn every level),
// cloth (no colour of its own) and belt.
TEST_F(OutfitTest, LevelChangesFollowTheLookRules) {
  auto body = Piece(1, OutfitType::body, {{Fragment(OT::UserChoice)}});
  // Copies the single form to levels 1 and 2, so that the body has something to draw at each level
  // visited.
  body->piece.resize(3, body->piece[0]);
  auto hair = Piece(2, OutfitType::hair,
                    {{Fragment(OT::Transformation)},
                     {Fragment(OT::Transformation), Fragment(OT::Transformation, 1)},
                     {Fragment(OT::Transformation)}});
  hair->updateOnTransformation = true;
  auto cloth = Piece(3, OutfitType::cloth,
                     {{Fragment(OT::None)}, {Fragment(OT::None)}, {Fragment(OT::None)}});
  auto belt =
      Piece(4, OutfitType::belt,
            {{Fragment(OT::UserChoice)}, {Fragment(OT::UserChoice)}, {Fragment(OT::UserChoice)}});
  // The empty forms at levels 0 and 2 leave this piece with fragments at level 1 alone, the level
  // that inserts it.
  auto horn = Piece(5, OutfitType::horn, {{}, {Fragment(OT::UserChoice)}, {}});
  auto otherBelt = Piece(8, OutfitType::belt, {{}, {Fragment(OT::UserChoice)}, {}});
  auto otherBody = Piece(9, OutfitType::body, {{}, {}, {Fragment(OT::UserChoice)}});

  auto asset = std::make_shared<OutfitDataObject>();
  // The number beside each piece is its index in the colour list, so the body is red and the belt
  // too. The hair's green stays unseen here, since its fragments take the level's colour.
  asset->data = {{body, {0}}, {hair, {1}}, {cloth, {2}}, {belt, {0}}};

  TransformationSettings l0, l1, l2;
  l1.color = Scheme(kBlue);
  // The id list of a removal rule names the pieces it spares; an empty list spares none. Belt 4 is
  // therefore taken off by a rule naming 8, while cloth 3 stays on.
  l1.removeOutfitData = {{OutfitLayer::layer1, OutfitType::hair, {}},
                         {OutfitLayer::layer1, OutfitType::cloth, {3}},
                         {OutfitLayer::layer1, OutfitType::belt, {8}}};  // spares belt 8
  // The index colours the inserted piece: 3 makes the horn yellow.
  l1.insertOutfitData = {{OutfitLayer::layer1, OutfitType::horn, {3}, horn},
                         {OutfitLayer::layer1, OutfitType::belt, {1}, otherBelt}};
  l2.removeOutfitData = {{OutfitLayer::layer1, OutfitType::hair, {2}}};  // spares the hair
  // The body slot is still occupied at this level, so body 1 keeps its place and id, and the
  // insertion shows through its colour, index 2, blue.
  l2.insertOutfitData = {{OutfitLayer::layer1, OutfitType::body, {2}, otherBody}};
  l2.overrideColorData = {{OutfitType::hair, OutfitLayer::layer1, OutfitLayer::layer1, kYellow}};
  l2.outfitSettings = {{OutfitType::hair, false, TransformationOutfitOptions::AlternativeIndex, 0}};
  Look({l0, l1, l2});

  outfit->Configure(asset);
  outfit->Initialize(Alignment::Good, CharacterPersonality::Blue);
  outfit->Configure();
  outfit->OnCompleteSpawn();

  struct Row {
    int level;
    std::vector<std::string> drawn;
  };
  // The lists are in drawing order, not order of type: a piece put on again goes to the end. That
  // is why the hair, first after the body at the start, comes last when level 0 returns.
  const Row rows[] = {Row{0, {"body:1", "hair:2", "cloth:3", "belt:4"}},
                      // hair removed, cloth spared, belt 4 replaced by belt 8, horn put on
                      Row{1, {"body:1", "cloth:3", "belt:8", "horn:5"}},
                      // hair spared by its rule, belt 4 back, horn and belt 8 gone
                      Row{2, {"body:1", "cloth:3", "hair:2", "belt:4"}},
                      Row{0, {"body:1", "cloth:3", "belt:4", "hair:2"}}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.level);
    // The set-up has already drawn the first row; the last row has level 0 again but arrives from
    // level 2, so it does go through a change.
    if (host->level != r.level) {
      host->level = r.level;
      outfit->OnTransformation();
    }
    EXPECT_EQ(Drawn(), r.drawn);
    // Once a change is over no component may be left set aside, and the enabled list must match
    // the drawn one, or components would leak with each level.
    EXPECT_TRUE(outfit->poolComponents.empty());
    EXPECT_EQ(outfit->enabledComponent.size(), outfit->outfitComponent.size());
    EXPECT_EQ(ChildColor(OutfitType::cloth), engine::Color::White());  // None keeps white
    // Compared by address because level 0 comes twice, and on the second visit level 2 has already
    // recoloured the body.
    if (&r == &rows[0]) {
      EXPECT_EQ(ChildColor(OutfitType::body), C(kRed));
    }
    if (r.level == 1) {
      EXPECT_EQ(ChildColor(OutfitType::horn), C(kYellow));
    }
    if (r.level == 2) {
      EXPECT_EQ(ChildColor(OutfitType::body), C(kBlue));    // insertion into a drawn slot
      EXPECT_EQ(ChildColor(OutfitType::hair), C(kYellow));  // forced colour
    }
  }
  // Level 0 has no rules, so coming back to it must use up the records of what was taken off and
  // put on.
  EXPECT_TRUE(outfit->removedOutfits.empty());
  EXPECT_TRUE(outfit->insertedOutfits.empty());
  // Every component given back is free in the pool, none twice.
  outfit->Disable();
  EXPECT_TRUE(outfit->enabledComponent.empty());
  for (size_t i = 0; i < pool->componentDatabase.size(); ++i)
    for (size_t j = i + 1; j < pool->componentDatabase.size(); ++j)
      EXPECT_NE(pool->componentDatabase[i], pool->componentDatabase[j]);
}

TEST_F(OutfitTest, SpawnLookFirstFormColoursAndForcedColours) {
  auto hair =
      Piece(2, OutfitType::hair, {{Fragment(OT::Transformation)}, {Fragment(OT::Transformation)}});
  hair->forceUserChoiceOnFirstForm = true;
  hair->piece[0].alpha = 0.3f;
  auto asset = std::make_shared<OutfitDataObject>();
  asset->data = {{hair, {1}}};
  TransformationSettings l0, l1;
  l1.color = Scheme(kBlue);
  // A decoy: the rule names layer 2 and the hair's one fragment is on layer 1, so red must not
  // show in the checks at level 0.
  l0.overrideColorData = {{OutfitType::hair, OutfitLayer::layer1, OutfitLayer::layer2, kRed}};
  Look({l0, l1});
  outfit->Configure(asset);
  ASSERT_EQ(outfit->updateOutfits.size(), 1u);  // the first-form flag puts it on the list
  outfit->Configure(asset);                     // a second set-up starts the list again
  EXPECT_EQ(outfit->updateOutfits.size(), 1u);
  outfit->Initialize(Alignment::Good, CharacterPersonality::Blue);
  outfit->Configure();
  EXPECT_EQ(ChildColor(OutfitType::hair), WithAlpha(kGreen, 0.3f));  // the player's, translucent
  outfit->OnCompleteSpawn();
  EXPECT_EQ(ChildColor(OutfitType::hair), C(kGreen));
  host->level = 1;
  outfit->OnTransformation();
  EXPECT_EQ(ChildColor(OutfitType::hair), C(kBlue));  // the level's colour afterwards
}

// A form drawn as one sprite needs no outfit asset. It marks the outfit for a rebuild, and the
// next layered form consumes that mark.
TEST_F(OutfitTest, ASingleSpriteFormThenALayeredOneRebuildsOnce) {
  auto body =
      Piece(1, OutfitType::body,
            {{Fragment(OT::UserChoice)}, {Fragment(OT::UserChoice)}, {Fragment(OT::UserChoice)}});
  auto asset = std::make_shared<OutfitDataObject>();
  asset->data = {{body, {0}}};
  Look({{}, {}, {}});
  outfit->ConfigureSingle("", false);
  ASSERT_EQ(outfit->outfitComponent.size(), 1u);
  OutfitComponent* single = outfit->outfitComponent[0].Get();
  EXPECT_EQ(single->Id, 0);
  EXPECT_FLOAT_EQ(single->rendererComponent->color().a, 0.4f);
  outfit->OnCompleteSpawn();
  EXPECT_FLOAT_EQ(single->rendererComponent->color().a, 1);
  host->level = 1;
  outfit->ConfigureSingle("", true);  // still one component, animation swapped
  EXPECT_EQ(outfit->outfitComponent.size(), 1u);
  EXPECT_TRUE(outfit->forceRebuild);

  // The next form is layered: the outfit is built whole, once.
  outfit->Configure(asset);
  outfit->Initialize(Alignment::Good, CharacterPersonality::Blue);
  host->level = 2;
  outfit->OnTransformation();
  EXPECT_FALSE(outfit->forceRebuild);
  EXPECT_EQ(Drawn(), std::vector<std::string>{"body:1"});
  EXPECT_TRUE(outfit->UsingLayer);
  // The pointer can still be read because the pool keeps a returned component instead of
  // destroying it.
  EXPECT_FALSE(single->Initialized);
}

// Aura pieces: 10 draws two fragments at levels 0 and 1 and three at level 2; 11 one.
class AuraTest : public OutfitTest {
 protected:
  void SetUp() override {
    OutfitTest::SetUp();
    auto a =
        Piece(10, OutfitType::aura,
              {{Fragment(OT::UserChoice), Fragment(OT::UserChoice, 1, OutfitLayer::layer2, 1)},
               {Fragment(OT::UserChoice), Fragment(OT::UserChoice, 1)},
               {Fragment(OT::UserChoice), Fragment(OT::UserChoice), Fragment(OT::UserChoice)}});
    a->updateOnTransformation = true;
    auto b = Piece(11, OutfitType::aura, {{Fragment(OT::UserChoice)}});
    // The order matters: piece 10 comes first, so it is the one worn when an unknown id is asked
    // for.
    outfits->database = {{OutfitType::aura, {a, b}}};
    TransformationSettings l0, l1, l2;
    // At level 1 both fragments use colour channel 1, yet the second alone turns yellow: the
    // rule's layer 2 picks the fragment, not its colour channel.
    l1.overrideColorData = {{OutfitType::aura, OutfitLayer::layer6, OutfitLayer::layer2, kYellow}};
    Look({l0, l1, l2});
    outfit->Initialize(Alignment::Good, CharacterPersonality::Blue);
  }
  engine::Color AuraColor(size_t child) const {
    return outfit->auraComponent->componentData.at(child)->spriteRenderer->color();
  }
};

TEST_F(AuraTest, TheAuraFollowsLevelsInEssenceColours) {
  // The essence indices go by colour slot: slot 0 takes index 2, blue, and slot 1 takes index 3,
  // yellow. Channel 2 of yellow is half of (1, 1, 0), hence (0.5, 0.5, 0).
  outfit->InitializeCustomOutfit({2, 3}, 99);  // no aura 99: the first aura is worn
  ASSERT_TRUE(outfit->auraComponent);
  EXPECT_EQ(outfit->auraComponent->ItemId, 10);
  EXPECT_EQ(outfit->enabledComponent.size(), 1u);
  EXPECT_TRUE(outfit->outfitComponent.empty());  // not among the animated pieces
  EXPECT_EQ(AuraColor(0), WithAlpha(kBlue, 0.4f));
  EXPECT_EQ(AuraColor(1), WithAlpha(ColorValue{0.5f, 0.5f, 0, 1}, 0.4f));  // slot 1, channel 2
  outfit->OnCompleteSpawn();
  OutfitComponent* first = outfit->auraComponent.Get();

  host->level = 1;  // same fragment count: kept, recoloured by the level's aura rule
  outfit->ConfigureAura(true);
  EXPECT_EQ(outfit->auraComponent.Get(), first);
  EXPECT_FALSE(first->animator->IsTriggerSet("Force"));
  EXPECT_EQ(AuraColor(0), C(kBlue));
  EXPECT_EQ(AuraColor(1), C(kYellow));  // the rule's layer is not compared

  host->level = 2;  // three fragments: a new component, told to play at once
  outfit->ConfigureAura(true);
  ASSERT_NE(outfit->auraComponent.Get(), first);
  EXPECT_EQ(outfit->auraComponent->componentData.size(), 3u);
  EXPECT_TRUE(outfit->auraComponent->animator->IsTriggerSet("Force"));
  // Counts of one show that the replaced component left both lists.
  EXPECT_EQ(outfit->enabledComponent.size(), 1u);
  EXPECT_EQ(outfit->customComponents.size(), 1u);

  // The override replaces the colours shown, not the stored essence indices {2, 3}, so ending it
  // brings back index 2, blue.
  outfit->OverrideCustomComponentColor(true, {0});
  EXPECT_EQ(AuraColor(2), C(kRed));
  outfit->OverrideCustomComponentColor(false, {});  // restored from the essence colours
  EXPECT_EQ(AuraColor(2), C(kBlue));
}

// With an empty database even the fallback to the first aura finds nothing, and each later aura
// call must do nothing instead of reaching for a component.
TEST_F(AuraTest, NoAuraPiecesMeansNoAura) {
  outfits->database.clear();
  outfit->InitializeCustomOutfit({0}, 10);
  EXPECT_FALSE(outfit->auraComponent);
  outfit->ConfigureAura(true);
  outfit->OverrideCustomComponentColor(true, {1});
  outfit->EnableAura(true);
  EXPECT_TRUE(outfit->enabledComponent.empty());
}

// ---- recolouring a picture

TEST(ColorReplacerTest, StrictToleranceChainsAndKeepsAlpha) {
  engine::World world;
  using C32 = engine::Color32;
  // The alphas 0 and 9 differ from those of the pixels, so a replacement that copied alpha would
  // show up.
  const C32 a{100, 50, 20, 255}, b{10, 200, 30, 0}, c{0, 0, 255, 9};
  struct Case {
    int tolerance;
    C32 pixel;
    std::vector<C32> from, to;
    C32 expected;
  };
  // A difference must be strictly below the tolerance: 1 off fails at 1 and passes at 2. Alpha
  // takes no part in matching. The pairs run in order on the result so far, so in the last case a
  // becomes b and then c, with the pixel's own 255 kept.
  for (const Case& k : {
           Case{0, a, {a}, {b}, a},                      // nothing matches at 0
           Case{1, a, {a}, {b}, C32{10, 200, 30, 255}},  // exact match, alpha kept
           Case{1, C32{101, 50, 20, 255}, {a}, {b}, C32{101, 50, 20, 255}},
           Case{2, C32{101, 49, 21, 0}, {a}, {b}, C32{10, 200, 30, 0}},        // transparent too
           Case{1, a, {a, C32{10, 200, 30, 0}}, {b, c}, C32{0, 0, 255, 255}},  // A→B→C
       }) {
    auto original = std::make_shared<engine::Texture2D>(2, 1);
    auto recoloured = std::make_shared<engine::Texture2D>(2, 1);
    original->SetPixel(0, 0, k.pixel);
    // Matches no pair, so it must reach the other texture unchanged, alpha included.
    original->SetPixel(1, 0, C32{1, 2, 3, 4});
    auto* r = world.CreateObject("r")->AddComponent<colorReplacer>();
    r->originalSprite = engine::Sprite::Create(original, {0, 0, 2, 1});
    r->recoloredSprite = engine::Sprite::Create(recoloured, {0, 0, 2, 1});
    r->aryOldColors = k.from;
    r->aryNewColors = k.to;
    r->tolerance = k.tolerance;
    // The colours, tolerance and sprites have to be set before this step, since the component
    // reads them when it starts.
    world.Step(0.016f);  // recolours once as it starts
    EXPECT_EQ(recoloured->GetPixel(0, 0), k.expected) << k.tolerance;
    EXPECT_EQ(recoloured->GetPixel(1, 0), (C32{1, 2, 3, 4}));
  }
  auto* r = world.CreateObject("r")->AddComponent<colorReplacer>();
  r->originalTexture2D = std::make_shared<engine::Texture2D>(2, 1);
  r->recoloredTexture2D = std::make_shared<engine::Texture2D>(4, 4);
  EXPECT_FALSE(r->colorReplace({a}, {b}));  // sizes differ: nothing written
  r->recoloredTexture2D = std::make_shared<engine::Texture2D>(2, 1);
  EXPECT_FALSE(r->colorReplace({a, b}, {b}));  // lists differ in length
  // Still the version of a fresh texture: the refused call wrote no pixel.
  EXPECT_EQ(r->recoloredTexture2D->version(), 1u);
}

}  // namespace
