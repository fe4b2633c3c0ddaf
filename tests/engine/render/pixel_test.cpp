// Pixel tests: the real drawing code renders into an off-screen picture with SDL's software
// renderer, so no display is needed.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Render.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/render/TrailRenderer.h"

using namespace engine;

namespace {

constexpr Color32 kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255},
    kWhite{255, 255, 255, 255}, kBlack{0, 0, 0, 255}, kBackground{0, 0, 64, 255};

// 160×90 pixels showing x in [-8, 8], y in [-4.5, 4.5]: ten pixels per unit, world (0, 0) at
// pixel (80, 45).
class PixelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    auto backend = SdlRenderBackend::OpenOffscreen(160, 90);
    ASSERT_TRUE(backend);
    world.Service<Render>().SetBackend(std::move(backend));
    camera = world.CreateObject("Camera")->AddComponent<Camera>();
    camera->transform()->SetPosition({0, 0, -10});
    camera->SetOrthographicSize(4.5f);
    camera->SetBackgroundColor(kBackground.ToColor());
  }
  SpriteRenderer* Square(Color32 colour, Vector2 at, float units, int order = 0) {
    auto t = std::make_shared<Texture2D>(4, 4, "square");
    t->Fill(colour);
    auto* r = world.CreateObject("Square")->AddComponent<SpriteRenderer>();
    r->SetSprite(Sprite::Create(t, {0, 0, 4, 4}, {0.5f, 0.5f}, 4 / units));
    r->transform()->SetPosition(at);
    r->SetSortingOrder(order);
    return r;
  }
  // The colour at a pixel (origin top-left) of the last frame.
  Color32 At(int x, int y) {
    std::vector<Color32> px;
    int w = 0, h = 0;
    EXPECT_TRUE(world.Service<Render>().backend().ReadPixels(px, w, h));
    return px.at(size_t(y) * size_t(w) + size_t(x));
  }
  World world;
  Camera* camera = nullptr;
};

bool Near(Color32 a, Color32 b, int tolerance = 3) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
         std::abs(a.b - b.b) <= tolerance && std::abs(a.a - b.a) <= tolerance;
}

}  // namespace

TEST_F(PixelTest, KnownColoursAtKnownPixels) {
  Square(kRed, {-4, 0}, 2);
  Square(kGreen, {5, 0}, 2, 1);  // over the blue one where they overlap
  Square(kBlue, {4, 0}, 2, 0);
  auto* faded = Square(kWhite, {0, 3}, 2);
  faded->material().color.a = 0.5f;
  world.Step(1.f / 60);
  EXPECT_EQ(At(40, 45), kRed);
  EXPECT_EQ(At(31, 36), kRed);
  EXPECT_EQ(At(28, 45), kBackground);
  EXPECT_EQ(At(115, 45), kBlue);
  EXPECT_EQ(At(125, 45), kGreen);
  EXPECT_EQ(At(135, 45), kGreen);
  EXPECT_EQ(At(80, 80), kBackground);
  EXPECT_TRUE(Near(At(80, 15), {128, 128, 160, 255})) << int(At(80, 15).r);
  // Moving the camera moves the picture.
  camera->transform()->SetPosition({-4, 0, -10});
  world.Step(1.f / 60);
  EXPECT_EQ(At(80, 45), kRed);
}

TEST_F(PixelTest, FlippedSpritesAndReuploadedTextures) {
  auto t = std::make_shared<Texture2D>(8, 4, "halves");
  auto paintLeft = [&](Color32 left) {
    for (int x = 0; x < 8; ++x)
      for (int y = 0; y < 4; ++y) t->SetPixel(x, y, x < 4 ? left : kBlack);
  };
  paintLeft(kWhite);
  auto* r = world.CreateObject("Half")->AddComponent<SpriteRenderer>();
  r->SetSprite(Sprite::Create(t, {0, 0, 8, 4}, {0.5f, 0.5f}, 2));  // 4×2 units
  world.Step(1.f / 60);
  EXPECT_EQ(At(70, 45), kWhite);
  EXPECT_EQ(At(90, 45), kBlack);
  r->transform()->SetLocalScale({-1, 1, 1});
  world.Step(1.f / 60);
  EXPECT_EQ(At(70, 45), kBlack);
  EXPECT_EQ(At(90, 45), kWhite);

  // Recolouring on the CPU shows once applied.
  paintLeft(kRed);
  world.Step(1.f / 60);
  EXPECT_EQ(At(90, 45), kWhite);
  t->Apply();
  world.Step(1.f / 60);
  EXPECT_EQ(At(90, 45), kRed);

  // A rotated sprite takes the triangle path and still lands where it should.
  r->transform()->SetLocalScale({1, 1, 1});
  r->transform()->SetLocalEulerAngles({0, 0, 45});
  world.Step(1.f / 60);
  EXPECT_EQ(At(73, 52), kRed);  // the left half now points down and left
  EXPECT_EQ(At(87, 38), kBlack);
  EXPECT_EQ(At(60, 45), kBackground);
}

