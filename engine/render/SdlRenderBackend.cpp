/*
 * Records each frame's draws as SDL-level commands and replays them when the frame ends, if they
 * need to be shown. BeginFrame refreshes the letterbox transform and empties the recording;
 * DrawQuad and DrawTriangles upload their textures at once but only append commands, already in
 * output pixels. EndFrame compares the recording with the last frame drawn, replays and presents
 * it when wanted, swaps the two, and then frees textures that have gone unused. The draw calls
 * therefore belong between BeginFrame and EndFrame. Textures are cached by id and refreshed when
 * their version changes.
 */
#include "engine/render/SdlRenderBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/core/Log.h"

namespace engine {

namespace {
// Unused uploaded textures are freed after this many frames.
constexpr int64_t kKeepFrames = 300;

// Positions are compared in output pixels, so the tolerance is a thousandth of a pixel, enough to
// absorb rounding in the transform.
bool Near(float a, float b) {
  return std::fabs(a - b) < 1e-3f;
}
}  // namespace

// What one frame draws, in the terms of SDL's calls (output pixels), and which textures (at
// which version).
struct SdlRenderBackend::Frame {
  // Fields that a kind does not use keep their defaults, so the defaulted comparison is exact for
  // each kind. The texture's id and version are part of it, which is how changed pixels make an
  // otherwise equal frame differ.
  struct Command {
    enum class Kind : uint8_t { Copy, CopyEx, TexturedQuad, Triangles };
    Kind kind = Kind::Copy;
    uint64_t texture = 0, version = 0;  // 0: untextured
    Color32 tint{};                     // Copy, CopyEx: the texture's colour and alpha mod
    int src[4] = {};
    float dst[4] = {};
    int flip = 0;
    // Ranges in the frame's shared vertex and index arrays. The indices count from firstVertex,
    // not from the start of the array.
    uint32_t firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
    bool opaque = false;  // Triangles: drawn without blending
    bool operator==(const Command&) const = default;
  };
  Color32 clear{};
  std::vector<Command> commands;
  // These point into uploaded_, whose elements stay in place when the map grows. They hold only
  // until EndFrame evicts textures, so they are used in the replay of the same frame and left out
  // of SameDraws.
  std::vector<Uploaded*> uploads;  // the texture of each command, or null
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;

