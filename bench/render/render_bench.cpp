// The drawing layer's overhead: one 1280×720 frame of 2,000 sprites and 50 trails drawn with
// SDL's software renderer through the layer (sorting, culling, visibility, transforms, trail
// ribbons), against SDL drawing the same rectangles and ribbons directly. Frames per second
// are the items per second of each; their ratio is the layer's cost.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <random>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Render.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"

using namespace engine;

namespace {

constexpr int kSprites = 2000, kTrails = 50, kTrailPoints = 20;
constexpr int kWidth = 1280, kHeight = 720;
constexpr float kPixelsPerUnit = kHeight / 10.f;  // a camera of orthographic size 5

struct Scene {
  std::shared_ptr<Texture2D> texture;
  std::vector<std::shared_ptr<Sprite>> sprites;  // 16 cells of a 128×128 sheet
  std::vector<Vector2> positions;
  std::vector<int> cell;
  std::vector<float> trailY;
};

Scene MakeScene() {
  Scene s;
  s.texture = std::make_shared<Texture2D>(128, 128, "sheet");
  for (int y = 0; y < 128; ++y)
    for (int x = 0; x < 128; ++x)
      s.texture->SetPixel(x, y,
                          {uint8_t(x * 2), uint8_t(y * 2), 128, uint8_t(x % 32 < 2 ? 0 : 255)});
  for (int i = 0; i < 16; ++i)
    s.sprites.push_back(Sprite::Create(s.texture, {float(i % 4 * 32), float(i / 4 * 32), 32, 32},
                                       {0.5f, 0.5f}, 64));  // half a unit
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> x(-8.6f, 8.6f), y(-4.8f, 4.8f);
  for (int i = 0; i < kSprites; ++i) {
    s.positions.push_back({x(rng), y(rng)});
    s.cell.push_back(int(rng() % 16));
  }
  for (int i = 0; i < kTrails; ++i) s.trailY.push_back(-4.5f + 9.f * float(i) / kTrails);
  return s;
}

// The trail's head position at step k: trails sweep right across the screen.
Vector2 TrailAt(float y, int k) {
  return {-8.f + 0.2f * float(k % 80), y + 0.3f * std::sin(0.4f * float(k))};
}

void BM_LayerFrame(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  Scene scene = MakeScene();
  World world;
  world.Service<Render>().SetBackend(SdlRenderBackend::OpenOffscreen(kWidth, kHeight));
  world.CreateObject("Camera")->AddComponent<Camera>()->transform()->SetPosition({0, 0, -10});
  for (int i = 0; i < kSprites; ++i) {
    auto* r = world.CreateObject("Sprite")->AddComponent<SpriteRenderer>();
    r->SetSprite(scene.sprites[size_t(scene.cell[size_t(i)])]);
    r->SetSortingOrder(i % 7);
    r->transform()->SetPosition(scene.positions[size_t(i)]);
  }
  std::vector<TrailRenderer*> trails;
  for (int i = 0; i < kTrails; ++i) {
    auto* t = world.CreateObject("Trail")->AddComponent<TrailRenderer>();
    t->SetTime(kTrailPoints / 60.f);
    t->SetStartWidth(0.3f);
    t->SetSortingOrder(20);
    trails.push_back(t);
  }
  int k = 0;
  for (; k < kTrailPoints + 1; ++k) {  // fill the trails
    for (int i = 0; i < kTrails; ++i)
      trails[size_t(i)]->transform()->SetPosition(TrailAt(scene.trailY[size_t(i)], k));
    world.Step(1.f / 60);
  }
  for (auto _ : state) {
    for (int i = 0; i < kTrails; ++i)
      trails[size_t(i)]->transform()->SetPosition(TrailAt(scene.trailY[size_t(i)], k));
    ++k;
    world.Step(1.f / 60);
  }
  state.SetItemsProcessed(state.iterations());  // frames per second
}
BENCHMARK(BM_LayerFrame)->Unit(benchmark::kMillisecond);

void BM_DirectSdlFrame(benchmark::State& state) {
  Scene scene = MakeScene();
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  SDL_Texture* texture =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 128, 128);
  SDL_UpdateTexture(texture, nullptr, scene.texture->GetPixels32().data(), 128 * 4);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  std::vector<SDL_Rect> src;
  std::vector<SDL_FRect> dst;
  for (int i = 0; i < kSprites; ++i) {
    int c = scene.cell[size_t(i)];
    src.push_back({c % 4 * 32, 128 - 32 - c / 4 * 32, 32, 32});
    Vector2 p = scene.positions[size_t(i)];
    dst.push_back({(p.x + 8.888f) * kPixelsPerUnit - 18, (5 - p.y) * kPixelsPerUnit - 18, 36, 36});
  }
  std::vector<SDL_Vertex> ribbon;
  std::vector<int> indices;
  for (int j = 0; j <= kTrailPoints; ++j) {
    SDL_Color col{255, 255, 255, 255};
    float x = 100.f + 14.4f * float(j), y = 20.f;
    ribbon.push_back({{x, y - 10}, col, {0, 0}});
    ribbon.push_back({{x, y + 10}, col, {0, 1}});
    if (j > 0) {
      int a = (j - 1) * 2;
      indices.insert(indices.end(), {a, a + 1, a + 2, a + 1, a + 3, a + 2});
    }
  }
  for (auto _ : state) {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    for (int i = 0; i < kSprites; ++i)
      SDL_RenderCopyF(renderer, texture, &src[size_t(i)], &dst[size_t(i)]);
    for (int t = 0; t < kTrails; ++t) {
      for (auto& v : ribbon) v.position.y += 13.f;
      SDL_RenderGeometry(renderer, nullptr, ribbon.data(), int(ribbon.size()), indices.data(),
                         int(indices.size()));
    }
    for (auto& v : ribbon) v.position.y -= 13.f * kTrails;
    SDL_RenderPresent(renderer);
  }
  state.SetItemsProcessed(state.iterations());  // frames per second
  SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}
BENCHMARK(BM_DirectSdlFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
