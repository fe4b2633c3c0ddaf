#pragma once
// The SDL2 backend: draws with an SDL renderer into a window (resizable, letterboxed to a
// fixed logical size) or, for pixel tests and benchmarks, into an off-screen picture with
// SDL's software renderer (no display needed).

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/render/RenderBackend.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class SdlRenderBackend final : public RenderBackend {
 public:
  // A window of logical size width × height; null (and a log line) when no window can be had.
  static std::unique_ptr<SdlRenderBackend> OpenWindow(const std::string& title, int width,
                                                      int height);
  // An off-screen picture of width × height drawn by the software renderer.
  static std::unique_ptr<SdlRenderBackend> OpenOffscreen(int width, int height);
  ~SdlRenderBackend() override;

  int width() const override { return width_; }
  int height() const override { return height_; }
  void BeginFrame(Color32 clear) override;
  void DrawQuad(const Texture2D& texture, const Rect& source, const std::array<Vector2, 4>& corners,
                Color32 tint) override;
  void DrawTriangles(const Texture2D* texture, const std::vector<ScreenVertex>& vertices,
                     const std::vector<int>& indices) override;
  void EndFrame() override;
  // Off screen: the picture. In a window: the frame captured by CaptureNextFrame, at the
  // window's size.
  bool ReadPixels(std::vector<Color32>& pixels, int& width, int& height) override;
  void CaptureNextFrame() { capture_ = true; }

  SDL_Window* window() const { return window_; }
  SDL_Renderer* renderer() const { return renderer_; }
  // The SDL texture holding texture's current pixels (uploaded when they changed).
  SDL_Texture* Upload(const Texture2D& texture);
  // Textures uploaded and still held.
  size_t uploadedCount() const { return uploaded_.size(); }

 private:
  SdlRenderBackend() = default;
  struct Uploaded {
    SDL_Texture* texture = nullptr;
    uint64_t version = 0;
    int64_t lastUsed = 0;
    Color32 mod{255, 255, 255, 255};
  };

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Surface* surface_ = nullptr;  // the off-screen picture
  bool ownsVideo_ = false;
  int width_ = 0, height_ = 0;
  int64_t frame_ = 0;
  std::unordered_map<uint64_t, Uploaded> uploaded_;
  bool opaqueDraw_ = false;  // the draw blend mode is "none" (else "blend")
  bool capture_ = false;
  std::vector<Color32> lastFrame_;
  int lastWidth_ = 0, lastHeight_ = 0;
  std::vector<Color32> scratch_;
};

}  // namespace engine
