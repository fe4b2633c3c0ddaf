#include "app/Game.h"

#include "app/ArenaDeveloperScene.h"
#include "app/ArenaScene.h"
#include "app/CharactersScene.h"
#include "app/EconomyScene.h"
#include "app/MenuScene.h"
#include "app/StoreScene.h"

#include "app/GameSetup.h"
#include "characters/CharacterHooks.h"
#include "core/DeveloperComponents.h"
#include "core/SoundManager.h"
#include "core/StaticComponents.h"
#include "core/localisation/Language.h"
#include "core/localisation/TranslateHandler.h"
#include "core/startup/OlderStartup.h"
#include "core/startup/Patcher.h"
#include "economy/LojaComponents.h"
#include "economy/adverts/AdvertisingWindow.h"
#include "economy/adverts/Propaganda.h"
#include "economy/money/Dinheiro.h"
#include "economy/store/Store.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "fighter/setup/FighterTemplates.h"
#include "multiplayer/arena/GadgetConfig.h"
#include "multiplayer/arena/MapTemplates.h"
#include "multiplayer/connection/NetworkClient.h"
#include "multiplayer/lobby/OnInstantiateRoom.h"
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
    LocalizationTables& tables = w->Service<LocalizationTables>();
    tables.EnsurePlayerLanguage();
    return tables.Lookup(std::string(key));
  };
  hooks.translate = [w](std::string_view text) {
    LocalizationTables& tables = w->Service<LocalizationTables>();
    tables.EnsurePlayerLanguage();
    return tables.Translate(std::string(text));
  };
  // The scene's language, or the saved one in scenes without a language object (the store,
  // the arena).
  hooks.languageIndex = [w] {
    Language* language = w->FindObjectOfType<Language>(true);
    return language ? language->LanguageId() : Language::LoadSavedIndex(kLanguageCount);
  };
  hooks.developerKeys = DeveloperSettings::On(world);
}

// What the character menus ask of the economy: adverts through its wrapper, money icons.
void WireCharacterHooks(engine::World& world) {
  CharacterHooks& hooks = world.Service<CharacterHooks>();
  hooks.requestRewarded = [](std::function<void()> onWatched) {
    if (StaticComponents* s = StaticComponents::instance.Get())
      if (Propaganda* adverts = s->propaganda.Get()) adverts->RequestRewarded(std::move(onWatched));
  };
  hooks.requestBanner = [](bool enable, bool onBottom) {
    if (StaticComponents* s = StaticComponents::instance.Get())
      if (Propaganda* adverts = s->propaganda.Get()) adverts->RequestBanner(enable, onBottom);
  };
  hooks.moneyIcon = [](DinheiroType type) -> std::string {
    StaticComponents* s = StaticComponents::instance.Get();
    Dinheiro* wallet = s && s->dinheiroManager ? s->dinheiroManager->GetDinheiro(type) : nullptr;
    return wallet ? wallet->dinheiroDiamondIcon : std::string();
  };
  hooks.canPay = [](DinheiroType type, int price) {
    StaticComponents* s = StaticComponents::instance.Get();
    Dinheiro* wallet = s && s->dinheiroManager ? s->dinheiroManager->GetDinheiro(type) : nullptr;
    return wallet && wallet->CanPay(price);
  };
  hooks.pay = [](DinheiroType type, int price) {
    StaticComponents* s = StaticComponents::instance.Get();
    Dinheiro* wallet = s && s->dinheiroManager ? s->dinheiroManager->GetDinheiro(type) : nullptr;
    return wallet && wallet->Pagar(price, true);
  };
  // In the store, its refusal leading to the advert offer; elsewhere the offer itself.
  hooks.moneyShort = [](DinheiroType type) {
    if (LojaComponents* loja = LojaComponents::Get(); loja && loja->store) {
      loja->store->ShowShortfall(type);
    } else if (AdvertisingWindow* ads = AdvertisingWindow::instance()) {
      ads->RequestAdvertising(type);
    }
  };
}
}  // namespace

static_assert(NetworkClient::kLostConnectionScene == sceneindex::kGame);
static_assert(NetworkClient::kArenaScene == sceneindex::kMultiplayer);

void RegisterGame(engine::World& world) {
  RegisterCoreTemplates(world);
  RegisterCoreResources(world);
  RegisterFighterTemplates(world);
  RegisterMapTemplates(world);
  RegisterGadgetTemplate(world);
  RegisterRoomObjectTemplate(world);
  WireUiHooks(world);
  WireCharacterHooks(world);
  // The demo of the UI framework's dialogs and lists.
  RegisterUiGallery(world);
  // The screens that earn and rank, until the main menu reaches them.
  RegisterEconomyScene(world);
  // The roster, outfits, auras and colours, until the store reaches them.
  RegisterCharactersScene(world);
  // The arena with one fighter per client, joined on the game server.
  RegisterArenaDeveloperScene(world);
  // The scenes by build index (see sceneindex in app/MenuScene.h).
  // The start-up scene: makes the locator and leads into "Patcher".
  world.scenes().Register(kStartupScene, sceneindex::kStart, &BuildStartupScene);
  // The main menu: a connection lost in a match or in the store comes back here.
  world.scenes().Register("Game", sceneindex::kGame, &BuildMenuScene);
  // Version check, news and sign-in.
  world.scenes().Register("Patcher", sceneindex::kPatcher, &BuildPatcherScene);
  // The arena.
  world.scenes().Register("Multiplayer", sceneindex::kMultiplayer, &BuildArenaScene);
  // The older sign-in flow.
  world.scenes().Register("Cadastro", sceneindex::kCadastro, &BuildCadastroScene);
  // The store.
  world.scenes().Register(kStoreScene, sceneindex::kLoja, &BuildStoreScene);
}
