#pragma once
// What UI graphics draw with: the backend and helpers that take rectangles in UI screen
// pixels (origin lower-left, y up), turn them to the backend's (origin top-left, y down),
// and cut them to a clip rectangle (masks) before drawing.

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/RenderBackend.h"

namespace engine {

class UiDrawContext {
 public:
  UiDrawContext(RenderBackend& backend, float screenHeight);

  RenderBackend& backend() { return backend_; }
  // One opaque white pixel, for plain rectangles.
  const Texture2D& white() const { return *white_; }

  // The clip rectangle of the graphic being drawn (none: unclipped).
  void SetClip(std::optional<Rect> clip) { clip_ = clip; }

  // Draws source (texture pixels, origin lower-left) of texture onto an axis-aligned screen
  // rectangle, tinted.
  void DrawRect(const Texture2D& texture, Rect source, Rect screen, Color tint);
  // A textured polygon (convex), uv in [0, 1] with v = 0 at the texture's bottom row.
  struct Vertex {
    Vector2 position;  // UI screen pixels
    Vector2 uv;
  };
  void DrawConvexPolygon(const Texture2D* texture, const std::vector<Vertex>& polygon, Color tint);

 private:
  RenderBackend& backend_;
  float screenHeight_;
  std::optional<Rect> clip_;
  std::shared_ptr<Texture2D> white_;
};

}  // namespace engine
