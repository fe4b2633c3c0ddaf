// The client's drawing path end to end: a small scene drawn off screen and saved as a PNG.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

#include <SDL.h>

#include "app/Frontend.h"
#include "core/startup/ClientWindow.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageFile.h"
#include "engine/render/Render.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

TEST(FrontendTest, OffscreenFramesBecomeScreenshots) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  World world;
  Frontend frontend(world, Frontend::Kind::Offscreen);
  ASSERT_EQ(frontend.kind(), Frontend::Kind::Offscreen);
  auto* camera = world.CreateObject("Camera")->AddComponent<Camera>();
  camera->SetBackgroundColor({0, 0, 1, 1});
  auto t = std::make_shared<Texture2D>(1, 1, "dot");
  t->Fill({255, 255, 0, 255});
  auto* r = world.CreateObject("Dot")->AddComponent<SpriteRenderer>();
  r->SetSprite(Sprite::Create(t, {0, 0, 1, 1}, {0.5f, 0.5f}, 1));  // one unit at the centre
  world.Step(1.f / 60);

  auto file =
      std::filesystem::temp_directory_path() / ("shot-" + std::to_string(getpid()) + ".png");
  ASSERT_TRUE(frontend.SaveScreenshot(file));
  auto shot = LoadImageFile(file);
  std::filesystem::remove(file);
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->width(), Frontend::kWidth);
  EXPECT_EQ(shot->height(), Frontend::kHeight);
  EXPECT_EQ(shot->GetPixel(640, 360), (Color32{255, 255, 0, 255}));
  EXPECT_EQ(shot->GetPixel(10, 10), (Color32{0, 0, 255, 255}));
}

TEST(FrontendTest, HeadlessHasNoPictureToSave) {
  World world;
  Frontend frontend(world, Frontend::Kind::Headless);
  world.Step(1.f / 60);
  EXPECT_TRUE(frontend.PumpEvents());
  EXPECT_FALSE(frontend.SaveScreenshot("/nonexistent/never.png"));
}

TEST(FrontendTest, TheWindowHasTheGamesTitleIconAndLeastSize) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  World world;
  world.resources().SetRoot(GAME_SOURCE_DIR "/assets");
  const ClientWindow look = ClientWindow::Load(world);
  EXPECT_NE(look.title, "game-client");
  Frontend frontend(world, Frontend::Kind::Window);
  ASSERT_EQ(frontend.kind(), Frontend::Kind::Window);
  EXPECT_TRUE(world.resources().Load<Texture2D>(look.icon)) << look.icon;
  auto* sdl = dynamic_cast<SdlRenderBackend*>(&world.Service<Render>().backend());
  ASSERT_TRUE(sdl && sdl->window());
  EXPECT_EQ(std::string(SDL_GetWindowTitle(sdl->window())), look.title);
  int w = 0, h = 0;
  SDL_GetWindowMinimumSize(sdl->window(), &w, &h);
  EXPECT_EQ(w, look.minimumWidth);
  EXPECT_EQ(h, look.minimumHeight);
  EXPECT_GE(w, 640);

  // A size below the least one, made from outside (as a desktop without a window manager
  // lets happen), is undone.
  SDL_SetWindowMinimumSize(sdl->window(), 1, 1);
  SDL_SetWindowSize(sdl->window(), 400, 300);
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  e.window.windowID = SDL_GetWindowID(sdl->window());
  e.window.data1 = 400;
  e.window.data2 = 300;
  SDL_PushEvent(&e);
  EXPECT_TRUE(frontend.PumpEvents());
  SDL_GetWindowSize(sdl->window(), &w, &h);
  EXPECT_EQ(w, look.minimumWidth);
  EXPECT_EQ(h, look.minimumHeight);
}

// A window whose picture stays the same and that gets no input is idle, so the loop may slow
// down; input, a changed picture or a request on its way ends that, and input ends a wait.
TEST(FrontendTest, AnIdleWindowWaitsForInputOrItsTime) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  World world;
  world.resources().SetRoot(GAME_SOURCE_DIR "/assets");
  Frontend frontend(world, Frontend::Kind::Window);
  ASSERT_EQ(frontend.kind(), Frontend::Kind::Window);
  auto* camera = world.CreateObject("Camera")->AddComponent<Camera>();
  auto frame = [&] {
    frontend.PumpEvents();
    world.Step(1.f / 60);
    return frontend.Idle();
  };
  EXPECT_FALSE(frame());  // the first picture
  frame();
  EXPECT_TRUE(frame());
  camera->SetBackgroundColor({0, 0, 1, 1});
  EXPECT_FALSE(frame());  // a new picture
  EXPECT_TRUE(frame());

  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_a;
  SDL_PushEvent(&e);
  const auto later = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  EXPECT_TRUE(frontend.WaitUntil(later));  // the key, long before the time
  EXPECT_FALSE(frame());
  EXPECT_FALSE(frontend.WaitUntil(std::chrono::steady_clock::now() + std::chrono::milliseconds(5)));
}
