/*
 * Changes a sprite's opacity by writing the shared material's colour, with a new alpha, to the
 * renderer's material.
 */
#include "fighter/look/AlphaObject.h"

#include "engine/render/SpriteRenderer.h"

void AlphaObject::Apply(float alpha) {
  engine::SpriteRenderer* r = sprite.Get();
  if (!r) return;
  engine::Color c = r->sharedMaterial() ? r->sharedMaterial()->color : engine::Color::White();
  c.a = alpha;
  r->material().color = c;
}

void AlphaObject::SetAlpha() {
  Apply(alphaValue);
}

void AlphaObject::ResetaAlpha() {
  Apply(1);
}
