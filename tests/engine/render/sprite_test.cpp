/*
 * Drives sprite drawing end to end: tests fill a World with SpriteRenderers, call Step to draw a
 * frame, then read the quads kept by the headless renderer. Quads are told apart by texture name,
 * so the fixture gives object, sprite and texture one shared name. After changing a renderer the
 * tests Step again before reading quads, while bounds, corners and texture pixels are read without
 * a Step. The last test writes pictures and sheet descriptions to a temporary directory and loads
 * them back through the world's resources.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageFile.h"
#include "engine/render/Render.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

namespace {

constexpr Color32 kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255},
    kWhite{255, 255, 255, 255};

// The width in world units is set through the pixels per unit: units = 1 gives 4 pixels per unit,
// so the 4-pixel texture is one unit wide; units = 2 gives 2 per unit and a width of two.
std::shared_ptr<Sprite> SolidSprite(const std::string& name, float units = 1) {
  auto t = std::make_shared<Texture2D>(4, 4, name);
  t->Fill(kWhite);
  return Sprite::Create(t, {0, 0, 4, 4}, {0.5f, 0.5f}, 4 / units, name);
}

class RenderTest : public ::testing::Test {
 protected:
  SpriteRenderer* Add(const std::string& name, int layer, int order, Vector3 at = {}) {
    auto* r = world.CreateObject(name)->AddComponent<SpriteRenderer>();
    r->SetSprite(SolidSprite(name));
    r->SetSortingLayerID(layer);
    r->SetSortingOrder(order);
    r->transform()->SetPosition(at);
    return r;
  }
  // Texture names in drawing order, as of the last Step; a renderer that was not drawn leaves no
  // entry.
  std::vector<std::string> Drawn() {
    std::vector<std::string> out;
    for (auto& q : world.Service<Render>().headless()->quads()) out.push_back(q.texture);
    return out;
  }
  World world;
  // Must stay declared after world: members are initialised in declaration order and this
  // initialiser already uses world.
  Camera* camera = world.CreateObject("Camera")->AddComponent<Camera>();
};

}  // namespace

TEST_F(RenderTest, DrawOrderIsLayerThenOrderThenCreation) {
  auto& layers = world.Service<Render>().sortingLayers();
  ASSERT_TRUE(layers.Add("Background", 7));
  ASSERT_TRUE(layers.Add("Player", 20));
  EXPECT_FALSE(layers.Add("Player", 21));  // names and ids are unique
  EXPECT_FALSE(layers.Add("Other", 7));
  // The layer outweighs the order: -5 in Player still draws after 4000 in Default.
  Add("player-low", 20, -5);
  Add("default-high", 0, 4000);
  Add("background", 7, 0);
  Add("player-high-first", 20, 1001);
  Add("player-high-second", 20, 1001);
  Add("unknown-layer", 99, 3);  // an unknown id draws as Default
  // Ends up in the same layer and with the same order as "background", so only its later creation
  // puts it second.
  auto* byName = Add("by-name", 0, 0);
  byName->SetSortingLayerName("Background");
  byName->SetSortingLayerName("Nope");  // refused: stays on Background
  EXPECT_EQ(byName->sortingLayerName(), "Background");
  EXPECT_EQ(byName->sortingLayerID(), 7);
  world.Step(1.f / 60);
  EXPECT_EQ(Drawn(),
            (std::vector<std::string>{"unknown-layer", "default-high", "background", "by-name",
                                      "player-low", "player-high-first", "player-high-second"}));
}

TEST_F(RenderTest, NegativeXScaleMirrorsAndClearedOrDisabledSpritesAreNotDrawn) {
  auto* r = Add("fighter", 0, 0);
  world.Step(1.f / 60);
  // Copied, not referenced, so the value does not depend on what the next Step does to the list;
  // at() throws if nothing was drawn instead of reading past the end.
  auto q = world.Service<Render>().headless()->quads().at(0);
  EXPECT_LT(q.corners[0].x, q.corners[1].x);
  r->transform()->SetLocalScale({-1, 1, 1});
  world.Step(1.f / 60);
  q = world.Service<Render>().headless()->quads().at(0);
  EXPECT_GT(q.corners[0].x, q.corners[1].x);  // the texture's left edge is now on the right
  // One world unit comes out as 720 / 10 = 72 in quad coordinates, and the sprite is one unit
  // wide. Mirroring swaps the two corners, so the left one minus the right one is +72.
  EXPECT_FLOAT_EQ(q.corners[0].x - q.corners[1].x, 720.f / 10);

  r->SetSprite(nullptr);
  world.Step(1.f / 60);
  EXPECT_TRUE(Drawn().empty());
  // A sprite is put back first, so that the empty result below comes from the disabled renderer
  // and not from the null sprite.
  r->SetSprite(SolidSprite("again"));
  r->SetEnabled(false);
  world.Step(1.f / 60);
  EXPECT_TRUE(Drawn().empty());
}

// The bounds that decide what is drawn hold the drawn corners exactly, however the sprite is
// placed, scaled, mirrored or turned, alone or under a parent.
TEST_F(RenderTest, WorldBoundsAreTheBoundsOfTheDrawnCorners) {
  struct Case {
    const char* label;
    Vector3 parentScale, scale, euler;
    Vector2 pivot;
  };
  const Case cases[] = {
      {"plain", {1, 1, 1}, {1, 1, 1}, {}, {0.5f, 0.5f}},
      {"scaled off-centre", {1, 1, 1}, {2, 0.5f, 1}, {}, {0, 1}},
      {"mirrored", {1, 1, 1}, {-1, 1, 1}, {}, {0.25f, 0.5f}},
      {"under a mirrored parent", {-2, 3, 1}, {1, -1, 1}, {}, {0.5f, 0}},
      {"turned", {1, 1, 1}, {1, 2, 1}, {0, 0, 30}, {0.5f, 0.5f}},
      {"turned under a scaled parent", {2, 1, 1}, {1, 1, 1}, {0, 0, 90}, {1, 0}},
  };
  for (const Case& c : cases) {
    auto* parent = world.CreateObject("parent");
    // An offset parent keeps the bounds away from the origin, so bounds that ignored the parent's
    // position would fail.
    parent->transform()->SetPosition({3, -2, 0});
    parent->transform()->SetLocalScale(c.parentScale);
    auto* o = world.CreateObject(c.label);
    o->transform()->SetParent(parent->transform(), false);
    o->transform()->SetLocalPosition({1.5f, 0.25f, 0});
    o->transform()->SetLocalScale(c.scale);
    o->transform()->SetLocalEulerAngles(c.euler);
    auto* r = o->AddComponent<SpriteRenderer>();
    auto t = std::make_shared<Texture2D>(4, 2, "t");
    // 4 x 2 pixels at 2 per unit make a 2 x 1 unit sprite. In the plain case its pivot lands at (3
    // + 1.5, -2 + 0.25) = (4.5, -1.75), so the bounds run from 3.5 to 5.5 and from -2.25 to -1.25.
    r->SetSprite(Sprite::Create(t, {0, 0, 4, 2}, c.pivot, 2));
    // Start values far outside the scene, so the first corner replaces all four.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const Vector3& p : r->WorldCorners()) {
      x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
      y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    const Rect b = r->WorldBounds();
    EXPECT_NEAR(b.x, x0, 1e-5f) << c.label;
    EXPECT_NEAR(b.y, y0, 1e-5f) << c.label;
    EXPECT_NEAR(b.width, x1 - x0, 1e-5f) << c.label;
    EXPECT_NEAR(b.height, y1 - y0, 1e-5f) << c.label;
    // Rejects a sprite collapsed to nothing, whose corners and bounds would otherwise agree at
    // zero width.
    EXPECT_GT(b.width, 0) << c.label;
  }
}

TEST_F(RenderTest, ColourTimesMaterialAndOwnMaterialIsACopy) {
  auto shared = std::make_shared<Material>(Material{"Scenery", {1, 1, 1, 0.5f}, nullptr});
  // Orders 0 and 1 fix the drawing order, which makes quads[0] belong to a and quads[1] to b.
  auto* a = Add("a", 0, 0);
  auto* b = Add("b", 0, 1);
  a->SetSharedMaterial(shared);
  b->SetSharedMaterial(shared);
  a->SetColor({1, 0, 0, 1});
  b->material().color.a = 0.15f;  // fading one piece of scenery leaves the other alone
  world.Step(1.f / 60);
  auto& quads = world.Service<Render>().headless()->quads();
  ASSERT_EQ(quads.size(), 2u);
  // The tint is colour times material, rounded to bytes: alpha 1 x 0.5 x 255 = 127.5 becomes 128,
  // and 0.15 x 255 = 38.25 below becomes 38.
  EXPECT_EQ(quads[0].tint, (Color32{255, 0, 0, 128}));
  EXPECT_EQ(quads[1].tint.a, 38);
  EXPECT_EQ(shared->color.a, 0.5f);
  EXPECT_EQ(a->sharedMaterial(), shared);
}

TEST(TextureTest, PixelsReadWriteAndApplyBumpsTheVersion) {
  Texture2D t(3, 2, "t");
  EXPECT_EQ(t.GetPixels32().size(), 6u);
  t.SetPixel(2, 1, kRed);
  t.SetPixel(3, 0, kRed);  // outside: ignored
  EXPECT_EQ(t.GetPixel(2, 1), kRed);
  // Pixels are stored row by row, so (x, y) sits at y * width + x; here that is 5, the last of the
  // six.
  EXPECT_EQ(t.GetPixels32()[1 * 3 + 2], kRed);
  EXPECT_EQ(t.GetPixel(-1, 0), Color32{});
  EXPECT_FALSE(t.SetPixels32(std::vector<Color32>(5)));
  // Read after the pixel writes, so the difference counts Apply alone.
  uint64_t v = t.version();
  t.Apply();
  EXPECT_EQ(t.version(), v + 1);
}

TEST(SpriteTest, SheetsCutInIndexOrderAndMissingArtIsALabelledPlaceholder) {
  // The process id keeps test runs going on at the same time out of each other's directory.
  auto root = std::filesystem::temp_directory_path() / ("sprites-" + std::to_string(getpid()));
  std::filesystem::create_directories(root / "Character/Hero");
  // A 4x2 picture (top row first): red, green | blue, white in 2x1 cells... as four 2x1 cells.
  std::vector<Color32> topDown = {kRed, kRed, kGreen, kGreen, kBlue, kBlue, kWhite, kWhite};
  ASSERT_TRUE(SavePng(root / "Character/Hero/[Pose].png", topDown, 4, 2));
  std::ofstream(root / "Character/Hero/[Pose].sheet.json")
      << R"({"cellWidth":2,"cellHeight":1,"pixelsPerUnit":2})";
  ASSERT_TRUE(SavePng(root / "Character/Hero/Face.png", topDown, 4, 2));
  std::ofstream(root / "Character/Hero/Face.sheet.json")
      << R"({"sprites":[{"x":2,"y":1,"width":2,"height":1,"name":"chin"},{"x":0,"y":0,"width":1,"height":1}]})";
  std::ofstream(root / "Character/Hero/Broken.png") << "not a picture";

  World world;
  world.Service<Render>();
  world.resources().SetRoot(root);
  auto sheet = world.resources().Load<SpriteSheet>("Character/Hero/[Pose]");
  ASSERT_TRUE(sheet);
  ASSERT_EQ(sheet->sprites.size(), 4u);
  const Color32 expected[] = {kRed, kGreen, kBlue, kWhite};
  for (int i = 0; i < 4; ++i) {
    auto s = sheet->At(i);
    EXPECT_EQ(s->texture()->GetPixel(int(s->rect().x), int(s->rect().y)), expected[i]) << i;
    // A 2 x 1 pixel cell at 2 pixels per unit.
    EXPECT_EQ(s->size(), Vector2(1, 0.5f));
  }
  EXPECT_FALSE(sheet->At(4));
  EXPECT_EQ(world.resources().Load<Sprite>("Character/Hero/[Pose]"), sheet->At(0));

  auto face = world.resources().Load<SpriteSheet>("Character/Hero/Face");
  ASSERT_EQ(face->sprites.size(), 2u);
  // Listed sprites keep the order of the file, not of their place in the picture: the lower right
  // one is first.
  EXPECT_EQ(face->At(0)->name(), "chin");
  // Sheet files count y from the top, textures from the bottom. The entry's y of 1 is the lower
  // row of the picture, which is texture row 0.
  EXPECT_EQ(face->At(0)->texture()->GetPixel(int(face->At(0)->rect().x), 0), kWhite);
  EXPECT_EQ(face->At(1)->texture()->GetPixel(0, int(face->At(1)->rect().y)), kRed);

  // A name with no file, a file that is no picture and a path leading above the root: loading
  // still gives a sprite, never null.
  for (const char* path : {"Character/Hero/Nothing", "Character/Hero/Broken", "../outside"}) {
    SCOPED_TRACE(path);
    auto missing = world.resources().Load<Sprite>(path);
    ASSERT_TRUE(missing);
    EXPECT_TRUE(missing->isPlaceholder());
    // The placeholder depends on the path alone, so building it a second time gives the same
    // pixels.
    auto again = MakePlaceholderSprite(path);
    EXPECT_EQ(missing->texture()->GetPixels32(), again->texture()->GetPixels32());
    Color32 fill = PlaceholderColor(path);
    // Row 60 lies outside the label's rows 24 to 39, so this pixel shows the plain fill.
    EXPECT_EQ(missing->texture()->GetPixel(3, 60), fill);
    // The label: dark text pixels in the middle band.
    int dark = 0;
    for (int x = 0; x < 64; ++x)
      for (int y = 24; y < 40; ++y)
        if (missing->texture()->GetPixel(x, y).r < fill.r / 2) ++dark;
    EXPECT_GT(dark, 10);
  }
  EXPECT_NE(PlaceholderColor("a/Hair"), PlaceholderColor("a/Boots"));
  std::filesystem::remove_all(root);
}
