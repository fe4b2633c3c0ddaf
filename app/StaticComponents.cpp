/*
 * Keeps one service locator alive across scenes and has its managers load their saved state in two
 * stages. Instance() makes it from a template when none exists; Awake settles which copy stays and
 * loads the first group, and Start loads the rest, which partly depends on the character chosen
 * from that first group.
 */
#include "core/StaticComponents.h"
#include "engine/core/GameObject.h"

#include "economy/EventManager.h"
#include "economy/items/ItemManager.h"
#include "economy/money/CurrencyManager.h"
#include "economy/money/Dinheiro.h"
#include "economy/money/Vip.h"
#include "economy/techniques/TechniqueStatic.h"
#include "economy/upgrades/Upgrades.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "social/Experience.h"
#include "social/MissionManager.h"

namespace lg = engine::log;

engine::Ref<StaticComponents> StaticComponents::instance;

StaticComponents* StaticComponents::Instance() {
  if (instance.IsGoneOrDestroying()) {
    engine::GameObject* object = engine::World::Current().templates().Instantiate(
        "Static Components", engine::Vector3{}, engine::Quaternion{});
    if (!object) {
      lg::Error("the template 'Static Components' cannot be made");
      return nullptr;
    }
    object->name = "Static Components";
    instance = object->GetComponent<StaticComponents>();
  }
  return instance.Get();
}

void StaticComponents::Awake() {
  // A second copy leaves before owner_ is set and before anything is loaded, so its Start returns
  // at once and the first copy's state stays in use.
  if (!instance.IsGoneOrDestroying() && instance.Get() != this) {
    lg::Warning("a second service locator was made; it is destroyed");
    gameObject()->world().Destroy(gameObject());
    return;
  }
  instance = this;
  owner_ = true;
  gameObject()->world().DontDestroyOnLoad(gameObject());
  if (vip) vip->LoadVipStatus();
  if (experienceComponents && experienceComponents->expericeManager)
    experienceComponents->expericeManager->LoadExperience();
  if (playerAttributes) playerAttributes->Load();
  if (upgradeItemStart) upgradeItemStart->Load();
}

void StaticComponents::Start() {
  if (!owner_) return;
  gameObject()->world().time().targetFrameRate = 60;
  // Needs the attributes loaded in Awake. With no character the error is logged and only the
  // technique and inventory setup are skipped; the other managers still load.
  const Character* character = playerAttributes ? playerAttributes->GetCharacter() : nullptr;
  if (!character) lg::Error("the selected character is not in the roster");
  if (dinheiroManager) dinheiroManager->LoadMoney();
  if (CurrencyManager) CurrencyManager->Load("0");
  if (Mission) Mission->Load();
  if (itemManager) itemManager->Load();
  if (_technique && character) _technique->Configure(*character);
  if (soundManager) soundManager->Configure();
  if (_eventManager) _eventManager->Init();
  if (Inventory && character) Inventory->Configure(character->uniqueId);
}
