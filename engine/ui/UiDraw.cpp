/*
 * Turns UI rectangles and polygons into backend quads and triangles. Both draw methods first
 * reject input that would show nothing, then cut the shape to the current clip in UI space, where
 * y points up, and flip y only when handing over to the backend. Cutting also moves the texture
 * coordinates, so a partly masked image keeps its scale instead of being squeezed into the visible
 * part.
 */
#include "engine/ui/UiDraw.h"

#include <algorithm>
#include <cmath>

namespace engine {

UiDrawContext::UiDrawContext(RenderBackend& backend, float screenHeight)
    : backend_(backend), screenHeight_(screenHeight) {
  // A function-local static, made by the first context and shared by later ones, so a context
  // built for each draw pass does not create a new texture.
  static std::shared_ptr<Texture2D> white = [] {
    auto t = std::make_shared<Texture2D>(1, 1, "ui-white");
    t->Fill({255, 255, 255, 255});
    return t;
  }();
  white_ = white;
}

namespace {
bool Finite(Rect r) {
  return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) &&
         std::isfinite(r.height);
}
}  // namespace

void UiDrawContext::DrawRect(const Texture2D& texture, Rect source, Rect screen, Color tint) {
  // Broken layout values (not numbers) draw nothing.
  if (!Finite(screen) || !Finite(source)) return;
  // Written as negated comparisons so that a NaN alpha, which Finite does not look at, is rejected
  // too.
  if (!(screen.width > 0) || !(screen.height > 0) || !(tint.a > 0)) return;
  if (clip_) {
    float x0 = std::max(screen.xMin(), clip_->xMin()), x1 = std::min(screen.xMax(), clip_->xMax());
    float y0 = std::max(screen.yMin(), clip_->yMin()), y1 = std::min(screen.yMax(), clip_->yMax());
    if (x1 <= x0 || y1 <= y0) return;
    // Texture pixels per screen pixel. A 64 wide source on a 128 wide rectangle at x = 100 gives
    // 0.5; a clip starting at x = 132 moves the source by 16 and leaves it 48 wide.
    float sx = source.width / screen.width, sy = source.height / screen.height;
    source = {source.x + (x0 - screen.x) * sx, source.y + (y0 - screen.y) * sy, (x1 - x0) * sx,
              (y1 - y0) * sy};
    screen = {x0, y0, x1 - x0, y1 - y0};
  }
  // A plain rectangle samples its one white pixel whole, whatever part it shows.
  if (&texture == white_.get()) source = {0, 0, 1, 1};
  auto flip = [&](float x, float y) { return Vector2{x, screenHeight_ - y}; };
  // Top-left, top-right, bottom-right, bottom-left as seen on screen: the larger UI y becomes the
  // smaller backend y.
  std::array<Vector2, 4> corners{
      flip(screen.xMin(), screen.yMax()), flip(screen.xMax(), screen.yMax()),
      flip(screen.xMax(), screen.yMin()), flip(screen.xMin(), screen.yMin())};
  backend_.DrawQuad(texture, source, corners, Color32::From(tint));
}

void UiDrawContext::DrawConvexPolygon(const Texture2D* texture, const std::vector<Vertex>& polygon,
                                      Color tint) {
  if (polygon.size() < 3 || !(tint.a > 0)) return;
  for (const Vertex& v : polygon)
    if (!std::isfinite(v.position.x) || !std::isfinite(v.position.y)) return;
  std::vector<Vertex> poly = polygon;
  if (clip_) {
    // Cut by each edge of the clip rectangle in turn.
    auto cut = [&](auto inside, auto cross) {
      std::vector<Vertex> out;
      for (size_t i = 0; i < poly.size(); ++i) {
        const Vertex& a = poly[i];
        const Vertex& b = poly[(i + 1) % poly.size()];
        bool ia = inside(a), ib = inside(b);
        if (ia) out.push_back(a);
        // The edge crosses the limit, so its two ends differ on that axis and cross never divides
        // by zero. From x = 0 to x = 10 with a limit at 4, t is 0.4, and position and uv are both
        // taken there.
        if (ia != ib) {
          float t = cross(a, b);
          out.push_back({a.position + (b.position - a.position) * t, a.uv + (b.uv - a.uv) * t});
        }
      }
      poly = std::move(out);
    };
    Rect c = *clip_;
    cut([&](const Vertex& v) { return v.position.x >= c.xMin(); },
        [&](const Vertex& a, const Vertex& b) {
          return (c.xMin() - a.position.x) / (b.position.x - a.position.x);
        });
    cut([&](const Vertex& v) { return v.position.x <= c.xMax(); },
        [&](const Vertex& a, const Vertex& b) {
          return (c.xMax() - a.position.x) / (b.position.x - a.position.x);
        });
    cut([&](const Vertex& v) { return v.position.y >= c.yMin(); },
        [&](const Vertex& a, const Vertex& b) {
          return (c.yMin() - a.position.y) / (b.position.y - a.position.y);
        });
    cut([&](const Vertex& v) { return v.position.y <= c.yMax(); },
        [&](const Vertex& a, const Vertex& b) {
          return (c.yMax() - a.position.y) / (b.position.y - a.position.y);
        });
    // Nothing with an area is left inside the clip.
    if (poly.size() < 3) return;
  }
  Color32 col = Color32::From(tint);
  std::vector<ScreenVertex> verts;
  verts.reserve(poly.size());
  for (const Vertex& v : poly)
    verts.push_back({{v.position.x, screenHeight_ - v.position.y}, col, {v.uv.x, 1 - v.uv.y}});
  std::vector<int> indices;
  // A fan around vertex 0, valid because a convex polygon stays convex when cut; four vertices
  // give 0,1,2 and 0,2,3.
  for (size_t i = 1; i + 1 < poly.size(); ++i) {
    indices.push_back(0);
    indices.push_back(int(i));
    indices.push_back(int(i + 1));
  }
  backend_.DrawTriangles(texture, verts, indices);
}

}  // namespace engine
