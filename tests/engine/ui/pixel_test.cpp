// Pixel tests: a small widget scene drawn by the real drawing code into an off-screen
// picture with SDL's software renderer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Render.h"
#include "engine/render/RichText.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextRaster.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Tween.h"
#include "engine/ui/UiService.h"

using namespace engine;

namespace {

constexpr Color32 kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255},
    kWhite{255, 255, 255, 255}, kBlack{0, 0, 0, 255};

bool Near(Color32 a, Color32 b, int tolerance = 4) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
         std::abs(a.b - b.b) <= tolerance;
}

// A 160 × 90 picture; the canvas is 160 × 90 units at scale 1.
class UiPixelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    auto backend = SdlRenderBackend::OpenOffscreen(160, 90);
    ASSERT_TRUE(backend);
    world.Service<Render>().SetBackend(std::move(backend));
    canvas = world.CreateObject("Canvas")->AddComponent<Canvas>();
  }
  Image* Panel(RectTransform* parent, Rect r, Color32 colour) {
    RectTransform* t = CreateUiObject("Panel", parent);
    t->SetAnchors({0, 0}, {0, 0});
    t->SetPivot({0, 0});
    t->SetAnchoredPosition({r.x, r.y});
    t->SetSizeDelta({r.width, r.height});
    auto* img = t->gameObject()->AddComponent<Image>();
    img->color = colour.ToColor();
    return img;
  }
  // The colour at a pixel counted from the lower-left corner (UI coordinates).
  Color32 At(int x, int y) {
    std::vector<Color32> px;
    int w = 0, h = 0;
    EXPECT_TRUE(world.Service<Render>().backend().ReadPixels(px, w, h));
    return px.at(size_t(h - 1 - y) * size_t(w) + size_t(x));
  }
  Text* Label(Rect r, std::string markup, TextAnchor alignment = TextAnchor::UpperLeft) {
    RectTransform* t = CreateUiObject("Label", canvas->rectTransform());
    t->SetAnchors({0, 0}, {0, 0});
    t->SetPivot({0, 0});
    t->SetAnchoredPosition({r.x, r.y});
    t->SetSizeDelta({r.width, r.height});
    auto* text = t->gameObject()->AddComponent<Text>();
    text->SetText(std::move(markup));
    text->fontSize = 16;
    text->alignment = alignment;
    return text;
  }
  // Pixels in a UI rectangle that match a test.
  template <class F>
  int Count(Rect r, F&& test) {
    int n = 0;
    for (int y = int(r.y); y < int(r.yMax()); ++y)
      for (int x = int(r.x); x < int(r.xMax()); ++x) n += test(At(x, y)) ? 1 : 0;
    return n;
  }
  static bool Reddish(Color32 c) { return c.r > 150 && c.g < 80 && c.b < 80; }
  static bool Lit(Color32 c) { return c.r > 100 || c.g > 100 || c.b > 100; }
  World world;
  Canvas* canvas = nullptr;
};

TEST_F(UiPixelTest, PanelsDrawInHierarchyOrderOverTheWorld) {
  RectTransform* root = canvas->rectTransform();
  Panel(root, {0, 0, 160, 90}, kBlack);
  Panel(root, {10, 10, 60, 40}, kRed);
  Image* over = Panel(root, {40, 20, 60, 40}, kGreen);
  world.Step(1.f / 60);
  EXPECT_TRUE(Near(At(15, 15), kRed));
  EXPECT_TRUE(Near(At(50, 30), kGreen)) << "the later sibling draws on top";
  EXPECT_TRUE(Near(At(120, 80), kBlack));
  // Half transparent through a canvas group.
  over->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
  world.Step(1.f / 60);
  Color32 mixed = At(50, 30);
  EXPECT_NEAR(mixed.r, 128, 6);
  EXPECT_NEAR(mixed.g, 128, 6);
  // A mask clips its children to its rectangle.
  Image* frame = Panel(root, {100, 10, 20, 20}, kBlue);
  frame->gameObject()->AddComponent<Mask>();
  Panel(frame->rectTransform(), {-10, 0, 40, 10}, kWhite);
  world.Step(1.f / 60);
  EXPECT_TRUE(Near(At(105, 15), kWhite));
  EXPECT_TRUE(Near(At(95, 15), kBlack)) << "clipped left of the mask";
  EXPECT_TRUE(Near(At(125, 15), kBlack)) << "clipped right of the mask";
}