TEST_F(PixelTest, WorldTextLabelsDrawTheirMarkup) {
  auto* label = world.CreateObject("Plate")->AddComponent<TextLabel>();
  label->SetText("<color=#00ff00>HI</color>");
  label->SetFontSize(20);
  label->SetPixelsPerUnit(10);  // one text pixel per screen pixel here
  label->transform()->SetPosition({-4, -2, 0});
  world.Step(1.f / 60);
  Rect b = label->WorldBounds();
  EXPECT_NEAR(b.center().x, -4, 0.01f);
  int green = 0, elsewhere = 0;
  for (int y = 0; y < 90; ++y)
    for (int x = 0; x < 160; ++x) {
      Color32 c = At(x, y);
      bool isGreen = c.g > 200 && c.r < 60;
      bool inside = x >= 40 - label->texture()->width() / 2 - 1 &&
                    x <= 40 + label->texture()->width() / 2 + 1 && y >= 55 && y <= 80;
      if (isGreen) (inside ? green : elsewhere)++;
    }
  EXPECT_GT(green, 20);
  EXPECT_EQ(elsewhere, 0);
}

TEST_F(PixelTest, TrailsDrawARibbonInTheirMaterialColour) {
  auto* trail = world.CreateObject("Trail")->AddComponent<TrailRenderer>();
  trail->material().color = kGreen.ToColor();
  trail->SetStartWidth(2);
  trail->SetEndWidth(2);
  trail->SetSortingOrder(20);
  Square(kRed, {0, 0}, 1);  // under the trail
  for (float x = -6; x <= 6; x += 1) {
    trail->transform()->SetPosition({x, 0, 0});
    world.Step(1.f / 60);
  }
  EXPECT_EQ(At(30, 45), kGreen);  // x = -3
  EXPECT_EQ(At(80, 45), kGreen);  // over the red square
  EXPECT_EQ(At(130, 45), kGreen);
  EXPECT_EQ(At(80, 60), kBackground);  // 1.5 units above: outside the 2-unit ribbon
  EXPECT_EQ(At(10, 45), kBackground);  // x = -7, where it never went
}

// With skipping on (as in the window), a frame drawing what the last one drew is not drawn;
// new pixels in a texture are a change even though every draw call is the same.
TEST_F(PixelTest, UnchangedFramesAreSkippedAndNewPixelsAreNot) {
  auto* sdl = static_cast<SdlRenderBackend*>(&world.Service<Render>().backend());
  sdl->SetSkipUnchangedFrames(true);
  SpriteRenderer* square = Square(kRed, {0, 0}, 2);
  auto frames = [&](int n) {
    const int64_t before = sdl->framesDrawn();
    for (int i = 0; i < n; ++i) world.Step(1.f / 60);
    return sdl->framesDrawn() - before;
  };
  EXPECT_EQ(frames(3), 1);
  EXPECT_EQ(At(80, 45), kRed);
  const auto& texture = square->sprite()->texture();
  texture->Fill(kGreen);
  EXPECT_EQ(frames(2), 0) << "pixels not applied are not shown, skipped or not";
  texture->Apply();
  EXPECT_EQ(frames(2), 1);
  EXPECT_EQ(At(80, 45), kGreen);
  square->transform()->SetLocalEulerAngles({0, 0, 30});  // the triangle path
  EXPECT_EQ(frames(3), 1);
  EXPECT_EQ(At(80, 45), kGreen);
}

TEST(LetterboxPixelTest, DrawsPastTheScreenStayOutOfTheBars) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  World world;
  // The 160 × 90 screen in a 160 × 120 picture: bars of 15 pixels above and below.
  world.Service<Render>().SetBackend(SdlRenderBackend::OpenOffscreen(160, 90, 160, 120));
  auto* camera = world.CreateObject("Camera")->AddComponent<Camera>();
  camera->transform()->SetPosition({0, 0, -10});
  camera->SetOrthographicSize(4.5f);
  camera->SetBackgroundColor(kBackground.ToColor());
  auto t = std::make_shared<Texture2D>(4, 4, "wide");
  t->Fill(kRed);
  auto* r = world.CreateObject("Wide")->AddComponent<SpriteRenderer>();
  r->SetSprite(Sprite::Create(t, {0, 0, 4, 4}, {0.5f, 0.5f}, 4.f / 40));  // 40 units a side
  world.Step(1.f / 60);
  std::vector<Color32> px;
  int w = 0, h = 0;
  ASSERT_TRUE(world.Service<Render>().backend().ReadPixels(px, w, h));
  ASSERT_EQ(h, 120);
  for (int y : {0, 14, 105, 119}) EXPECT_EQ(px[size_t(y * w + 80)], kBackground) << "row " << y;
  for (int y : {15, 60, 104}) EXPECT_EQ(px[size_t(y * w + 80)], kRed) << "row " << y;
}
