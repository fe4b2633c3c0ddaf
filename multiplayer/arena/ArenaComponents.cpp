/*
 * Publishes the arena's locator when it awakes and withdraws it at its end, but only if it is
 * still the published one, so an old arena that is destroyed late does not hide a newer one.
 */
#include "multiplayer/arena/ArenaComponents.h"

#include "engine/core/GameObject.h"

engine::Ref<ArenaComponents> ArenaComponents::instance;

void ArenaComponents::Awake() {
  instance = this;
}

void ArenaComponents::OnDestroy() {
  if (instance.Get() == this) instance.Reset();
}

void ArenaComponents::EnableAuraSound(bool on) {
  if (engine::GameObject* sound = auraSound.Get()) sound->SetActive(on);
}
