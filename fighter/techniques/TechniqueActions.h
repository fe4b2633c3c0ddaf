#pragma once
// What a technique does to a fighter in a match, by its kind (attribute boost, special,
// effect, beast switch), on the owner's copy (networkSync true) or a remote copy. A technique
// acts on the fighter that carries it: the beast switch only on the owner's own fighter (a
// copy's form follows its owner's form change), and only the owner sends the calls.

struct BaseTechniqueProperty;
class PlayerComponent;

namespace TechniqueActions {
// True when the technique started.
bool DoTechnique(const BaseTechniqueProperty& technique, PlayerComponent* component,
                 bool networkSync);
void CancelTechnique(const BaseTechniqueProperty& technique, PlayerComponent* component,
                     bool networkSync);
}  // namespace TechniqueActions
