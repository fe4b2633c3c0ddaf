/*
 * Draws a sprite, or a plain tinted area when there is none, into the element's screen rectangle.
 * Image::Draw settles the rectangle, tint, clip, texture and source area, then picks a way to fill
 * by type: stretched, sliced by borders, tiled or partly filled. The helpers work with a source
 * rectangle in texture pixels and a target in screen pixels, and pass the pieces to the drawing
 * context.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Sprite.h"

namespace engine {

void Image::AddSettings(SettingsDigest& d) const {
  d.Add(activeSprite().get());
}

// The width is in the sprite's own pixels, before any scale; without a sprite it is -1, which no
// real width can be.
float Image::preferredWidth() const {
  const auto& s = activeSprite();
  return s ? s->rect().width : -1;
}

float Image::preferredHeight() const {
  const auto& s = activeSprite();
  return s ? s->rect().height : -1;
}

namespace {

// The rectangle of the source that matches a part of the screen rectangle.
Rect SubSource(Rect src, Rect screen, Rect part) {
  // Keeps the picture in place while part of it is shown. For a source 64 wide on a screen
  // rectangle 100 wide, sx is 0.64, so a part starting 50 in and 50 wide reads from 32 on, 32
  // wide. An empty screen rectangle gives 0 instead of a division by zero.
  float sx = screen.width > 0 ? src.width / screen.width : 0;
  float sy = screen.height > 0 ? src.height / screen.height : 0;
  return {src.x + (part.x - screen.x) * sx, src.y + (part.y - screen.y) * sy, part.width * sx,
          part.height * sy};
}

void DrawSliced(UiDrawContext& ctx, const Texture2D& tex, Rect src, Rect r, SpriteBorder b,
                Vector2 scale, Color tint) {
  // A border wider than the sprite is cut to it.
  if (b.left + b.right > src.width && b.left + b.right > 0) {
    float k = src.width / (b.left + b.right);
    b.left *= k;
    b.right *= k;
  }
  if (b.bottom + b.top > src.height && b.bottom + b.top > 0) {
    float k = src.height / (b.bottom + b.top);
    b.bottom *= k;
    b.top *= k;
  }
  float bl = b.left * scale.x, br = b.right * scale.x;
  float bb = b.bottom * scale.y, bt = b.top * scale.y;
  // Borders wider than the rectangle shrink together.
  if (bl + br > r.width && bl + br > 0) {
    // Borders of 10 and 30 in a rectangle 20 wide get k = 0.5 and become 5 and 15, which leaves
    // nothing for the middle column.
    float k = r.width / (bl + br);
    bl *= k;
    br *= k;
  }
  if (bb + bt > r.height && bb + bt > 0) {
    float k = r.height / (bb + bt);
    bb *= k;
    bt *= k;
  }
  float xs[4] = {r.xMin(), r.xMin() + bl, r.xMax() - br, r.xMax()};
  float ys[4] = {r.yMin(), r.yMin() + bb, r.yMax() - bt, r.yMax()};
  // The source cuts use b, not the shrunken screen borders, so a border that had to shrink is
  // squeezed and not cropped.
  float us[4] = {src.xMin(), src.xMin() + b.left, src.xMax() - b.right, src.xMax()};
  float vs[4] = {src.yMin(), src.yMin() + b.bottom, src.yMax() - b.top, src.yMax()};
  for (int iy = 0; iy < 3; ++iy)
    for (int ix = 0; ix < 3; ++ix) {
      Rect screen{xs[ix], ys[iy], xs[ix + 1] - xs[ix], ys[iy + 1] - ys[iy]};
      Rect source{us[ix], vs[iy], us[ix + 1] - us[ix], vs[iy + 1] - vs[iy]};
      // Cells without area are left out, so a border of 0 simply drops its row or column.
      if (screen.width > 0 && screen.height > 0 && source.width > 0 && source.height > 0)
        ctx.DrawRect(tex, source, screen, tint);
    }
}

void DrawTiled(UiDrawContext& ctx, const Texture2D& tex, Rect src, Rect r, Vector2 scale,
               Color tint) {
  float tw = src.width * scale.x, th = src.height * scale.y;
  // The size tests come first and keep the division away from zero. Tiles of 8x8 on 800x600 would
  // be 100 * 75 = 7500 draws, above the limit.
  if (tw < 0.5f || th < 0.5f || r.width / tw * (r.height / th) > 4096) {
    ctx.DrawRect(tex, src, r, tint);  // too many tiles: stretch instead
    return;
  }
  // The small margin stops rounding from adding a sliver of a tile at the far edge. Tiles 32 wide
  // across 80 come out as 32, 32 and 16, the last reading half of the source.
  for (float y = r.yMin(); y < r.yMax() - 1e-3f; y += th)
    for (float x = r.xMin(); x < r.xMax() - 1e-3f; x += tw) {
      float w = std::min(tw, r.xMax() - x), h = std::min(th, r.yMax() - y);
      // Tiles start at the lower-left corner; a cut tile keeps its lower-left part.
      Rect source{src.x, src.y, src.width * w / tw, src.height * h / th};
      ctx.DrawRect(tex, source, {x, y, w, h}, tint);
    }
}

void DrawRadial(UiDrawContext& ctx, const Texture2D& tex, Rect src, Rect r, float amount,
                int origin, bool clockwise, Color tint) {
  if (amount <= 0) return;
  if (amount >= 1) {
    ctx.DrawRect(tex, src, r, tint);
    return;
  }
  // In degrees, counter-clockwise from the right: origin 0 starts at the bottom, 1 at the right, 2
  // at the top, 3 at the left.
  static const float starts[4] = {-90, 0, 90, 180};
  float start = starts[std::clamp(origin, 0, 3)];
  float sweep = amount * 360 * (clockwise ? -1.f : 1.f);
  Vector2 c = r.center();
  float hw = r.width / 2, hh = r.height / 2;
  if (hw <= 0 || hh <= 0) return;
  // Angles along the sweep: regular steps plus the corners it passes.
  std::vector<float> angles;
  // One step per 10 degrees or less: an amount of 0.25 sweeps 90 degrees in 9 steps.
  int steps = std::max(1, int(std::ceil(std::fabs(sweep) / 10)));
  for (int i = 0; i <= steps; ++i) angles.push_back(start + sweep * float(i) / float(steps));
  float cornerAngle = std::atan2(hh, hw) * mathf::kRad2Deg;
  // Without the corners a triangle spanning one would cut it off. The sweep can reach from -450 to
  // 540 degrees, so each corner is tried at several full turns.
  for (float base : {cornerAngle, 180 - cornerAngle, 180 + cornerAngle, 360 - cornerAngle})
    for (float k = -720; k <= 720; k += 360) {
      float a = base + k;
      float lo = std::min(start, start + sweep), hi = std::max(start, start + sweep);
      if (a > lo && a < hi) angles.push_back(a);
    }
  // The corners were appended last; sorting in sweep direction makes neighbours in the list
  // neighbours on the outline.
  if (clockwise)
    std::sort(angles.begin(), angles.end(), std::greater<float>());
  else
    std::sort(angles.begin(), angles.end());
  // Polygon vertices take texture coordinates as fractions of the whole texture, hence the
  // division by its size.
  auto uvAt = [&](Vector2 p) {
    float u = (src.x + (p.x - r.x) / r.width * src.width) / float(tex.width());
    float v = (src.y + (p.y - r.y) / r.height * src.height) / float(tex.height());
    return Vector2{u, v};
  };
  auto edge = [&](float deg) {
    float a = deg * mathf::kDeg2Rad;
    float dx = std::cos(a), dy = std::sin(a);
    // The ray from the centre ends at whichever side it meets first. With hw = 50 and hh = 20, 45
    // degrees gives about 28.3 and the point (20, 20) from the centre. A ray parallel to a side
    // gets a huge distance for it, so the other side wins.
    float t = std::min(std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : 1e30f,
                       std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : 1e30f);
    return Vector2{c.x + dx * t, c.y + dy * t};
  };
  for (size_t i = 0; i + 1 < angles.size(); ++i) {
    Vector2 a = edge(angles[i]), b = edge(angles[i + 1]);
    ctx.DrawConvexPolygon(&tex, {{c, uvAt(c)}, {a, uvAt(a)}, {b, uvAt(b)}}, tint);
  }
}

}  // namespace

void Image::Draw(UiDrawContext& ctx) {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  Rect r = rt->screenRect();
  Color tint = EffectiveColor();
  if (r.width <= 0 || r.height <= 0 || tint.a <= 0) return;
  Rect clip;
  // Set after the early returns and reset at the end, so this element's clip does not carry over
  // to what is drawn next.
  ctx.SetClip(ClipRect(clip) ? std::optional<Rect>(clip) : std::nullopt);
  const Sprite* s = activeSprite().get();
  const Texture2D& tex = s && s->texture() ? *s->texture() : ctx.white();
  Rect src = s && s->texture() ? s->rect() : Rect{0, 0, 1, 1};
  Vector2 scale = rt->lossyScale();
  switch (type_) {
    case Type::Simple:
      ctx.DrawRect(tex, src, r, tint);
      break;
    case Type::Sliced:
      if (s)
        DrawSliced(ctx, tex, src, r, border, scale, tint);
      else
        ctx.DrawRect(tex, src, r, tint);
      break;
    case Type::Tiled:
      if (s)
        DrawTiled(ctx, tex, src, r, scale, tint);
      else
        ctx.DrawRect(tex, src, r, tint);
      break;
    case Type::Filled: {
      float f = fillAmount_;
      if (fillMethod_ == FillMethod::Radial360) {
        DrawRadial(ctx, tex, src, r, f, fillOrigin, fillClockwise, tint);
        break;
      }
      // The part is cut from the rectangle, and SubSource cuts the picture to match, so filling
      // reveals it without squeezing. A width of 200 at 0.25 with origin 1 gives the rightmost 50
      // pixels; for a vertical fill, origin 1 means the top.
      Rect part = r;
      if (fillMethod_ == FillMethod::Horizontal) {
        part.width = r.width * f;
        if (fillOrigin == 1) part.x = r.xMax() - part.width;
      } else {
        part.height = r.height * f;
        if (fillOrigin == 1) part.y = r.yMax() - part.height;
      }
      if (part.width > 0 && part.height > 0) ctx.DrawRect(tex, SubSource(src, r, part), part, tint);
      break;
    }
  }
  ctx.SetClip(std::nullopt);
}

}  // namespace engine
