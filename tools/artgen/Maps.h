#pragma once
// The sample maps' pictures: each map's room-list strip, its arena background, its ground and
// platforms, and the default strip for a room whose map is unknown.

#include <string>
#include <vector>

#include "tools/artgen/Canvas.h"

namespace artgen {

struct MapPicture {
  std::string path;     // resource path, without extension
  float pixelsPerUnit;  // 0: the default
  Canvas canvas;
};

std::vector<MapPicture> MapPictures();

}  // namespace artgen
