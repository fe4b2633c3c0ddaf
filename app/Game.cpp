#include "app/Game.h"

#include "core/DeveloperComponents.h"
#include "core/GameSetup.h"
#include "core/Language.h"
#include "core/SoundManager.h"
#include "core/StaticComponents.h"
#include "core/TranslateHandler.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "ui/UiGallery.h"
#include "ui/UiSupport.h"

namespace {
// What the UI framework asks of the core services.
void WireUiHooks(engine::World& world) {
  UiHooks& hooks = world.Service<UiHooks>();
  hooks.playButtonSound = [] {
    if (StaticComponents* s = StaticComponents::instance.Get())
      if (SoundManager* sound = s->soundManager.Get()) sound->PlayButtonSound();
  };
  engine::World* w = &world;
  hooks.localise = [w](std::string_view key) {
    return w->Service<LocalizationTables>().Lookup(std::string(key));
  };
  hooks.languageIndex = [w] {
    Language* language = w->FindObjectOfType<Language>(true);
    return language ? language->LanguageId() : 0;
  };
  hooks.developerKeys = DeveloperSettings::On(world);
}
}  // namespace

void RegisterGame(engine::World& world) {
  RegisterCoreTemplates(world);
  WireUiHooks(world);
  // The demo of the UI framework's dialogs and lists.
  RegisterUiGallery(world);
  // The start-up scene (build index 0): makes the locator and leads into "Patcher".
  world.scenes().Register(kStartupScene, 0, &BuildStartupScene);
  // Version check, news and sign-in: an empty stand-in until the patcher is built.
  world.scenes().Register("Patcher", 1, [](engine::World&) {});
}