TEST_F(UiPixelTest, FilledSlicedAndSpriteSwappedImages) {
  RectTransform* root = canvas->rectTransform();
  Panel(root, {0, 0, 160, 90}, kBlack);
  // Horizontal fill from the left, 25 %.
  Image* bar = Panel(root, {0, 70, 80, 10}, kGreen);
  bar->SetType(Image::Type::Filled);
  bar->SetFillMethod(Image::FillMethod::Horizontal);
  bar->SetFillAmount(0.25f);
  // Radial fill from the bottom, clockwise, half: the left half of the box.
  Image* radial = Panel(root, {100, 10, 40, 40}, kRed);
  radial->SetType(Image::Type::Filled);
  radial->SetFillAmount(0.5f);
  // A sliced sprite: a 6 × 6 picture with a white border of 2 around a blue centre.
  auto tex = std::make_shared<Texture2D>(6, 6, "frame");
  tex->Fill(kWhite);
  for (int y = 2; y < 4; ++y)
    for (int x = 2; x < 4; ++x) tex->SetPixel(x, y, kBlue);
  tex->Apply();
  Image* framed = Panel(root, {10, 10, 60, 40}, kWhite);
  framed->SetSprite(Sprite::Create(tex, {0, 0, 6, 6}));
  framed->SetType(Image::Type::Sliced);
  framed->border = {2, 2, 2, 2};
  world.Step(1.f / 60);
  EXPECT_TRUE(Near(At(10, 75), kGreen));
  EXPECT_TRUE(Near(At(30, 75), kBlack));
  EXPECT_TRUE(Near(At(105, 30), kRed));
  EXPECT_TRUE(Near(At(135, 30), kBlack));
  EXPECT_TRUE(Near(At(11, 30), kWhite)) << "the border keeps its width";
  EXPECT_TRUE(Near(At(14, 30), kBlue)) << "the centre stretches";
  EXPECT_TRUE(Near(At(40, 30), kBlue));

  // A tiled sprite repeats at its own size: a red and a green pixel side by side.
  auto pair = std::make_shared<Texture2D>(2, 1, "pair");
  pair->SetPixel(0, 0, kRed);
  pair->SetPixel(1, 0, kGreen);
  Image* tiles = Panel(root, {100, 60, 8, 2}, kWhite);
  tiles->SetSprite(Sprite::Create(pair, {0, 0, 2, 1}));
  tiles->SetType(Image::Type::Tiled);
  world.Step(1.f / 60);
  for (int x = 0; x < 8; ++x) EXPECT_TRUE(Near(At(100 + x, 61), x % 2 ? kGreen : kRed)) << x;

  // A disabled button shows its disabled sprite.
  auto grey = std::make_shared<Texture2D>(2, 2, "grey");
  grey->Fill({100, 100, 100, 255});
  Image* face = Panel(root, {80, 50, 20, 20}, kWhite);
  auto* button = face->gameObject()->AddComponent<Button>();
  button->transition = Selectable::Transition::SpriteSwap;
  button->spriteState.disabledSprite = Sprite::Create(grey, {0, 0, 2, 2});
  button->SetInteractable(false);
  world.Step(1.f / 60);
  EXPECT_TRUE(Near(At(90, 60), {100, 100, 100, 255}));
}

TEST_F(UiPixelTest, RichTextColoursAndEscapedOutsideTextStaysPlain) {
  Text* own = Label({0, 50, 160, 40}, "<color=#FF0000>WWW</color> ok");
  const std::string name = "<color=#FF0000>WWW</color>";
  Text* outside = Label({0, 0, 160, 40}, "<b>" + EscapeRichText(name) + "</b>");
  world.Step(1.f / 60);
  EXPECT_GT(Count({0, 50, 160, 40}, Reddish), 10);
  EXPECT_GT(Count({0, 0, 160, 40}, Lit), 10);
  EXPECT_EQ(Count({0, 0, 160, 40}, Reddish), 0) << "outside text cannot forge a colour";
  EXPECT_EQ(outside->PlainText(), name);
  EXPECT_EQ(own->PlainText(), "WWW ok");
}

