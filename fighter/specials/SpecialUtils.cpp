/*
 * Finds a special's start effect in two lookups, the config by id and the element by index, then
 * places it around the body, mirrored by facing.
 */
#include "fighter/specials/SpecialUtils.h"

#include "data/Specials.h"
#include "engine/core/Log.h"
#include "fighter/ArenaLinks.h"
#include "fighter/MainDatabase.h"

namespace lg = engine::log;

namespace KPB {

SpecialUtils::StartEffect SpecialUtils::FindStartEffect(const PlayerSpecialEffectParams& params,
                                                        engine::Vector2 body, float facing) {
  StartEffect found;
  MainDatabase* database = arenalinks::Database();
  found.config = database ? database->GetSpecialEffect(params.effectId) : nullptr;
  found.element = found.config ? found.config->GetEffect(params.effectIndex) : nullptr;
  // An element without a property counts as missing too. config may still be set here, so callers
  // must test element.
  if (!found.element || !found.element->property) {
    lg::Warning(lg::Cat("special: no start effect '", params.effectId, "' ", params.effectIndex));
    found.element = nullptr;
    return found;
  }
  // With body (10, 2), facing -1, atPosition (1, 0.5) and offset (2, 0) this gives (7, 2.5): only
  // x is mirrored.
  found.position =
      body + engine::Vector2{found.element->atPosition.x * facing, found.element->atPosition.y} +
      engine::Vector2{params.offset.x * facing, params.offset.y};
  return found;
}

}  // namespace KPB
