/*
 * Opens SDL_ttf fonts on demand and keeps each in one process-wide cache keyed by clamped size and
 * style.
 */
#include "engine/render/Fonts.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "engine/core/Log.h"
#include "engine/render/TextRaster.h"

namespace engine {

TTF_Font* Fonts::Get(int pixelSize, bool bold, bool italic) {
  struct Cache {
    bool ready = false, failed = false;
    std::map<std::tuple<int, bool, bool>, TTF_Font*> fonts;
    ~Cache() {
      // Fonts must be closed while SDL_ttf is still initialised, so this loop comes before
      // TTF_Quit.
      for (auto& [key, font] : fonts)
        if (font) TTF_CloseFont(font);
      if (ready) TTF_Quit();
    }
  };
  static Cache cache;
  if (cache.failed) return nullptr;
  if (!cache.ready) {
    if (TTF_Init() != 0 || !*FontFile()) {
      log::Warning(log::Cat("no font for text (", TTF_GetError(), "); text is not drawn"));
      cache.failed = true;
      return nullptr;
    }
    cache.ready = true;
  }
  pixelSize = std::clamp(pixelSize, 4, 200);
  auto key = std::make_tuple(pixelSize, bold, italic);
  auto it = cache.fonts.find(key);
  if (it != cache.fonts.end()) return it->second;
  TTF_Font* font = TTF_OpenFont(FontFile(bold, italic), pixelSize);
  if (!font) log::Warning(log::Cat("cannot open font: ", TTF_GetError()));
  // A null result is stored too, so a font that fails to open is logged once and not tried again.
  cache.fonts[key] = font;
  return font;
}

}  // namespace engine
