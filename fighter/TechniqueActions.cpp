/*
 * Refuses each technique by returning false and changes nothing, so cancelling undoes nothing.
 */
#include "fighter/TechniqueActions.h"

namespace TechniqueActions {

bool DoTechnique(const BaseTechniqueProperty&, PlayerComponent*, bool) {
  return false;
}

void CancelTechnique(const BaseTechniqueProperty&, PlayerComponent*, bool) {}

}  // namespace TechniqueActions
