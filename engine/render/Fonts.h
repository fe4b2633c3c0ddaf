#pragma once
// The open fonts, by pixel size and style, kept for the life of the process.

#include <SDL_ttf.h>

namespace engine {

class Fonts {
 public:
  // The font at that size and style; null (logged once) when SDL2_ttf or the font file is
  // missing. Sizes are clamped to [4, 200].
  static TTF_Font* Get(int pixelSize, bool bold, bool italic);
};

}  // namespace engine