TEST_F(UiPixelTest, TextIsPlacedByItsAlignmentAndSizesItsLayout) {
  Label({0, 0, 160, 90}, "ab", TextAnchor::UpperRight);
  Label({0, 0, 160, 90}, "cd", TextAnchor::LowerLeft);
  world.Step(1.f / 60);
  EXPECT_GT(Count({120, 60, 40, 30}, Lit), 5);
  EXPECT_GT(Count({0, 0, 40, 30}, Lit), 5);
  EXPECT_EQ(Count({0, 60, 100, 30}, Lit), 0);
  EXPECT_EQ(Count({60, 0, 100, 30}, Lit), 0);

  // A fitted label takes its text's size; a fixed width wraps it onto more lines.
  Text* fitted = Label({0, 0, 0, 0}, "a longer line of text");
  auto* fit = fitted->gameObject()->AddComponent<ContentSizeFitter>();
  fit->horizontalFit = fit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  LayoutRebuilder::ForceRebuildLayoutImmediate(fitted->rectTransform());
  Vector2 one = fitted->rectTransform()->size();
  EXPECT_GT(one.x, 60);
  EXPECT_GT(one.y, 10);
  fit->horizontalFit = ContentSizeFitter::FitMode::Unconstrained;
  fitted->rectTransform()->SetSizeDelta({50, one.y});
  LayoutRebuilder::ForceRebuildLayoutImmediate(fitted->rectTransform());
  EXPECT_GE(fitted->rectTransform()->size().y, 2 * one.y);
}

}  // namespace

namespace {

// A known word drawn on a 1280 × 720 screen shown in a smaller and a larger window: its glyphs
// match the same word rasterised directly at the window's pixel size, so nothing is lost or
// doubled by scaling.
TEST(TextScalePixelTest, AWordKeepsItsGlyphsAtEveryWindowSize) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  struct Case {
    int width, height;
    float scale;  // output pixels per screen pixel (letterboxed 16:9)
  };
  for (Case c : {Case{800, 600, 0.625f}, Case{1920, 1080, 1.5f}, Case{1280, 720, 1}}) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    World world;
    auto backend = SdlRenderBackend::OpenOffscreen(1280, 720, c.width, c.height);
    ASSERT_TRUE(backend);
    EXPECT_FLOAT_EQ(backend->pixelScale(), c.scale);
    world.Service<Render>().SetBackend(std::move(backend));
    auto* canvas = world.CreateObject("Canvas")->AddComponent<Canvas>();
    RectTransform* t = CreateUiObject("Label", canvas->rectTransform());
    t->SetAnchors({0, 0}, {0, 0});
    t->SetPivot({0, 0});
    t->SetAnchoredPosition({101, 301});
    t->SetSizeDelta({600, 80});
    auto* text = t->gameObject()->AddComponent<Text>();
    text->SetText("Register");
    text->fontSize = 32;
    world.Step(1.f / 60);

    std::vector<Color32> px;
    int w = 0, h = 0;
    ASSERT_TRUE(world.Service<Render>().backend().ReadPixels(px, w, h));
    ASSERT_EQ(w, c.width);
    auto ink = [](Color32 p) { return (int(p.r) + p.g + p.b) / 3; };
    // The drawn word's box in the picture (top-left origin).
    int x0 = w, y0 = h, x1 = -1, y1 = -1;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (ink(px[size_t(y) * size_t(w) + size_t(x)]) > 128) {
          x0 = std::min(x0, x), x1 = std::max(x1, x);
          y0 = std::min(y0, y), y1 = std::max(y1, y);
        }
    ASSERT_GE(x1, x0);

    TextStyle style;
    style.color = {1, 1, 1, 1};
    style.size = int(std::lround(32 * c.scale));
    auto reference = RasterizeRichText(ParseRichText("Register", style), {});
    // The reference's box (its rows are stored bottom row first).
    int rx0 = reference->width(), ry0 = reference->height(), rx1 = -1, ry1 = -1;
    auto refInk = [&](int x, int y) {
      return int(reference->GetPixel(x, reference->height() - 1 - y).a);
    };
    for (int y = 0; y < reference->height(); ++y)
      for (int x = 0; x < reference->width(); ++x)
        if (refInk(x, y) > 128) {
          rx0 = std::min(rx0, x), rx1 = std::max(rx1, x);
          ry0 = std::min(ry0, y), ry1 = std::max(ry1, y);
        }
    EXPECT_NEAR(x1 - x0, rx1 - rx0, 1);
    EXPECT_NEAR(y1 - y0, ry1 - ry0, 1);
    // Glyph by glyph: the picture and the reference agree pixel for pixel.
    double difference = 0;
    int n = 0;
    for (int y = ry0; y <= ry1; ++y)
      for (int x = rx0; x <= rx1; ++x) {
        int px_ = x - rx0 + x0, py_ = y - ry0 + y0;
        if (px_ >= w || py_ >= h) continue;
        difference += std::abs(ink(px[size_t(py_) * size_t(w) + size_t(px_)]) - refInk(x, y));
        ++n;
      }
    EXPECT_LT(difference / std::max(n, 1), 0.5);
  }
}

}  // namespace

