#pragma once
// One picture of the menu preview: an outfit fragment's icon in its colour, placed by the
// fragment's placement record and ordered by its drawing key.

#include <string>

#include "data/Outfit.h"
#include "engine/core/Component.h"

namespace engine {
class Image;
class RectTransform;
class Transform;
}  // namespace engine

class OutfitComponentUI : public engine::Component {
 public:
  engine::Ref<engine::RectTransform> rect;
  int Id = 0;
  engine::Ref<engine::Image> icon_image;
  bool Initialized = false;
  int Relevance = 0;  // fragment layer + baseIndex × 1000 + 10
  OutfitType Type = OutfitType::body;
  OutfitLayer Layer = OutfitLayer::layer1;
  OutfitLayer RendererLayer = OutfitLayer::layer1;

  void Configure(int id, const OutfitFragment& fragment, engine::Color color, OutfitType type,
                 OutfitLayer layer, OutfitLayer rendererLayer);
  void OverrideColor(engine::Color color);
  void EnableComponent(bool arg);
  void ConfigureRect(const CustomRectData& data);
  // Keeps the local placement.
  void SetParent(engine::Transform* target);
};
