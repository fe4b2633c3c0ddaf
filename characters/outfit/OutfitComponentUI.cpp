/*
 * Fills one reusable preview picture with a fragment's icon, tint, placement and sort key. The
 * pool reads Initialized to find free pictures and Relevance to order them.
 */
#include "characters/outfit/OutfitComponentUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

void OutfitComponentUI::Configure(int id, const OutfitFragment& fragment, engine::Color color,
                                  OutfitType type, OutfitLayer layer, OutfitLayer rendererLayer) {
  Id = id;
  Type = type;
  Layer = layer;
  RendererLayer = rendererLayer;
  if (icon_image) {
    // An empty icon path sets a null sprite, so a reused picture does not keep its previous icon.
    icon_image->SetSprite(
        fragment.icon.empty()
            ? nullptr
            : gameObject()->world().resources().Load<engine::Sprite>(fragment.icon));
    icon_image->color = color;
  }
  // Layer 5 with base index 2 gives 5 + 2000 + 10 = 2015.
  Relevance = fragment.layer + fragment.baseIndex * 1000 + 10;
}

void OutfitComponentUI::OverrideColor(engine::Color color) {
  if (icon_image) icon_image->color = color;
}

void OutfitComponentUI::EnableComponent(bool arg) {
  // The in-use mark and the object's visibility change together, so hiding a picture also frees it
  // for reuse.
  Initialized = arg;
  gameObject()->SetActive(arg);
}

void OutfitComponentUI::ConfigureRect(const CustomRectData& data) {
  if (!rect) return;
  rect->SetAnchoredPosition(data.pos);
  rect->SetSizeDelta(data.sizeDelta);
}

void OutfitComponentUI::SetParent(engine::Transform* target) {
  transform()->SetParent(target, false);
}