  void Clear(Color32 c) {
    clear = c;
    commands.clear();
    uploads.clear();
    vertices.clear();
    indices.clear();
  }
  Command& Add(Command::Kind kind, const Texture2D* texture, Uploaded* upload) {
    Command& c = commands.emplace_back();
    c.kind = kind;
    if (texture) {
      c.texture = texture->id();
      c.version = texture->version();
    }
    uploads.push_back(upload);
    return c;
  }
  // Vertices are compared as raw bytes, which works because SDL_Vertex is floats and colour bytes
  // with no padding. The cheap size test comes first and also keeps memcmp within both arrays.
  bool SameDraws(const Frame& o) const {
    return clear == o.clear && commands == o.commands && indices == o.indices &&
           vertices.size() == o.vertices.size() &&
           (vertices.empty() || std::memcmp(vertices.data(), o.vertices.data(),
                                            vertices.size() * sizeof(SDL_Vertex)) == 0);
  }
};

SdlRenderBackend::SdlRenderBackend()
    : recording_(std::make_unique<Frame>()), drawn_(std::make_unique<Frame>()) {}

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::OpenWindow(const std::string& title, int width,
                                                               int height,
                                                               WindowRenderer renderer) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    log::Error(log::Cat("cannot start the video system: ", SDL_GetError()));
    return nullptr;
  }
  std::unique_ptr<SdlRenderBackend> b(new SdlRenderBackend());
  // Set as soon as the video system is up, so that each early return below lets the destructor
  // shut it down again.
  b->ownsVideo_ = true;
  b->width_ = width;
  b->height_ = height;
  // The window opens at the logical size, or smaller (same shape) where the desktop is.
  int ww = width, wh = height;
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
    // One factor for both sides keeps the shape, and the 1 stops the window from growing. A
    // logical 1600 × 800 on a usable 800 × 600 gives min(1, 0.5, 0.75) = 0.5, a window of 800 ×
    // 400.
    float fit = std::min({1.f, float(usable.w) / float(width), float(usable.h) / float(height)});
    ww = std::max(1, int(float(width) * fit));
    wh = std::max(1, int(float(height) * fit));
  }
  b->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, ww,
                                wh, SDL_WINDOW_RESIZABLE);
  if (!b->window_) {
    log::Error(log::Cat("cannot open a window: ", SDL_GetError()));
    return nullptr;
  }
  // A renderer named in the environment gets one attempt with no flags and no fallback to another
  // kind.
  if (std::getenv("SDL_RENDER_DRIVER")) {
    b->renderer_ = SDL_CreateRenderer(b->window_, -1, 0);  // SDL reads the setting itself
  } else {
    // The software renderer draws into the window's own surface, without a GL context behind
    // it (SDL would otherwise make one for the surface, at the cost of the accelerated one).
    if (renderer == WindowRenderer::Software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    const Uint32 first =
        renderer == WindowRenderer::Software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED;
    const Uint32 second =
        first == SDL_RENDERER_SOFTWARE ? SDL_RENDERER_ACCELERATED : SDL_RENDERER_SOFTWARE;
    b->renderer_ = SDL_CreateRenderer(b->window_, -1, first);
    if (!b->renderer_) b->renderer_ = SDL_CreateRenderer(b->window_, -1, second);
  }
  if (!b->renderer_) {
    log::Error(log::Cat("cannot draw into the window: ", SDL_GetError()));
    return nullptr;
  }
  // Must agree with opaqueDraw_, which starts as false; Replay changes the mode only when that
  // flag differs.
  SDL_SetRenderDrawBlendMode(b->renderer_, SDL_BLENDMODE_BLEND);
  b->UpdateTransform();
  return b;
}

void SdlRenderBackend::SetMinimumWindowSize(int width, int height) {
  if (window_) SDL_SetWindowMinimumSize(window_, width, height);
}

void SdlRenderBackend::SetWindowIcon(const Texture2D& icon) {
  if (!window_) return;
  // The texture keeps its bottom row first; a surface wants the top row first.
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, icon.width(), icon.height(), 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return log::Warning(log::Cat("window icon: ", SDL_GetError()));
  const auto& px = icon.GetPixels32();
  // Rows are copied one at a time to reverse their order, and because the surface's pitch may be
  // wider than the picture.
  for (int row = 0; row < icon.height(); ++row)
    std::memcpy(static_cast<uint8_t*>(surface->pixels) + row * surface->pitch,
                &px[size_t(icon.height() - 1 - row) * size_t(icon.width())],
                size_t(icon.width()) * 4);
  SDL_SetWindowIcon(window_, surface);
  // SDL keeps its own copy of the icon, so the surface can go at once.
  SDL_FreeSurface(surface);
}

void SdlRenderBackend::UpdateTransform() {
  int ow = outputWidth_, oh = outputHeight_;
  if (window_ && (SDL_GetRendererOutputSize(renderer_, &ow, &oh) != 0 || ow <= 0 || oh <= 0))
    ow = width_, oh = height_;
  // The smaller ratio lets the whole logical screen fit. A logical 640 × 360 in an output of 1280
  // × 800 gives min(2, 2.22) = 2, so the picture takes 1280 × 720 and offset_ becomes (0, 40).
  float s = std::min(float(ow) / float(width_), float(oh) / float(height_));
  // A zero logical size would give an infinite or undefined scale, and WindowToScreen divides by
  // it.
  if (!std::isfinite(s) || s <= 0) s = 1;
  pixelScale_ = s;
  // Whole-pixel bars on both sides, as even as they can be.
  offset_ = {std::floor((float(ow) - float(width_) * s) * 0.5f),
             std::floor((float(oh) - float(height_) * s) * 0.5f)};
}

