// Pixel tests of the gallery: dialogs drawn by the real drawing code into an off-screen
// picture with SDL's software renderer.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/render/ImageFile.h"
#include "engine/render/Render.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/ui/UiService.h"
#include "ui/UiGallery.h"

using namespace engine;

namespace {

class GalleryPixelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    auto backend = SdlRenderBackend::OpenOffscreen(800, 600);
    ASSERT_TRUE(backend);
    world.Service<Render>().SetBackend(std::move(backend));
    world.Service<UiService>().instantAnimations = true;
    RegisterUiGallery(world);
    ASSERT_TRUE(world.scenes().LoadImmediately(kUiGalleryScene));
    gallery = world.FindObjectOfType<UiGallery>();
    ASSERT_NE(gallery, nullptr);
  }
  void Frames(int n = 4) {
    for (int i = 0; i < n; ++i) world.Step(1.f / 60);
  }
  // The colour at a pixel counted from the lower-left corner.
  Color32 At(int x, int y) {
    std::vector<Color32> px;
    int w = 0, h = 0;
    EXPECT_TRUE(world.Service<Render>().backend().ReadPixels(px, w, h));
    return px.at(size_t(h - 1 - y) * size_t(w) + size_t(x));
  }
  int LitIn(int x0, int y0, int x1, int y1) {
    std::vector<Color32> px;
    int w = 0, h = 0;
    EXPECT_TRUE(world.Service<Render>().backend().ReadPixels(px, w, h));
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        Color32 c = px.at(size_t(h - 1 - y) * size_t(w) + size_t(x));
        n += (c.r > 150 && c.g > 150 && c.b > 150) ? 1 : 0;
      }
    return n;
  }
  // Writes the picture when UI_GALLERY_SHOTS names a folder (to look at by eye).
  void Shot(const char* name) {
    const char* dir = std::getenv("UI_GALLERY_SHOTS");
    if (!dir) return;
    std::vector<Color32> px;
    int w = 0, h = 0;
    if (world.Service<Render>().backend().ReadPixels(px, w, h))
      SavePng(std::string(dir) + "/" + name + ".png", px, w, h);
  }
  static bool Near(Color32 c, int r, int g, int b, int tol = 12) {
    return std::abs(c.r - r) <= tol && std::abs(c.g - g) <= tol && std::abs(c.b - b) <= tol;
  }
  static bool ButtonBlue(Color32 c) { return c.b > 150 && c.r < 110 && c.g > 80 && c.g < 150; }
  World world;
  UiGallery* gallery = nullptr;
};

TEST_F(GalleryPixelTest, MessageDialogShowsPanelTextAndButtons) {
  Frames();
  EXPECT_TRUE(Near(At(400, 300), 13, 15, 23)) << "the backdrop before the dialog opens";
  gallery->Show(UiGallery::Demo::Message);
  Frames();
  EXPECT_TRUE(Near(At(240, 300), 31, 36, 51)) << "the dialog's panel";
  EXPECT_GT(LitIn(250, 320, 550, 370), 20) << "the message text";
  EXPECT_TRUE(ButtonBlue(At(470 + 50, 220))) << "confirm on the right";
  EXPECT_TRUE(ButtonBlue(At(330 - 50, 220))) << "back on the left";
  EXPECT_GT(LitIn(430, 205, 510, 235), 5) << "the confirm caption";
  Shot("message");
}

TEST_F(GalleryPixelTest, FlexibleNoticeSizesToItsText) {
  gallery->Show(UiGallery::Demo::Notice);
  Frames(6);
  Shot("notice");
  // The background is 275 window units wide (440 pixels), centred: its left part shows,
  // outside it the backdrop.
  EXPECT_TRUE(Near(At(400 - 210, 300), 31, 36, 51, 16));
  EXPECT_FALSE(Near(At(400 - 230, 300), 31, 36, 51, 4));
}

}  // namespace
