#pragma once
// What a renderer is drawn with: a colour that multiplies the renderer's own colour (its alpha
// fades scenery) and, for trails, an optional texture.

#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Texture2D.h"

namespace engine {

struct Material {
  std::string name;
  Color color = Color::White();
  std::shared_ptr<Texture2D> mainTexture;

  // The material renderers have until they are given another.
  static const std::shared_ptr<Material>& Default() {
    static const std::shared_ptr<Material> m = std::make_shared<Material>(Material{"Default"});
    return m;
  }
};

}  // namespace engine
