/*
 * Resolves arena objects on demand for fighter code. Each accessor fetches the arena's component
 * holder again and reads one reference from it, so no pointer is kept here across an arena change.
 * LocalPlayer and Gravity build on those accessors, and the sound functions take the same
 * null-tolerant route through the static components.
 */
#include "fighter/ArenaLinks.h"

#include <cmath>

#include "core/SoundManager.h"
#include "core/StaticComponents.h"
#include "data/Match.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/World.h"
#include "fighter/movement/InputController.h"
#include "multiplayer/arena/ArenaComponents.h"
#include "multiplayer/arena/ArenaConfig.h"

namespace arenalinks {
namespace {
ArenaComponents* A() {
  return ArenaComponents::Get();
}
}  // namespace

AbilityInGame* Abilities() {
  return A() ? A()->abilityManager.Get() : nullptr;
}
ArenaChat* Chat() {
  return A() ? A()->arenaChat.Get() : nullptr;
}
ArenaConfig* Config() {
  return A() ? A()->arenaConfig.Get() : nullptr;
}
ArenaMainUI* MainUI() {
  return A() ? A()->_mainUI.Get() : nullptr;
}
CameraManager* Camera() {
  return A() ? A()->_cameraManager.Get() : nullptr;
}
ComboUIManager* ComboText() {
  return A() ? A()->_comboUI.Get() : nullptr;
}
EffectManager* Effects() {
  return A() ? A()->effectManager.Get() : nullptr;
}
HUD* Hud() {
  return A() ? A()->hud.Get() : nullptr;
}
IngameUI* InMatchUI() {
  return A() ? A()->_ingameUI.Get() : nullptr;
}
InputController* Input() {
  return A() ? A()->_input.Get() : nullptr;
}
MainDatabase* Database() {
  return A() ? A()->MainDatabase.Get() : nullptr;
}
SpecialPooling* Specials() {
  return A() ? A()->specialPooling.Get() : nullptr;
}
TechniqueIngameManager* TechniqueButtons() {
  return A() ? A()->_techniqueUI.Get() : nullptr;
}
// Goes through the input controller, so without one there is no local fighter even when an arena
// exists.
Player* LocalPlayer() {
  InputController* input = Input();
  return input ? input->Player() : nullptr;
}
float Gravity() {
  ArenaConfig* config = Config();
  return config ? config->GetGravity() : 1.f;
}

// With Min_x = -10, Max_x = 10 and Min_y = 0, x may run from -30 to 30 and y from -40 to 80. The
// ceiling is measured from Min_y too, and z only has to be finite.
bool InArena(engine::Vector3 p) {
  // Beside the map's camera limits, below its floor and above it.
  constexpr float kSide = 20, kBelow = 40, kAbove = 80, kWithoutMap = 1000;
  ArenaConfig* config = Config();
  const ::Map* map = config ? config->map.get() : nullptr;
  if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return false;
  // Limits with no width count as no map, since the test below would otherwise accept only a
  // narrow strip around them.
  if (!map || map->Max_x <= map->Min_x)
    return std::fabs(p.x) <= kWithoutMap && std::fabs(p.y) <= kWithoutMap;
  return p.x >= map->Min_x - kSide && p.x <= map->Max_x + kSide && p.y >= map->Min_y - kBelow &&
         p.y <= map->Min_y + kAbove;
}
}  // namespace arenalinks

namespace {
SoundManager* Sound() {
  StaticComponents* statics = StaticComponents::instance.Get();
  return statics ? statics->soundManager.Get() : nullptr;
}
}  // namespace

void PlayFighterSound(int index) {
  if (SoundManager* sound = Sound()) sound->PlaySound(index);
}

void PlayFighterSound(const std::string& clipPath) {
  if (clipPath.empty()) return;
  SoundManager* sound = Sound();
  // Checked before the load, so no clip is fetched when there is nothing to play it.
  if (!sound) return;
  if (auto clip = engine::World::Current().resources().Load<engine::AudioClip>(clipPath))
    sound->PlaySound(clip);
}
