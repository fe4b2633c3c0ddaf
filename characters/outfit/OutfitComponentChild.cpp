/*
 * Keeps one fragment renderer's colour, alpha and sorting order. Colours pass through targetColor
 * on their way to the renderer, so a later alpha change can rebuild the tint from it.
 */
#include "characters/outfit/OutfitComponentChild.h"

#include "characters/outfit/OutfitComponent.h"
#include "engine/render/SpriteRenderer.h"

void OutfitComponentChild::Configure(OutfitComponent* component, float nTargetAlpha,
                                     engine::Color color, OutfitLayer nRendererLayer) {
  targetAlpha = nTargetAlpha;
  rootComponent = component;
  // Must follow the two assignments above, since ConfigureColor reads both the root component and
  // the target alpha.
  ConfigureColor(color);
  rendererLayer = nRendererLayer;
}

void OutfitComponentChild::ConfigureColor(engine::Color color) {
  // During the spawn look a colour of alpha 1 with target alpha 0.4 is stored and drawn at 0.4.
  if (rootComponent && rootComponent->OnStart()) color.a = targetAlpha;
  targetColor = color;
  if (spriteRenderer) spriteRenderer->SetColor(color);
}

void OutfitComponentChild::ConfigureRendererOrder(int rendererOrder, int /*networkLayer*/,
                                                  int baseIndex) {
  // Order 12 with base index 2 gives 2012, so the base index decides first while orders stay
  // within 0 to 999.
  if (spriteRenderer) spriteRenderer->SetSortingOrder(rendererOrder + baseIndex * 1000);
}

void OutfitComponentChild::OverrideColor(engine::Color color) {
  targetColor = color;
  if (spriteRenderer) spriteRenderer->SetColor(color);
}

void OutfitComponentChild::SetAlpha(float value) {
  targetAlpha = value;
  engine::Color c = targetColor;
  c.a = value;
  if (spriteRenderer) spriteRenderer->SetColor(c);
}

void OutfitComponentChild::ClearRenderer() {
  if (spriteRenderer) spriteRenderer->SetSprite(nullptr);
}

void OutfitComponentChild::ResetToTemplate() {
  targetColor = engine::Color::White();
  targetAlpha = 0.4f;
  rendererLayer = OutfitLayer::layer1;
  if (spriteRenderer) {
    spriteRenderer->SetColor(engine::Color::White());
    spriteRenderer->SetSortingOrder(0);
    spriteRenderer->SetSprite(nullptr);
  }
}
