// How the set-up builds and changes a fighter's look, and ends its spawn look.

#include "fighter/CharacterAura.h"
#include "fighter/PlayerComponent.h"
#include "fighter/PlayerComponents.h"

void PlayerComponents::Initialize(const std::string& /*look*/, int /*layer*/) {
  if (CharacterAura* aura = _aura.Get()) aura->Initialize();
}

void PlayerComponents::OnTransformation(const std::string& /*look*/) {}

void PlayerComponents::DisableOutfit() {}

void PlayerComponents::OnSpawnComplete() {
  if (PlayerComponent* c = _component.Get()) c->InitializePlayer();
}
