#pragma once
// What a technique does to a fighter in a match, by its kind (attribute boost, special,
// effect, beast switch), on the owner's copy (networkSync true) or a remote copy. (A first
// form: no kind does anything yet.)

struct BaseTechniqueProperty;
class PlayerComponent;

namespace TechniqueActions {
// True when the technique started.
bool DoTechnique(const BaseTechniqueProperty& technique, PlayerComponent* component,
                 bool networkSync);
void CancelTechnique(const BaseTechniqueProperty& technique, PlayerComponent* component,
                     bool networkSync);
}  // namespace TechniqueActions
