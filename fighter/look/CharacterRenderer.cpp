/*
 * Swaps the body's animator controller and tints or hides the technique overlay. An override is
 * not stored, so a later call without a record brings back mainRendererConfig.
 */
#include "fighter/look/CharacterRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/render/Animator.h"
#include "engine/render/AnimatorController.h"
#include "engine/render/SpriteRenderer.h"

void CharacterRenderer::OverrideRenderer(const CharacterRendererConfiguration* rendererConfig) {
  engine::Animator* body = bodyAnimator.Get();
  if (!body) return;
  const std::string& path = (rendererConfig ? *rendererConfig : mainRendererConfig).MainAnimator;
  body->SetController(gameObject()->world().resources().Load<engine::AnimatorController>(path));
}

void CharacterRenderer::ConfigureTechniqueReference(engine::Color color) {
  // Only exact white hides the overlay; a white with alpha below 1 is a different colour if the
  // comparison covers alpha.
  const bool show = !(color == engine::Color::White());
  engine::GameObject* overlay = techniqueSquad.Get();
  // The tint is set before activation, so the overlay does not appear in its previous colour.
  if (show)
    if (engine::SpriteRenderer* r = techniqueRenderer.Get()) r->SetColor(color);
  if (overlay && overlay->activeSelf() != show) overlay->SetActive(show);
}
