// The drawing layer's overhead: one 1280×720 frame of 2,000 sprites and 50 trails drawn with
// SDL's software renderer through the layer (sorting, culling, visibility, transforms, trail
// ribbons, texture upload checks), against SDL drawing the very same rectangles and ribbons
// directly: every frame of a full swing of the trails is recorded from the layer and replayed
// in turn, with the layer's blending (opaque ribbons unblended). Frames per second are the
// items per second of each; their ratio is the layer's cost. With a display, the window's two
// renderers: what opening one and drawing the first frame costs, and the same frame drawn
// into each.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Render.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TrailRenderer.h"

using namespace engine;

namespace {

constexpr int kSprites = 2000, kTrails = 50, kTrailPoints = 20;
constexpr int kWidth = 1280, kHeight = 720;

// Keeps what each frame drew, to be drawn again directly.
class RecordingBackend final : public RenderBackend {
 public:
  struct Quad {
    Rect source;
    std::array<Vector2, 4> corners;
  };
  struct Strip {
    std::vector<ScreenVertex> vertices;
    std::vector<int> indices;
  };
  struct Frame {
    std::vector<Quad> quads;
    std::vector<Strip> strips;
  };
  int width() const override { return kWidth; }
  int height() const override { return kHeight; }
  void BeginFrame(Color32) override { frames.emplace_back(); }
  void DrawQuad(const Texture2D&, const Rect& source, const std::array<Vector2, 4>& corners,
                Color32) override {
    frames.back().quads.push_back({source, corners});
  }
  void DrawTriangles(const Texture2D*, const std::vector<ScreenVertex>& v,
                     const std::vector<int>& i) override {
    frames.back().strips.push_back({v, i});
  }
  void EndFrame() override {}
  std::vector<Frame> frames;
};

// Frames in one full swing of the trails (the scene moves them by sin(0.03 · frame)).
constexpr int kSwing = 210;

// A scene of sprites cut from one 128×128 sheet at random places, and trails swinging left and
// right at about 0.2 units a frame (ribbons some 290 pixels long).
class Scene {
 public:
  explicit Scene(std::unique_ptr<RenderBackend> backend) {
    texture_ = std::make_shared<Texture2D>(128, 128, "sheet");
    for (int y = 0; y < 128; ++y)
      for (int x = 0; x < 128; ++x)
        texture_->SetPixel(x, y,
                           {uint8_t(x * 2), uint8_t(y * 2), 128, uint8_t(x % 32 < 2 ? 0 : 255)});
    std::vector<std::shared_ptr<Sprite>> cells;
    for (int i = 0; i < 16; ++i)
      cells.push_back(Sprite::Create(texture_, {float(i % 4 * 32), float(i / 4 * 32), 32, 32},
                                     {0.5f, 0.5f}, 64));  // half a unit
    world_.Service<Render>().SetBackend(std::move(backend));
    world_.CreateObject("Camera")->AddComponent<Camera>()->transform()->SetPosition({0, 0, -10});
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> x(-8.6f, 8.6f), y(-4.8f, 4.8f);
    for (int i = 0; i < kSprites; ++i) {
      auto* r = world_.CreateObject("Sprite")->AddComponent<SpriteRenderer>();
      r->SetSprite(cells[rng() % 16]);
      r->SetSortingOrder(i % 7);
      r->transform()->SetPosition({x(rng), y(rng)});
    }
    for (int i = 0; i < kTrails; ++i) {
      auto* t = world_.CreateObject("Trail")->AddComponent<TrailRenderer>();
      t->SetTime(kTrailPoints / 60.f);
      t->SetStartWidth(0.3f);
      t->SetEndWidth(0.1f);
      t->SetSortingOrder(20);
      trails_.push_back(t);
    }
    for (int k = 0; k <= kTrailPoints; ++k) Frame();  // fills the trails
  }
  void Frame() {
    for (size_t i = 0; i < trails_.size(); ++i)
      trails_[i]->transform()->SetPosition(
          {7.f * std::sin(0.03f * float(step_)), -4.5f + 9.f * float(i) / kTrails});
    ++step_;
    world_.Step(1.f / 60);
  }
  const std::shared_ptr<Texture2D>& texture() const { return texture_; }