Vector2 SdlRenderBackend::ToOutput(Vector2 p) const {
  return {p.x * pixelScale_ + offset_.x, p.y * pixelScale_ + offset_.y};
}

// The inverse of ToOutput. With scale 2 and offset (0, 40), window pixel (100, 140) is screen
// pixel (50, 50). A point in the bars comes out beyond the logical screen and is not clamped.
Vector2 SdlRenderBackend::WindowToScreen(Vector2 windowPixel) const {
  return {(windowPixel.x - offset_.x) / pixelScale_, (windowPixel.y - offset_.y) / pixelScale_};
}

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::OpenOffscreen(int width, int height,
                                                                  int outputWidth,
                                                                  int outputHeight) {
  std::unique_ptr<SdlRenderBackend> b(new SdlRenderBackend());
  b->width_ = width;
  b->height_ = height;
  b->outputWidth_ = outputWidth > 0 ? outputWidth : width;
  b->outputHeight_ = outputHeight > 0 ? outputHeight : height;
  b->surface_ = SDL_CreateRGBSurfaceWithFormat(0, b->outputWidth_, b->outputHeight_, 32,
                                               SDL_PIXELFORMAT_RGBA32);
  if (!b->surface_) {
    log::Error(log::Cat("cannot make an off-screen picture: ", SDL_GetError()));
    return nullptr;
  }
  b->renderer_ = SDL_CreateSoftwareRenderer(b->surface_);
  if (!b->renderer_) {
    log::Error(log::Cat("cannot draw off screen: ", SDL_GetError()));
    return nullptr;
  }
  SDL_SetRenderDrawBlendMode(b->renderer_, SDL_BLENDMODE_BLEND);
  b->UpdateTransform();
  return b;
}

