/*
 * Stores the pixels behind bounds-checked access. Writing leaves version_ alone, so a caller that
 * changes a texture already drawn must call Apply afterwards.
 */
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

namespace {
// Starts at 1, so no texture gets id 0.
uint64_t nextTextureId = 1;
uint8_t ToByte(float v) {
  // NaN would pass through clamp, so it is caught first; infinities also give 0. A value of 0.5
  // becomes 128.
  if (!std::isfinite(v)) return 0;
  return uint8_t(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
}
}  // namespace

Color32 Color32::From(Color c) {
  return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

// Members are initialized in the order they are declared, so pixels_ is sized from the clamped
// width_ and height_ and must stay declared after them.
Texture2D::Texture2D(int width, int height, std::string name)
    : width_(std::clamp(width, 1, 8192)),
      height_(std::clamp(height, 1, 8192)),
      name_(std::move(name)),
      id_(nextTextureId++),
      pixels_(size_t(width_) * size_t(height_)) {}

bool Texture2D::SetPixels32(const std::vector<Color32>& pixels) {
  if (pixels.size() != pixels_.size()) {
    log::Error(log::Cat("texture '", name_, "': ", pixels.size(), " pixels given for ", width_, "x",
                        height_));
    return false;
  }
  pixels_ = pixels;
  return true;
}

Color32 Texture2D::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
  return pixels_[size_t(y) * size_t(width_) + size_t(x)];
}

void Texture2D::SetPixel(int x, int y, Color32 c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[size_t(y) * size_t(width_) + size_t(x)] = c;
}

void Texture2D::Fill(Color32 c) {
  std::fill(pixels_.begin(), pixels_.end(), c);
}

}  // namespace engine
