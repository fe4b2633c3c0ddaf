#include "engine/render/SdlRenderBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Log.h"

namespace engine {

namespace {
// Unused uploaded textures are freed after this many frames.
constexpr int64_t kKeepFrames = 300;

bool Near(float a, float b) {
  return std::fabs(a - b) < 1e-3f;
}
}  // namespace

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::OpenWindow(const std::string& title, int width,
                                                               int height) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    log::Error(log::Cat("cannot start the video system: ", SDL_GetError()));
    return nullptr;
  }
  std::unique_ptr<SdlRenderBackend> b(new SdlRenderBackend());
  b->ownsVideo_ = true;
  b->width_ = width;
  b->height_ = height;
  // The window opens at the logical size, or smaller (same shape) where the desktop is.
  int ww = width, wh = height;
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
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
  b->renderer_ = SDL_CreateRenderer(b->window_, -1, SDL_RENDERER_ACCELERATED);
  if (!b->renderer_) b->renderer_ = SDL_CreateRenderer(b->window_, -1, SDL_RENDERER_SOFTWARE);
  if (!b->renderer_) {
    log::Error(log::Cat("cannot draw into the window: ", SDL_GetError()));
    return nullptr;
  }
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
  for (int row = 0; row < icon.height(); ++row)
    std::memcpy(static_cast<uint8_t*>(surface->pixels) + row * surface->pitch,
                &px[size_t(icon.height() - 1 - row) * size_t(icon.width())],
                size_t(icon.width()) * 4);
  SDL_SetWindowIcon(window_, surface);
  SDL_FreeSurface(surface);
}

void SdlRenderBackend::UpdateTransform() {
  int ow = outputWidth_, oh = outputHeight_;
  if (window_ && (SDL_GetRendererOutputSize(renderer_, &ow, &oh) != 0 || ow <= 0 || oh <= 0))
    ow = width_, oh = height_;
  float s = std::min(float(ow) / float(width_), float(oh) / float(height_));
  if (!std::isfinite(s) || s <= 0) s = 1;
  pixelScale_ = s;
  // Whole-pixel bars on both sides, as even as they can be.
  offset_ = {std::floor((float(ow) - float(width_) * s) * 0.5f),
             std::floor((float(oh) - float(height_) * s) * 0.5f)};
}

Vector2 SdlRenderBackend::ToOutput(Vector2 p) const {
  return {p.x * pixelScale_ + offset_.x, p.y * pixelScale_ + offset_.y};
}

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