// Also cleans up a backend whose opening failed halfway, hence the null checks. The order matters:
// textures belong to the renderer, and the renderer draws into the surface or window, so each goes
// before what it depends on.
SdlRenderBackend::~SdlRenderBackend() {
  for (auto& [id, u] : uploaded_) SDL_DestroyTexture(u.texture);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
  if (window_) SDL_DestroyWindow(window_);
  if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

SDL_Texture* SdlRenderBackend::Upload(const Texture2D& t) {
  Uploaded& u = uploaded_[t.id()];
  // Marked even when nothing is uploaded, and even if the frame is later skipped, so a texture on
  // a still screen does not age out.
  u.lastUsed = frame_;
  if (u.texture && u.version == t.version()) return u.texture;
  if (!u.texture) {
    u.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                  t.width(), t.height());
    if (!u.texture) {
      log::Error(log::Cat("cannot upload texture '", t.name(), "': ", SDL_GetError()));
      // The entry made above is removed again, so uploaded_ holds no null textures and the next
      // use tries afresh.
      uploaded_.erase(t.id());
      return nullptr;
    }
    SDL_SetTextureBlendMode(u.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(u.texture, t.filterMode == Texture2D::FilterMode::Point
                                           ? SDL_ScaleModeNearest
                                           : SDL_ScaleModeLinear);
  }
  // Textures keep the bottom row first; SDL wants the top row first.
  const auto& px = t.GetPixels32();
  scratch_.resize(px.size());
  const size_t w = size_t(t.width());
  for (int row = 0; row < t.height(); ++row)
    std::memcpy(&scratch_[size_t(row) * w], &px[size_t(t.height() - 1 - row) * w], w * 4);
  SDL_UpdateTexture(u.texture, nullptr, scratch_.data(), int(w * 4));
  u.version = t.version();
  return u.texture;
}

void SdlRenderBackend::BeginFrame(Color32 c) {
  ++frame_;
  UpdateTransform();  // the window may have been resized
  recording_->Clear(c);
}

void SdlRenderBackend::DrawQuad(const Texture2D& texture, const Rect& s,
                                const std::array<Vector2, 4>& screen, Color32 tint) {
  const std::array<Vector2, 4> q{ToOutput(screen[0]), ToOutput(screen[1]), ToOutput(screen[2]),
                                 ToOutput(screen[3])};
  if (!Upload(texture)) return;
  // Looked up only after Upload succeeded; before that, the lookup could leave an empty entry
  // behind. The pointer is stored with the command for the replay.
  Uploaded* u = &uploaded_[texture.id()];
  const float th = float(texture.height());
  // Corners run top left, top right, bottom right, bottom left of the source picture. A quarter
  // turn fails this test and takes the triangle path, while a mirrored picture passes.
  const bool axisAligned =
      Near(q[0].y, q[1].y) && Near(q[3].y, q[2].y) && Near(q[0].x, q[3].x) && Near(q[1].x, q[2].x);
  using Kind = Frame::Command::Kind;
  if (axisAligned) {
    // The source rectangle counts from the bottom row and SDL from the top. In a texture 64 high,
    // a source at y 0 with height 16 starts at SDL row 64 - 0 - 16 = 48.
    const int src[4] = {int(std::lround(s.x)), int(std::lround(th - s.y - s.height)),
                        int(std::lround(s.width)), int(std::lround(s.height))};
    float dst[4] = {std::fmin(q[0].x, q[1].x), std::fmin(q[0].y, q[3].y),
                    std::fabs(q[1].x - q[0].x), std::fabs(q[3].y - q[0].y)};
    // A hard-pixel picture drawn at its own size is copied texel for output pixel.
    if (texture.filterMode == Texture2D::FilterMode::Point &&
        std::fabs(dst[2] - float(src[2])) < 1 && std::fabs(dst[3] - float(src[3])) < 1) {
      // Position and size both snap to whole pixels, otherwise the copy would drop or double a row
      // of texels. A 20-texel picture that came out 20.4 wide at x 7.6 is drawn 20 wide at x 8.
      dst[0] = std::round(dst[0]);
      dst[1] = std::round(dst[1]);
      dst[2] = float(src[2]);
      dst[3] = float(src[3]);
    }
    // The destination above has only positive sizes, so mirroring is read from the corner order:
    // the left corner lying right of the right one means a horizontal flip.
    int flip =
        (q[0].x > q[1].x ? SDL_FLIP_HORIZONTAL : 0) | (q[0].y > q[3].y ? SDL_FLIP_VERTICAL : 0);
    // The plain copy is much the faster one in the software renderer.
    auto& c = recording_->Add(flip == 0 ? Kind::Copy : Kind::CopyEx, &texture, u);
    c.tint = tint;
    c.flip = flip;
    std::copy(std::begin(src), std::end(src), c.src);
    std::copy(std::begin(dst), std::end(dst), c.dst);
    return;
  }
  // Rotated or sheared: two textured triangles.
  auto& f = *recording_;
  // This reference into the command list stays good only until the next Add; appending vertices
  // and indices does not disturb it.
  auto& c = f.Add(Kind::TexturedQuad, &texture, u);
  const float tw = float(texture.width());
  float u0 = s.x / tw, u1 = (s.x + s.width) / tw;
  float v0 = (th - s.y - s.height) / th, v1 = (th - s.y) / th;
  SDL_Color col{tint.r, tint.g, tint.b, tint.a};
  c.firstVertex = uint32_t(f.vertices.size());
  c.vertexCount = 4;
  f.vertices.push_back({{q[0].x, q[0].y}, col, {u0, v0}});
  f.vertices.push_back({{q[1].x, q[1].y}, col, {u1, v0}});
  f.vertices.push_back({{q[2].x, q[2].y}, col, {u1, v1}});
  f.vertices.push_back({{q[3].x, q[3].y}, col, {u0, v1}});
  c.firstIndex = uint32_t(f.indices.size());
  c.indexCount = 6;
  // The same six numbers serve each quad because Replay passes SDL a pointer to the command's
  // first vertex. They split the quad along the diagonal from corner 0 to corner 2.
  f.indices.insert(f.indices.end(), {0, 1, 2, 0, 2, 3});
}

void SdlRenderBackend::DrawTriangles(const Texture2D* texture,
                                     const std::vector<ScreenVertex>& vertices,
                                     const std::vector<int>& indices) {
  if (vertices.empty() || indices.empty()) return;
  for (int i : indices)
    if (i < 0 || size_t(i) >= vertices.size()) return;  // a bad index list draws nothing
  Uploaded* u = nullptr;
  if (texture) {
    if (!Upload(*texture))
      texture = nullptr;  // drawn in vertex colours, as SDL would
    else
      u = &uploaded_[texture->id()];
  }
  auto& f = *recording_;
  // If the upload failed, texture is null here and the command records id 0, so a later frame in
  // which the upload works compares as different.
  auto& c = f.Add(Frame::Command::Kind::Triangles, texture, u);
  // Opaque untextured triangles need no blending, which the software renderer does slowly.
  c.opaque = !u && std::all_of(vertices.begin(), vertices.end(),
                               [](const ScreenVertex& s) { return s.color.a == 255; });
  c.firstVertex = uint32_t(f.vertices.size());
  c.vertexCount = uint32_t(vertices.size());
  for (auto& s : vertices) {
    const Vector2 p = ToOutput(s.position);
    f.vertices.push_back(
        {{p.x, p.y}, {s.color.r, s.color.g, s.color.b, s.color.a}, {s.uv.x, s.uv.y}});
  }
  c.firstIndex = uint32_t(f.indices.size());
  c.indexCount = uint32_t(indices.size());
  f.indices.insert(f.indices.end(), indices.begin(), indices.end());
}

// Tint is state held by the SDL texture, so the last value set is remembered to save repeated
// calls. A new entry starts at white, which is also SDL's default for a new texture.
void SdlRenderBackend::SetMod(Uploaded& u, Color32 tint) {
  if (u.mod == tint) return;
  SDL_SetTextureColorMod(u.texture, tint.r, tint.g, tint.b);
  SDL_SetTextureAlphaMod(u.texture, tint.a);
  u.mod = tint;
}

void SdlRenderBackend::Replay(const Frame& f) {
  SDL_SetRenderDrawColor(renderer_, f.clear.r, f.clear.g, f.clear.b, 255);
  // SDL clears the whole target whatever the clip rectangle, so the bars get the clear colour even
  // with the last frame's clip still set.
  SDL_RenderClear(renderer_);
  // Nothing drawn past the logical screen shows in the letterbox bars.
  const SDL_Rect screen{int(offset_.x), int(offset_.y),
                        int(std::lround(float(width_) * pixelScale_)),
                        int(std::lround(float(height_) * pixelScale_))};
  SDL_RenderSetClipRect(renderer_, &screen);
  using Kind = Frame::Command::Kind;
  for (size_t i = 0; i < f.commands.size(); ++i) {
    const Frame::Command& c = f.commands[i];
    Uploaded* u = f.uploads[i];
    if (c.kind == Kind::Copy || c.kind == Kind::CopyEx) {
      SetMod(*u, c.tint);
      const SDL_Rect src{c.src[0], c.src[1], c.src[2], c.src[3]};
      const SDL_FRect dst{c.dst[0], c.dst[1], c.dst[2], c.dst[3]};
      if (c.kind == Kind::Copy)
        SDL_RenderCopyF(renderer_, u->texture, &src, &dst);
      else
        SDL_RenderCopyExF(renderer_, u->texture, &src, &dst, 0, nullptr, SDL_RendererFlip(c.flip));
      continue;
    }
    if (u) SetMod(*u, {255, 255, 255, 255});  // the vertices carry the tint
    // The draw blend mode counts only for geometry without a texture; a textured quad uses its
    // texture's own mode and needs no switch. The flag outlives the frame, just as the renderer's
    // mode does.
    if (c.kind == Kind::Triangles && c.opaque != opaqueDraw_) {
      SDL_SetRenderDrawBlendMode(renderer_, c.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
      opaqueDraw_ = c.opaque;
    }
    SDL_RenderGeometry(renderer_, u ? u->texture : nullptr, &f.vertices[c.firstVertex],
                       int(c.vertexCount), &f.indices[c.firstIndex], int(c.indexCount));
  }
}

void SdlRenderBackend::SetHidden(bool hidden) {
  // Coming back into view forces one draw, since an unchanged frame would otherwise be skipped.
  // Repeated calls with the same value do nothing.
  if (hidden_ && !hidden) redraw_ = true;
  hidden_ = hidden;
}

void SdlRenderBackend::EndFrame() {
  // A capture is drawn even while hidden or unchanged, because there must be pixels to read.
  // Without skipping, each frame is drawn and hidden_ has no effect. With it, a hidden frame is
  // dropped, and a visible one is drawn on request or when its draws differ.
  const bool wanted =
      capture_ || !skipUnchanged_ || (!hidden_ && (redraw_ || !recording_->SameDraws(*drawn_)));
  if (wanted) {
    Replay(*recording_);
    if (window_ && capture_) {
      // The back buffer at the window's own size, read before it is presented.
      lastFrame_.clear();
      int w = 0, h = 0;
      if (SDL_GetRendererOutputSize(renderer_, &w, &h) == 0 && w > 0 && h > 0) {
        std::vector<Color32> px(size_t(w) * size_t(h));
        if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, px.data(), w * 4) ==
            0) {
          lastFrame_ = std::move(px);
          lastWidth_ = w;
          lastHeight_ = h;
        }
      }
    }
    capture_ = false;
    SDL_RenderPresent(renderer_);
    ++framesDrawn_;
    // Cleared only after a real draw, so a request made while hidden waits until the window is
    // shown.
    redraw_ = false;
    // Swapped only when drawn, so drawn_ stays what is on screen however many frames are skipped.
    // The old buffers are reused for the next recording, whose contents BeginFrame clears.
    std::swap(recording_, drawn_);
  }
  // Runs for skipped frames too, and after the replay, which still needs the textures. One last
  // used in frame 10 survives frame 310 (a difference of 300) and is freed at the end of frame
  // 311.
  std::erase_if(uploaded_, [this](auto& entry) {
    if (frame_ - entry.second.lastUsed <= kKeepFrames) return false;
    SDL_DestroyTexture(entry.second.texture);
    return true;
  });
}

bool SdlRenderBackend::ReadPixels(std::vector<Color32>& pixels, int& width, int& height) {
  if (surface_) {
    width = outputWidth_;
    height = outputHeight_;
    pixels.resize(size_t(width) * size_t(height));
    SDL_LockSurface(surface_);
    // Row by row because the surface's pitch may exceed the row's width. Both sides hold the top
    // row first.
    for (int row = 0; row < height; ++row)
      std::memcpy(&pixels[size_t(row) * size_t(width)],
                  static_cast<const uint8_t*>(surface_->pixels) + row * surface_->pitch,
                  size_t(width) * 4);
    SDL_UnlockSurface(surface_);
    return true;
  }
  // Empty until a capture has succeeded, and again after one that failed, since EndFrame clears
  // the old picture first. The captured frame is kept, so it can be read more than once.
  if (lastFrame_.empty()) return false;
  pixels = lastFrame_;
  width = lastWidth_;
  height = lastHeight_;
  return true;
}

}  // namespace engine