#include "WidgetScene.h"
#include "engine/input/Input.h"
#include "engine/render/ImageFile.h"

namespace {

// Every widget in one scene on a 640 × 360 picture (canvas scale 2), driven through the
// input layer as a player would.
class WidgetScenePixelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    auto backend = SdlRenderBackend::OpenOffscreen(640, 360);
    ASSERT_TRUE(backend);
    world.Service<Render>().SetBackend(std::move(backend));
    scene = std::make_unique<engine::testing::WidgetScene>(world);
    world.Step(1.f / 60);
  }
  // Canvas units to picture pixels (lower-left origin).
  Color32 At(float x, float y) {
    std::vector<Color32> px;
    int w = 0, h = 0;
    EXPECT_TRUE(world.Service<Render>().backend().ReadPixels(px, w, h));
    int ix = int(x * 2), iy = int(y * 2);
    return px.at(size_t(h - 1 - iy) * size_t(w) + size_t(ix));
  }
  Vector2 Screen(float x, float y) { return {x * 2, y * 2}; }
  void Tap(Vector2 at) {
    Input& in = world.Service<Input>();
    in.InjectPointer({PointerEvent::Type::Down, at, 0, {}});
    in.InjectPointer({PointerEvent::Type::Up, at, 0, {}});
    world.Step(1.f / 60);
  }
  World world;
  std::unique_ptr<engine::testing::WidgetScene> scene;
};

TEST_F(WidgetScenePixelTest, EveryWidgetDrawsAndAnswersThePointer) {
  using S = engine::testing::WidgetScene;
  // Column rows from the top (y from 180 down): title 152..172, button 122..146,
  // toggle 96..116, slider 78..90, input 50..72.
  EXPECT_TRUE(Near(At(12, 124), Color32::From(S::kButton)));
  EXPECT_TRUE(Near(At(140, 106), Color32::From(S::kBox)));
  EXPECT_TRUE(Near(At(18, 106), Color32::From(S::kBox))) << "the toggle starts off";
  EXPECT_TRUE(Near(At(20, 84), Color32::From(S::kFill)));
  EXPECT_TRUE(Near(At(100, 84), Color32::From(S::kTrack)));
  EXPECT_TRUE(Near(At(172, 166), Color32::From(S::kRowA)));
  EXPECT_TRUE(Near(At(172, 132), Color32::From(S::kRowB)));
  EXPECT_TRUE(Near(At(275, 10), Color32::From(S::kFill))) << "radial fill, lower left";
  EXPECT_TRUE(Near(At(300, 10), Color32::From(S::kBackground))) << "the unfilled quarter";

  Tap(Screen(80, 134));
  EXPECT_EQ(scene->clicks, 1);
  Tap(Screen(80, 106));
  EXPECT_TRUE(scene->toggle->isOn());
  EXPECT_TRUE(Near(At(18, 106), Color32::From(S::kCheck)));

  Input& in = world.Service<Input>();
  in.InjectPointer({PointerEvent::Type::Down, Screen(40, 84), 0, {}});
  world.Step(1.f / 60);
  in.InjectPointer({PointerEvent::Type::Move, Screen(115, 84), 0, {}});
  in.InjectPointer({PointerEvent::Type::Up, Screen(115, 84), 0, {}});
  world.Step(1.f / 60);
  EXPECT_NEAR(scene->slider->value(), 0.75f, 0.01f);
  EXPECT_TRUE(Near(At(100, 84), Color32::From(S::kFill)));

  Tap(Screen(80, 61));
  in.InjectText("zé maria");
  world.Step(1.f / 60);
  EXPECT_EQ(scene->input->text(), "Zé Maria");

  // Drag the rows up by one row: the second row reaches the top of the view.
  in.InjectPointer({PointerEvent::Type::Down, Screen(240, 100), 0, {}});
  world.Step(1.f / 60);
  in.InjectPointer({PointerEvent::Type::Move, Screen(240, 115), 0, {}});
  world.Step(1.f / 60);
  in.InjectPointer({PointerEvent::Type::Move, Screen(240, 130), 0, {}});
  world.Step(1.f / 60);
  in.InjectPointer({PointerEvent::Type::Up, Screen(240, 130), 0, {}});
  scene->scroll->inertia = false;
  world.Step(1.f / 60);
  Color32 top = At(172, 166);
  EXPECT_TRUE(Near(top, Color32::From(S::kRowB)))
      << int(top.r) << "," << int(top.g) << "," << int(top.b) << " at "
      << scene->scroll->content->anchoredPosition().y;
  EXPECT_EQ(scene->clicks, 1);

  std::vector<Color32> px;
  int w = 0, h = 0;
  ASSERT_TRUE(world.Service<Render>().backend().ReadPixels(px, w, h));
  EXPECT_TRUE(SavePng(std::string(GAME_BINARY_DIR) + "/ui-widget-scene.png", px, w, h));
}