 private:
  World world_;
  std::shared_ptr<Texture2D> texture_;
  std::vector<TrailRenderer*> trails_;
  int step_ = 0;
};

void BM_LayerFrame(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  Scene scene(SdlRenderBackend::OpenOffscreen(kWidth, kHeight));
  for (auto _ : state) scene.Frame();
  state.SetItemsProcessed(state.iterations());  // frames per second
}
BENCHMARK(BM_LayerFrame)->Unit(benchmark::kMillisecond);

// The layer's own work alone: the same frame with nothing drawn.
void BM_LayerFrameHeadless(benchmark::State& state) {
  Scene scene(std::make_unique<HeadlessRenderBackend>(kWidth, kHeight));
  for (auto _ : state) scene.Frame();
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LayerFrameHeadless)->Unit(benchmark::kMillisecond);

void BM_DirectSdlFrame(benchmark::State& state) {
  auto recorder = std::make_unique<RecordingBackend>();
  RecordingBackend* recorded = recorder.get();
  Scene scene(std::move(recorder));
  recorded->frames.clear();
  for (int i = 0; i < kSwing; ++i) scene.Frame();

  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  SDL_Texture* texture =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 128, 128);
  std::vector<Color32> topDown(128 * 128);
  for (int y = 0; y < 128; ++y)
    for (int x = 0; x < 128; ++x)
      topDown[size_t(y * 128 + x)] = scene.texture()->GetPixel(x, 127 - y);
  SDL_UpdateTexture(texture, nullptr, topDown.data(), 128 * 4);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  // The filtering the layer gives the sheet, so that both take the same path through SDL.
  SDL_SetTextureScaleMode(texture, scene.texture()->filterMode == Texture2D::FilterMode::Point
                                       ? SDL_ScaleModeNearest
                                       : SDL_ScaleModeLinear);
  // Each frame in SDL's terms, made before timing starts.
  struct Strip {
    std::vector<SDL_Vertex> vertices;
    const std::vector<int>* indices;
    bool opaque;  // drawn without blending, as the layer does
  };
  struct Direct {
    std::vector<SDL_Rect> src;
    std::vector<SDL_FRect> dst;
    std::vector<Strip> strips;
  };
  std::vector<Direct> frames;
  for (const RecordingBackend::Frame& f : recorded->frames) {
    Direct d;
    for (auto& q : f.quads) {
      d.src.push_back({int(q.source.x), int(128 - q.source.y - q.source.height),
                       int(q.source.width), int(q.source.height)});
      d.dst.push_back({q.corners[0].x, q.corners[0].y, q.corners[1].x - q.corners[0].x,
                       q.corners[3].y - q.corners[0].y});
    }
    for (auto& s : f.strips) {
      Strip strip{{}, &s.indices, true};
      for (auto& p : s.vertices) {
        strip.vertices.push_back({{p.position.x, p.position.y},
                                  {p.color.r, p.color.g, p.color.b, p.color.a},
                                  {p.uv.x, p.uv.y}});
        strip.opaque = strip.opaque && p.color.a == 255;
      }
      d.strips.push_back(std::move(strip));
    }
    frames.push_back(std::move(d));
  }
  size_t next = 0;
  bool blending = true;
  for (auto _ : state) {
    const Direct& d = frames[next];
    next = (next + 1) % frames.size();
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    for (size_t i = 0; i < d.src.size(); ++i)
      SDL_RenderCopyF(renderer, texture, &d.src[i], &d.dst[i]);
    for (const Strip& s : d.strips) {
      if (s.opaque == blending) {
        blending = !s.opaque;
        SDL_SetRenderDrawBlendMode(renderer, blending ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
      }
      SDL_RenderGeometry(renderer, nullptr, s.vertices.data(), int(s.vertices.size()),
                         s.indices->data(), int(s.indices->size()));
    }
    SDL_RenderPresent(renderer);
  }
  state.SetItemsProcessed(state.iterations());  // frames per second
  state.counters["sprites"] = double(frames[0].src.size());
  state.counters["trails"] = double(frames[0].strips.size());
  SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}
BENCHMARK(BM_DirectSdlFrame)->Unit(benchmark::kMillisecond);

// A display to open windows on, or an error for the state (the benchmarks need one).
bool HaveDisplay(benchmark::State& state) {
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  if ((driver && std::string(driver) != "x11" && std::string(driver) != "wayland") ||
      (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))) {
    state.SkipWithError("needs a display");
    return false;
  }
  return true;
}

using WindowRenderer = SdlRenderBackend::WindowRenderer;

// Argument 0: the accelerated renderer (the window's own), 1: the software one.
void BM_OpenWindowToFirstFrame(benchmark::State& state) {
  if (!HaveDisplay(state)) return;
  const auto which = state.range(0) ? WindowRenderer::Software : WindowRenderer::Accelerated;
  for (auto _ : state) {
    auto window = SdlRenderBackend::OpenWindow("bench", kWidth, kHeight, which);
    if (!window) return state.SkipWithError("no window");
    window->BeginFrame({0, 0, 0, 255});
    window->EndFrame();
  }
}
BENCHMARK(BM_OpenWindowToFirstFrame)->Arg(0)->Arg(1)->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_WindowFrame(benchmark::State& state) {
  if (!HaveDisplay(state)) return;
  const auto which = state.range(0) ? WindowRenderer::Software : WindowRenderer::Accelerated;
  auto window = SdlRenderBackend::OpenWindow("bench", kWidth, kHeight, which);
  if (!window) return state.SkipWithError("no window");
  Scene scene(std::move(window));
  for (auto _ : state) scene.Frame();
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_WindowFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
