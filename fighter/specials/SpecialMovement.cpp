/*
 * Gives a special object its direction and speed at the start of a shot, then shifts its transform
 * by one step on each update.
 */
#include "fighter/specials/SpecialMovement.h"

#include "data/Specials.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "fighter/specials/BasePlayerSpecial.h"
#include "fighter/specials/SpecialAttributes.h"

void SpecialMovement::Configure(const SpecialInstantiateData& data,
                                const SpecialProperty& property) {
  // A trail keeps just the y of the given direction: (-1, 0) becomes (1, 0).
  moveDirection = property.type == SpecialType::Trail ? engine::Vector2{1, data.moveDirection.y}
                                                      : data.moveDirection;
  if (SpecialAttributes* attributes = _attributes.Get())
    attributes->Configure(property.attributes.speed);
}

void SpecialMovement::DoUpdate() {
  SpecialAttributes* attributes = _attributes.Get();
  if (!objectTransform || !attributes) return;
  // The direction is not normalised, so its length scales the speed: 0.02 s at speed 10 with (-1,
  // 1) moves the object by (-0.2, 0.2).
  const float step = gameObject()->world().time().deltaTime * attributes->Speed();
  objectTransform->Translate({moveDirection.x * step, moveDirection.y * step, 0});
}
