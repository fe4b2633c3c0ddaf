/*
 * Moves pictures between files and pixel arrays through SDL surfaces. Loading converts to one
 * pixel format and flips the rows, because textures start at the bottom row; saving takes rows top
 * first and does not flip.
 */
#include "engine/render/ImageFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "engine/core/Log.h"

namespace engine {
namespace {
void InitImageOnce() {
  static bool done = [] {
    IMG_Init(IMG_INIT_PNG);
    return true;
  }();
  (void)done;
}
}  // namespace

std::shared_ptr<Texture2D> LoadImageFile(const std::filesystem::path& file) {
  InitImageOnce();
  SDL_Surface* loaded = IMG_Load(file.string().c_str());
  if (!loaded) {
    log::Warning(log::Cat("cannot read picture '", file.string(), "': ", IMG_GetError()));
    return nullptr;
  }
  // RGBA32 puts the bytes in r, g, b, a order on either endianness, so whole rows can be copied
  // below. The result is a separate surface, which lets the loaded one be freed at once.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) {
    log::Warning(log::Cat("cannot convert picture '", file.string(), "': ", SDL_GetError()));
    return nullptr;
  }
  if (rgba->w > 8192 || rgba->h > 8192) {
    log::Warning(log::Cat("picture '", file.string(), "' is larger than 8192 pixels"));
    SDL_FreeSurface(rgba);
    return nullptr;
  }
  auto texture = std::make_shared<Texture2D>(rgba->w, rgba->h, file.stem().string());
  std::vector<Color32> pixels(size_t(rgba->w) * size_t(rgba->h));
  SDL_LockSurface(rgba);
  for (int row = 0; row < rgba->h; ++row) {
    // The file's top row becomes the texture's last row.
    const auto* src = static_cast<const uint8_t*>(rgba->pixels) + size_t(row) * rgba->pitch;
    // Rows are copied one by one because a surface's pitch may exceed width * 4. In a picture 4
    // rows high, row 0 lands in row 3.
    std::memcpy(&pixels[size_t(rgba->h - 1 - row) * size_t(rgba->w)], src, size_t(rgba->w) * 4);
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  texture->SetPixels32(pixels);
  return texture;
}

bool SavePng(const std::filesystem::path& file, const std::vector<Color32>& pixels, int width,
             int height) {
  InitImageOnce();
  // The surface made below reads width * height pixels straight from the vector, so the sizes must
  // agree exactly.
  if (width <= 0 || height <= 0 || pixels.size() != size_t(width) * size_t(height)) {
    log::Error("screenshot: no pixels to write");
    return false;
  }
  // The surface borrows the vector's memory: freeing it leaves the pixels alone, and they must
  // outlive it.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<Color32*>(pixels.data()), width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!s) {
    log::Error(log::Cat("screenshot: ", SDL_GetError()));
    return false;
  }
  bool ok = IMG_SavePNG(s, file.string().c_str()) == 0;
  if (!ok) log::Error(log::Cat("cannot write '", file.string(), "': ", IMG_GetError()));
  SDL_FreeSurface(s);
  return ok;
}

}  // namespace engine
