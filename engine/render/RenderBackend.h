#pragma once
// What the drawing layer draws through. Coordinates are screen pixels with the origin at the
// top-left corner (y down), as windows count them; a frame is BeginFrame, draws, EndFrame.
// The headless backend draws nothing and records the quads of the last frame; the SDL2
// backend draws into a window or an off-screen picture.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture2D.h"

namespace engine {

struct ScreenVertex {
  Vector2 position;  // screen pixels
  Color32 color;
  Vector2 uv;  // texture coordinates in [0, 1], v = 0 at the texture's top row
};

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  virtual int width() const = 0;
  virtual int height() const = 0;
  // Output pixels per screen pixel: more than 1 when the picture is shown larger than the
  // screen size above (a bigger window), less when smaller. Text is rasterised at this scale
  // so that it stays sharp; everything else is scaled with filtering.
  virtual float pixelScale() const { return 1; }
  virtual void BeginFrame(Color32 clear) = 0;
  // Draws the source rectangle of texture (texture pixels, origin at its lower-left corner)
  // onto the quad whose corners are the source's top-left, top-right, bottom-right and
  // bottom-left, tinted (multiplied) by tint.
  virtual void DrawQuad(const Texture2D& texture, const Rect& source,
                        const std::array<Vector2, 4>& corners, Color32 tint) = 0;
  // Draws indexed triangles, textured when texture is given, else in vertex colours.
  virtual void DrawTriangles(const Texture2D* texture, const std::vector<ScreenVertex>& vertices,
                             const std::vector<int>& indices) = 0;
  virtual void EndFrame() = 0;
  // The pixels of the last finished frame, top row first; false when the backend keeps none.
  virtual bool ReadPixels(std::vector<Color32>& /*pixels*/, int& /*width*/, int& /*height*/) {
    return false;
  }
};

// Draws nothing; keeps what the last frame drew, for tests and headless runs.
class HeadlessRenderBackend final : public RenderBackend {
 public:
  struct Quad {
    std::string texture;  // the texture's name
    Rect source;
    std::array<Vector2, 4> corners;
    Color32 tint;
  };
  explicit HeadlessRenderBackend(int width = 1280, int height = 720)
      : width_(width), height_(height) {}
  int width() const override { return width_; }
  int height() const override { return height_; }
  void BeginFrame(Color32 clear) override {
    quads_.clear();
    triangles_ = 0;
    clear_ = clear;
  }
  void DrawQuad(const Texture2D& texture, const Rect& source, const std::array<Vector2, 4>& corners,
                Color32 tint) override {
    quads_.push_back({texture.name(), source, corners, tint});
  }
  void DrawTriangles(const Texture2D*, const std::vector<ScreenVertex>&,
                     const std::vector<int>& indices) override {
    triangles_ += int(indices.size() / 3);
  }
  void EndFrame() override { ++frames_; }

  const std::vector<Quad>& quads() const { return quads_; }
  int triangles() const { return triangles_; }
  int frames() const { return frames_; }
  Color32 clearColor() const { return clear_; }

 private:
  int width_, height_;
  std::vector<Quad> quads_;
  int triangles_ = 0;
  int frames_ = 0;
  Color32 clear_;
};

}  // namespace engine
