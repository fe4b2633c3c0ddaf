#pragma once
// The arena scene's locator: every arena object the fighter and the match reach, wired by
// the scene's builder. `instance` is the locator of the arena now loaded; it reads empty
// once that arena is gone.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class ArenaConfig;
class PlayerCamera;
class IdiomaConfig;
class ArenaChat;
class HUD;
class AbilityInGame;
class PoolingManager;
class UpdateManager;
class ItemIngameManager;
class EffectManager;
class SpecialPooling;
class InputController;
class IngameUI;
class IngameHud;
class ObjectiveUI;
class CameraManager;
class ComboUIManager;
class MainDatabase;
class TechniqueIngameManager;
class InspectorManager;
class SpectatorIngameMenu;
class ArenaMainUI;
class RankingScore;
class DefeatController;
class DefeatEnemyController;
class PauseArena;
class RoomConfiguration;
class IngameScreenManager;
class MessageIngameManager;

class ArenaComponents : public engine::Component {
 public:
  static engine::Ref<ArenaComponents> instance;

  engine::Ref<::ArenaConfig> arenaConfig;
  engine::Ref<PlayerCamera> playerCamera;
  engine::Ref<IdiomaConfig> idiomaConfig;
  engine::Ref<ArenaChat> arenaChat;
  engine::Ref<HUD> hud;
  engine::Ref<AbilityInGame> abilityManager;
  engine::Ref<PoolingManager> _pool;
  engine::Ref<UpdateManager> update;
  engine::Ref<ItemIngameManager> _itemManager;
  engine::Ref<::EffectManager> effectManager;
  engine::Ref<SpecialPooling> specialPooling;
  engine::Ref<InputController> _input;
  engine::Ref<IngameUI> _ingameUI;
  engine::Ref<IngameHud> ingameHud;
  engine::Ref<ObjectiveUI> objectiveUI;
  engine::Ref<CameraManager> _cameraManager;
  engine::Ref<ComboUIManager> _comboUI;
  engine::Ref<::MainDatabase> MainDatabase;
  engine::Ref<TechniqueIngameManager> _techniqueUI;
  engine::Ref<InspectorManager> _inspectorManager;
  engine::Ref<SpectatorIngameMenu> _spectatorMenu;
  engine::Ref<ArenaMainUI> _mainUI;
  engine::Ref<DefeatController> defeatController;
  engine::Ref<DefeatEnemyController> defeatEnemyController;
  engine::Ref<PauseArena> pauseArena;
  engine::Ref<::RankingScore> rankingScore;
  engine::Ref<::RoomConfiguration> RoomConfiguration;
  // The single match's banners and its end-of-match message.
  engine::Ref<IngameScreenManager> _ingameScreenManager;
  engine::Ref<MessageIngameManager> _messageIngameManager;
  // May be absent.
  engine::Ref<engine::GameObject> auraSound;

  // The locator of the loaded arena, or null.
  static ArenaComponents* Get() { return instance.Get(); }

  // Switches the aura sound on or off when the arena has one.
  void EnableAuraSound(bool on);

  void Awake() override;
  void OnDestroy() override;
};
