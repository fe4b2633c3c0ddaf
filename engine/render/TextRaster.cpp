#include "engine/render/TextRaster.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/Fonts.h"

namespace engine {

const char* FontFile(bool bold, bool italic) {
  static const char* const files[4] = {
      "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
      "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
      "/usr/share/fonts/truetype/dejavu/DejaVuSans-Oblique.ttf",
      "/usr/share/fonts/truetype/dejavu/DejaVuSans-BoldOblique.ttf",
  };
  static const bool present[4] = {
      std::filesystem::exists(files[0]), std::filesystem::exists(files[1]),
      std::filesystem::exists(files[2]), std::filesystem::exists(files[3])};
  int i = (bold ? 1 : 0) + (italic ? 2 : 0);
  if (present[i]) return files[i];
  return present[0] ? files[0] : "";
}

namespace {

// Blends a rendered text surface over the texture, its top-left corner at (left, top) counted
// from the texture's top row.
void BlendSurface(Texture2D& texture, SDL_Surface* s, int left, int top) {
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  if (!rgba) return;
  SDL_LockSurface(rgba);
  for (int row = 0; row < rgba->h; ++row) {
    const auto* src = static_cast<const Color32*>(
        static_cast<const void*>(static_cast<const uint8_t*>(rgba->pixels) + row * rgba->pitch));
    int y = texture.height() - 1 - (top + row);  // texture rows count from the bottom
    for (int col = 0; col < rgba->w; ++col) {
      Color32 c = src[col];
      if (c.a == 0) continue;
      int x = left + col;
      Color32 d = texture.GetPixel(x, y);
      auto mix = [&](uint8_t a, uint8_t b) { return uint8_t((a * c.a + b * (255 - c.a)) / 255); };
      texture.SetPixel(x, y,
                       {mix(c.r, d.r), mix(c.g, d.g), mix(c.b, d.b),
                        uint8_t(std::min(255, c.a + d.a * (255 - c.a) / 255))});
    }
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
}

}  // namespace

void DrawLabel(Texture2D& texture, std::string_view text, Color32 color) {
  if (text.empty()) return;
  std::string s(text);
  for (int size = 16; size >= 8; size -= 2) {
    TTF_Font* font = Fonts::Get(size, false, false);
    if (!font) return;
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, s.c_str(), &w, &h) != 0) return;
    if (w > texture.width() - 4 && size > 8) continue;
    SDL_Surface* surface =
        TTF_RenderUTF8_Blended(font, s.c_str(), {color.r, color.g, color.b, color.a});
    if (!surface) return;
    BlendSurface(texture, surface, (texture.width() - surface->w) / 2,
                 (texture.height() - surface->h) / 2);
    SDL_FreeSurface(surface);
    return;
  }
}

}  // namespace engine
