#pragma once
// A picture held in memory as 8-bit RGBA pixels, row by row from the bottom row up (pixel
// (x, y) is at y × width + x, y = 0 at the bottom). Code may read and write the pixels; Apply
// marks them changed so the drawing backend uploads them again before the next draw.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct Color32 {
  uint8_t r = 0, g = 0, b = 0, a = 0;
  constexpr bool operator==(const Color32&) const = default;
  static Color32 From(Color c);
  Color ToColor() const { return Color::FromRGBA8(r, g, b, a); }
};

class Texture2D {
 public:
  // How the texture is sampled when drawn larger or smaller than its pixels: Point keeps
  // pixels hard (for pictures drawn at exactly their size, such as text), Bilinear smooths.
  enum class FilterMode { Point, Bilinear };

  // A texture of the given size, every pixel transparent black. Sizes are clamped to
  // [1, 8192].
  Texture2D(int width, int height, std::string name = {});

  int width() const { return width_; }
  int height() const { return height_; }
  const std::string& name() const { return name_; }
  // Unique for the life of the process (backends key their uploaded copies by it).
  uint64_t id() const { return id_; }
  // Goes up by one on every Apply.
  uint64_t version() const { return version_; }

  const std::vector<Color32>& GetPixels32() const { return pixels_; }
  // Replaces every pixel; a list of the wrong size is refused (false, a log line).
  bool SetPixels32(const std::vector<Color32>& pixels);
  // Out-of-range coordinates read transparent black and write nothing.
  Color32 GetPixel(int x, int y) const;
  void SetPixel(int x, int y, Color32 c);
  void Fill(Color32 c);
  // Marks the pixels changed.
  void Apply() { ++version_; }

  FilterMode filterMode = FilterMode::Bilinear;

 private:
  int width_, height_;
  std::string name_;
  uint64_t id_;
  uint64_t version_ = 1;
  std::vector<Color32> pixels_;
};

}  // namespace engine
