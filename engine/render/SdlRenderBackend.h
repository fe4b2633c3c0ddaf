#pragma once
// The SDL2 backend: draws with an SDL renderer into a window (resizable) or, for pixel tests
// and benchmarks, into an off-screen picture with SDL's software renderer (no display needed).
// Callers draw on a fixed logical screen; the backend letterboxes it into the output (the
// window's size, or the picture's), scaled by pixelScale, clips every draw to it (the bars keep
// the clear colour) and copies hard-pixel pictures drawn at their own size (text) texel for
// output pixel.
//
// A frame's draws are recorded and drawn at EndFrame. With skipping on (the window does it), a
// frame that holds exactly the draws of the last one drawn, on textures whose pixels have not
// changed since, is neither drawn nor presented again; nor is any frame while the window is
// hidden. The picture on screen is then the one that drawing would have made.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/RenderBackend.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class SdlRenderBackend final : public RenderBackend {
 public:
  // How a window is drawn: by the accelerated renderer SDL picks (OpenGL on a desktop: slower
  // to open, a busy frame in half the time even where it runs on the processor), or by SDL's
  // software renderer straight into the window's surface (open at once, the same pixels as the
  // off-screen pictures). The setting SDL_RENDER_DRIVER picks one by its SDL name instead.
  enum class WindowRenderer { Accelerated, Software };
  // A window of logical size width × height, opened at that size or, on a smaller desktop, at
  // the largest size of the same shape that fits; null (and a log line) when no window can be
  // had. Without the renderer asked for, it falls back to the other.
  static std::unique_ptr<SdlRenderBackend> OpenWindow(
      const std::string& title, int width, int height,
      WindowRenderer renderer = WindowRenderer::Accelerated);
  // An off-screen picture of width × height drawn by the software renderer; with an output
  // size, the picture has that size and the logical width × height is letterboxed into it,
  // as in a window of that size.
  static std::unique_ptr<SdlRenderBackend> OpenOffscreen(int width, int height, int outputWidth = 0,
                                                         int outputHeight = 0);
  ~SdlRenderBackend() override;

  int width() const override { return width_; }
  int height() const override { return height_; }
  float pixelScale() const override { return pixelScale_; }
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

  void SetSkipUnchangedFrames(bool skip) { skipUnchanged_ = skip; }
  // While hidden (minimised, or the window hidden) nothing is drawn.
  void SetHidden(bool hidden);
  // The next frame is drawn whatever it holds (the window was uncovered or resized).
  void RequestRedraw() { redraw_ = true; }
  // Frames actually drawn (and presented) so far.
  int64_t framesDrawn() const { return framesDrawn_; }
  // The window's smallest size and its icon; nothing off screen.
  void SetMinimumWindowSize(int width, int height);
  void SetWindowIcon(const Texture2D& icon);
  // A window pixel (top-left origin) as a logical screen pixel, for pointer events.
  Vector2 WindowToScreen(Vector2 windowPixel) const;

  SDL_Window* window() const { return window_; }
  SDL_Renderer* renderer() const { return renderer_; }
  // The SDL texture holding texture's current pixels (uploaded when they changed).
  SDL_Texture* Upload(const Texture2D& texture);
  // Textures uploaded and still held.
  size_t uploadedCount() const { return uploaded_.size(); }

 private:
  SdlRenderBackend();
  struct Frame;
  // The letterbox of the logical screen in the output, from the output's current size.
  void UpdateTransform();
  Vector2 ToOutput(Vector2 screenPixel) const;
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
  int outputWidth_ = 0, outputHeight_ = 0;  // the off-screen picture's size
  float pixelScale_ = 1;
  Vector2 offset_{};  // the letterbox bars, in output pixels
  int64_t frame_ = 0;
  std::unordered_map<uint64_t, Uploaded> uploaded_;
  bool opaqueDraw_ = false;  // the draw blend mode is "none" (else "blend")
  bool capture_ = false;
  std::vector<Color32> lastFrame_;
  int lastWidth_ = 0, lastHeight_ = 0;
  std::vector<Color32> scratch_;
  std::unique_ptr<Frame> recording_, drawn_;  // this frame's draws; the last frame drawn
  bool skipUnchanged_ = false;
  bool hidden_ = false;
  bool redraw_ = true;
  int64_t framesDrawn_ = 0;

  void SetMod(Uploaded& u, Color32 tint);
  void Replay(const Frame& frame);
};

}  // namespace engine
