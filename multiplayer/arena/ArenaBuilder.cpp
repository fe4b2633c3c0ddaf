/*
 * Creates the standing objects of an arena, wires them to each other and returns the locator. One
 * root object carries the managers, the screens and the input, while the outfit pool and the
 * camera with its lens are objects of their own. Each part is entered in the locator or in the
 * part that uses it soon after it is made, so the order of the steps follows who needs whom. Lists
 * and settings that cannot be loaded are skipped, and the build goes on. The map may be null; it
 * feeds the arena configuration and the camera.
 */
#include "multiplayer/arena/ArenaBuilder.h"

#include "characters/outfit/OutfitPooling.h"
#include "core/StaticComponents.h"
#include "core/UpdateManager.h"
#include "data/Abilities.h"
#include "data/Configuration.h"
#include "data/Match.h"
#include "data/Specials.h"
#include "economy/items/ItemIngameManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "fighter/MainDatabase.h"
#include "fighter/TeamRules.h"
#include "fighter/abilities/AbilityInGame.h"
#include "fighter/combat/ComboUIManager.h"
#include "fighter/effects/BasePooling.h"
#include "fighter/effects/EffectManager.h"
#include "fighter/effects/OnTeste.h"
#include "fighter/look/CameraManager.h"
#include "fighter/look/PlayerCamera.h"
#include "fighter/movement/InputController.h"
#include "fighter/setup/FighterTemplates.h"
#include "fighter/specials/SpecialPooling.h"
#include "fighter/techniques/TechniqueIngameManager.h"
#include "multiplayer/arena/ArenaComponents.h"
#include "multiplayer/arena/ArenaConfig.h"
#include "multiplayer/arena/NamePlateSpacer.h"
#include "multiplayer/arena/PlayerInspector.h"
#include "multiplayer/hud/ArenaChat.h"
#include "multiplayer/hud/ArenaMainUI.h"
#include "multiplayer/hud/HUD.h"
#include "multiplayer/hud/IngameUI.h"
#include "social/ranking/RankingScore.h"

namespace {
// Every technique of the roster's skins, once per id, for the copies' replays.
std::vector<std::shared_ptr<BaseTechniqueProperty>> EveryTechnique(const ConfiguracaoPelquin& c) {
  std::vector<std::shared_ptr<BaseTechniqueProperty>> all;
  // A linear search of what has been collected so far. The first technique found with an id stays;
  // a later one with the same id is left out even if it is a different object.
  auto known = [&all](int id) {
    for (const auto& t : all)
      if (t->id == id) return true;
    return false;
  };
  // Both form lists of an alternative are walked, so a technique that occurs only in
  // characterBeats is collected too. Null entries are skipped before their id is read.
  for (const CharacterList& list : c.gameCharacterList)
    for (const CharacterTree& tree : list.characterTree)
      for (const CharacterAlternatives& alternative : tree.characterAlternatives)
        for (const auto* forms : {&alternative.character, &alternative.characterBeats})
          for (const Character& form : *forms)
            for (const CharacterArt& art : form.characterArt)
              for (const auto& t : art.techniques)
                if (t && !known(t->id)) all.push_back(t);
  return all;
}
}  // namespace