SdlRenderBackend::~SdlRenderBackend() {
  for (auto& [id, u] : uploaded_) SDL_DestroyTexture(u.texture);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
  if (window_) SDL_DestroyWindow(window_);
  if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

SDL_Texture* SdlRenderBackend::Upload(const Texture2D& t) {
  Uploaded& u = uploaded_[t.id()];
  u.lastUsed = frame_;
  if (u.texture && u.version == t.version()) return u.texture;
  if (!u.texture) {
    u.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                  t.width(), t.height());
    if (!u.texture) {
      log::Error(log::Cat("cannot upload texture '", t.name(), "': ", SDL_GetError()));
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
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
  SDL_RenderClear(renderer_);
}

void SdlRenderBackend::DrawQuad(const Texture2D& texture, const Rect& s,
                                const std::array<Vector2, 4>& screen, Color32 tint) {
  const std::array<Vector2, 4> q{ToOutput(screen[0]), ToOutput(screen[1]), ToOutput(screen[2]),
                                 ToOutput(screen[3])};
  SDL_Texture* tex = Upload(texture);
  if (!tex) return;
  Uploaded& u = uploaded_[texture.id()];
  const float th = float(texture.height());
  const bool axisAligned =
      Near(q[0].y, q[1].y) && Near(q[3].y, q[2].y) && Near(q[0].x, q[3].x) && Near(q[1].x, q[2].x);
  if (axisAligned) {
    if (!(u.mod == tint)) {
      SDL_SetTextureColorMod(tex, tint.r, tint.g, tint.b);
      SDL_SetTextureAlphaMod(tex, tint.a);
      u.mod = tint;
    }
    SDL_Rect src{int(std::lround(s.x)), int(std::lround(th - s.y - s.height)),
                 int(std::lround(s.width)), int(std::lround(s.height))};
    SDL_FRect dst{std::fmin(q[0].x, q[1].x), std::fmin(q[0].y, q[3].y), std::fabs(q[1].x - q[0].x),
                  std::fabs(q[3].y - q[0].y)};
    // A hard-pixel picture drawn at its own size is copied texel for output pixel.
    if (texture.filterMode == Texture2D::FilterMode::Point && std::fabs(dst.w - float(src.w)) < 1 &&
        std::fabs(dst.h - float(src.h)) < 1)
      dst = {std::round(dst.x), std::round(dst.y), float(src.w), float(src.h)};
    int flip =
        (q[0].x > q[1].x ? SDL_FLIP_HORIZONTAL : 0) | (q[0].y > q[3].y ? SDL_FLIP_VERTICAL : 0);
    // The plain copy is much the faster one in the software renderer.
    if (flip == 0)
      SDL_RenderCopyF(renderer_, tex, &src, &dst);
    else
      SDL_RenderCopyExF(renderer_, tex, &src, &dst, 0, nullptr, SDL_RendererFlip(flip));
    return;
  }
  // Rotated or sheared: two textured triangles.
  if (!(u.mod == Color32{255, 255, 255, 255})) {
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
    u.mod = {255, 255, 255, 255};
  }
  const float tw = float(texture.width());
  float u0 = s.x / tw, u1 = (s.x + s.width) / tw;
  float v0 = (th - s.y - s.height) / th, v1 = (th - s.y) / th;
  SDL_Color col{tint.r, tint.g, tint.b, tint.a};
  SDL_Vertex v[4] = {{{q[0].x, q[0].y}, col, {u0, v0}},
                     {{q[1].x, q[1].y}, col, {u1, v0}},
                     {{q[2].x, q[2].y}, col, {u1, v1}},
                     {{q[3].x, q[3].y}, col, {u0, v1}}};
  const int idx[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(renderer_, tex, v, 4, idx, 6);
}

void SdlRenderBackend::DrawTriangles(const Texture2D* texture,
                                     const std::vector<ScreenVertex>& vertices,
                                     const std::vector<int>& indices) {
  if (vertices.empty() || indices.empty()) return;
  SDL_Texture* tex = texture ? Upload(*texture) : nullptr;
  if (tex) {
    Uploaded& u = uploaded_[texture->id()];
    if (!(u.mod == Color32{255, 255, 255, 255})) {
      SDL_SetTextureColorMod(tex, 255, 255, 255);
      SDL_SetTextureAlphaMod(tex, 255);
      u.mod = {255, 255, 255, 255};
    }
  }
  std::vector<SDL_Vertex> v;
  v.reserve(vertices.size());
  for (auto& s : vertices)
    v.push_back({{s.position.x * pixelScale_ + offset_.x, s.position.y * pixelScale_ + offset_.y},
                 {s.color.r, s.color.g, s.color.b, s.color.a},
                 {s.uv.x, s.uv.y}});
  for (int i : indices)
    if (i < 0 || size_t(i) >= v.size()) return;  // a bad index list draws nothing
  // Opaque untextured triangles need no blending, which the software renderer does slowly.
  bool opaque = !tex && std::all_of(vertices.begin(), vertices.end(),
                                    [](const ScreenVertex& s) { return s.color.a == 255; });
  if (opaque != opaqueDraw_) {
    SDL_SetRenderDrawBlendMode(renderer_, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    opaqueDraw_ = opaque;
  }
  SDL_RenderGeometry(renderer_, tex, v.data(), int(v.size()), indices.data(), int(indices.size()));
}

void SdlRenderBackend::EndFrame() {
  if (window_ && capture_) {
    // The back buffer at the window's own size, read before it is presented.
    capture_ = false;
    lastFrame_.clear();
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) == 0 && w > 0 && h > 0) {
      std::vector<Color32> px(size_t(w) * size_t(h));
      if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, px.data(), w * 4) == 0) {
        lastFrame_ = std::move(px);
        lastWidth_ = w;
        lastHeight_ = h;
      }
    }
  }
  SDL_RenderPresent(renderer_);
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
    for (int row = 0; row < height; ++row)
      std::memcpy(&pixels[size_t(row) * size_t(width)],
                  static_cast<const uint8_t*>(surface_->pixels) + row * surface_->pitch,
                  size_t(width) * 4);
    SDL_UnlockSurface(surface_);
    return true;
  }
  if (lastFrame_.empty()) return false;
  pixels = lastFrame_;
  width = lastWidth_;
  height = lastHeight_;
  return true;
}

}  // namespace engine