// A button under the pointer is drawn lighter than the same button without it.
TEST_F(WidgetScenePixelTest, AButtonUnderThePointerIsDrawnLighter) {
  using S = engine::testing::WidgetScene;
  auto brightness = [](Color32 c) { return int(c.r) + int(c.g) + int(c.b); };
  const Color32 normal = At(12, 124);
  ASSERT_TRUE(Near(normal, Color32::From(S::kButton)));
  Input& in = world.Service<Input>();
  in.InjectPointer({PointerEvent::Type::Move, Screen(80, 134), 0, {}});
  world.Step(1.f / 60);
  const Color32 hovered = At(12, 124);
  EXPECT_GT(brightness(hovered), brightness(normal) + 30)
      << int(hovered.r) << "," << int(hovered.g) << "," << int(hovered.b);
  in.InjectPointer({PointerEvent::Type::Move, Screen(300, 170), 0, {}});
  world.Step(1.f / 60);
  EXPECT_TRUE(Near(At(12, 124), normal));
}

}  // namespace

// The window skips frames that would draw what is already on screen. Whatever moves or
// changes (a tween, a routine's countdown or blink) is still drawn, every time it does.
TEST_F(UiPixelTest, AnIdleScreenIsNotDrawnAgainButEveryChangeIs) {
  auto* sdl = static_cast<SdlRenderBackend*>(&world.Service<Render>().backend());
  sdl->SetSkipUnchangedFrames(true);
  Image* panel = Panel(canvas->rectTransform(), {10, 10, 20, 20}, kRed);
  Image* dot = Panel(canvas->rectTransform(), {140, 70, 8, 8}, kGreen);
  Text* countdown = Label({60, 50, 60, 30}, "3");
  auto frames = [&](int n) {
    const int64_t before = sdl->framesDrawn();
    for (int i = 0; i < n; ++i) world.Step(1.f / 60);
    return sdl->framesDrawn() - before;
  };
  EXPECT_EQ(frames(10), 1);
  EXPECT_TRUE(Near(At(15, 15), kRed)) << "the picture stays as drawn";

  // Twelve frames of a move (each one to a new place), then it rests.
  world.Service<UiService>().tweens().Move(panel->rectTransform(), {70, 10}, 0.2f);
  EXPECT_EQ(frames(12), 12);
  EXPECT_EQ(frames(10), 0);  // then it rests
  EXPECT_TRUE(Near(At(75, 15), kRed));
  EXPECT_FALSE(Near(At(15, 15), kRed));

  // A routine counting down and blinking twice a second: a frame each time, and no more.
  struct Tick {
    static Routine Run(Text* text, Image* blink) {
      static const char* const kLeft[] = {"2", "1"};
      for (const char* left : kLeft) {
        co_await WaitForSeconds{0.5f};
        text->SetText(left);
        blink->SetEnabled(!blink->enabled());
      }
    }
  };
  countdown->StartRoutine(Tick::Run(countdown, dot));
  EXPECT_EQ(frames(65), 2);
  EXPECT_EQ(countdown->text(), "1");

  // A redraw asked for by the window (uncovered, resized) is drawn; a hidden window draws
  // nothing until it shows again.
  sdl->RequestRedraw();
  EXPECT_EQ(frames(3), 1);
  sdl->SetHidden(true);
  panel->color = kBlue.ToColor();
  EXPECT_EQ(frames(3), 0);
  sdl->SetHidden(false);
  EXPECT_EQ(frames(3), 1);
  EXPECT_TRUE(Near(At(75, 15), kBlue));
}