ArenaComponents* BuildArenaObjects(engine::World& world, std::shared_ptr<const Map> map) {
  // Held until the function returns, so that all the objects below are created inside the one
  // scope.
  engine::World::BuildScope scope(world);
  teamrules::ApplyLayerCollisions(world.Service<engine::Physics2D>());
  engine::GameObject* root = world.CreateObject("Arena");
  auto* arena = root->AddComponent<ArenaComponents>();
  arena->update = root->AddComponent<UpdateManager>();
  auto* config = root->AddComponent<ArenaConfig>();
  // The parameter is empty after this move; the code further down has to read the map from the
  // configuration.
  config->map = std::move(map);
  arena->arenaConfig = config;
  arena->hud = root->AddComponent<HUD>();
  root->AddComponent<NamePlateSpacer>();
  auto* screens = root->AddComponent<ArenaMainUI>();
  screens->menuData.resize(3);  // pre-spawn, fight controls, spectator; panels come with the scene
  // ShowGameHud ignores a list with fewer than two groups, so the entries have to be there before
  // panels can be switched through it.
  config->telasIngame.resize(3);
  arena->_mainUI = screens;
  arena->_ingameUI = root->AddComponent<IngameUI>();
  arena->arenaChat = root->AddComponent<ArenaChat>();
  arena->_inspectorManager = root->AddComponent<InspectorManager>();
  arena->_itemManager = root->AddComponent<ItemIngameManager>();
  arena->MainDatabase = root->AddComponent<MainDatabase>();
  auto* abilities = root->AddComponent<AbilityInGame>();
  abilities->_ui = root->AddComponent<AbilityInGameUI>();
  // When the list cannot be loaded, the manager keeps the one it was constructed with.
  if (auto list = world.resources().Load<AbilityList>(kAbilityListPath))
    abilities->abilityList = list->abilityList;
  arena->abilityManager = abilities;
  auto* techniques = root->AddComponent<TechniqueIngameManager>();
  techniques->_ui = root->AddComponent<TechniqueIngameUI>();
  arena->_techniqueUI = techniques;
  // The technique data needs both the static components and their configuration; without either
  // one it is left as constructed and the arena is still built.
  if (StaticComponents* statics = StaticComponents::Instance())
    if (statics->configuracaoPelquin)
      arena->MainDatabase->techniqueData = EveryTechnique(*statics->configuracaoPelquin);
  arena->_comboUI = root->AddComponent<ComboUIManager>();
  arena->rankingScore = root->AddComponent<RankingScore>();
  auto* input = root->AddComponent<InputController>();
  arena->_input = input;
  // The same controller is reachable from the locator and from the configuration.
  // ConfigureKeyboard and DisableKeyboard have no effect while this second reference is empty.
  config->_inputController = input;

  auto* effects = root->AddComponent<EffectManager>();
  auto* effectLists = root->AddComponent<EffectDatabase>();
  // The lists are filled in before the effect manager receives the database, so it is not handed
  // an unconfigured one when the resource exists.
  if (auto lists = world.resources().Load<EffectLists>("Config/Effects"))
    effectLists->Configure(*lists);
  effects->_database = effectLists;
  arena->effectManager = effects;
  auto* pools = root->AddComponent<PoolingManager>();
  pools->_special = root->AddComponent<SpecialPooling>();
  pools->_jumpEffect = root->AddComponent<JumpEffect>();
  pools->_explosionEffect = root->AddComponent<ExplosionEffect>();
  // Replaces the whole list with a single entry, which pairs the explosion's template with its
  // time.
  pools->_explosionEffect->basePoolObject = {
      {ExplosionEffect::kExplosionTemplate, ExplosionEffect::kExplosionTime}};
  arena->_pool = pools;
  // Not a second pool: the locator and the pool manager both refer to this one, so what is set up
  // on either path is seen on the other.
  arena->specialPooling = pools->_special;
  // One object template per special type, at the type's position.
  pools->_special->specialObjectData = {{SpecialType::Default, kSpecialTemplate},
                                        {SpecialType::Trail, kTrailTemplate},
                                        {SpecialType::SmallBlast, kSpecialTemplate},
                                        {SpecialType::Flame, kSpecialTemplate},
                                        {SpecialType::Wave, kSpecialTemplate}};
  // The drawn pieces of every fighter's outfit.
  world.CreateObject("Outfit Pool")->AddComponent<OutfitPooling>();

  // The follow camera, and under it the object that carries the lens and shakes.
  engine::GameObject* view = world.CreateObject("Main Camera");
  // Ten units back from z = 0, the plane on which the map's floor and walls are placed.
  view->transform()->SetPosition({0, 0, -10});
  // Following moves the parent and shaking moves the child, so the two movements add up instead of
  // overwriting each other.
  engine::GameObject* lens = world.CreateObject("Lens", view->transform());
  lens->SetTag("MainCamera");
  auto* camera = lens->AddComponent<engine::Camera>();
  auto* follow = view->AddComponent<PlayerCamera>();
  view->AddComponent<OnTeste>();  // developer key X: an explosion where the camera looks
  follow->_camera = camera;
  // The object to move is the parent, while the camera set above sits on the child; exchanging the
  // two would make following and shaking act on the same object.
  follow->myself = view->transform();
  follow->cameraEffects = view->AddComponent<CameraEffects>();
  follow->cameraEffects->cameraParam = camera;
  // Switched off to begin with, since the arena is built before there is a fighter to follow.
  follow->SetEnabled(false);
  auto* shake = view->AddComponent<CameraManager>();
  shake->camera = camera;
  shake->shaker = lens;
  arena->playerCamera = follow;
  arena->_cameraManager = shake;
  // Tests the configuration's map because the parameter was moved from above. Without a map the
  // camera keeps its own defaults.
  if (config->map) follow->Configure(*config->map);
  return arena;
}
