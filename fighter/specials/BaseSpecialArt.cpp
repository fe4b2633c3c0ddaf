/*
 * Dresses a sprite-bodied special from its property: first the animator, then the body's sprite
 * and sorting order. It can run again on the same object, so each call sets the animator's state
 * and the sprite outright instead of relying on what an earlier shot left.
 */
#include "fighter/specials/BaseSpecialArt.h"

#include "data/Specials.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/render/Animator.h"
#include "engine/render/AnimatorController.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

void BasicSpecialArt::Configure(const SpecialProperty& property, int layer,
                                bool useTransformationColor, int essence) {
  engine::Resources& resources = gameObject()->world().resources();
  if (engine::Animator* a = animator.Get()) {
    const std::string& controller = property.optionalConfig.animation;
    a->SetEnabled(!controller.empty());
    if (!controller.empty())
      a->SetController(resources.Load<engine::AnimatorController>(controller));
  }
  engine::SpriteRenderer* body = baseRenderer.Get();
  if (!body) return;
  std::string sprite = property.baseSprite;
  // The sign is tested before the cast, as a negative essence would become a huge index. With
  // three entries in spriteData, essence 2 takes the last one; 3 or -1 logs a warning.
  if (useTransformationColor) {
    // An essence the special has no sprite for keeps the base sprite.
    if (essence >= 0 && size_t(essence) < property.spriteData.size())
      sprite = property.spriteData[size_t(essence)];
    else
      engine::log::Warning(engine::log::Cat("special: no body sprite for essence ", essence));
  }
  // An empty path clears the sprite, so none remains from an earlier shot.
  body->SetSprite(sprite.empty() ? nullptr : resources.Load<engine::Sprite>(sprite));
  body->SetSortingOrder(layer);
}
