/*
 * Builds the "Static Components" object, which puts the core managers on one game object and links
 * them to each other, and registers the template and sprite loader this depends on.
 * BuildStaticComponents loads data assets under Config/, creates a component for each manager,
 * copies the loaded values in and stores the component in the StaticComponents locator. Components
 * refer to each other by pointer, so one is created before the line that links it, and some links
 * are filled in later, once their target exists. A missing asset is logged and the build goes on
 * with what the component had from construction. At the end the same managers are handed to the
 * world's RewardServices, which is how rewards reach them. BuildStartupScene is separate and
 * places just a title and two components.
 */
#include "app/GameSetup.h"

#include "core/StaticComponents.h"
#include "core/VResources.h"
#include "core/startup/ClientWindow.h"
#include "core/startup/PushMessagingController.h"
#include "core/startup/SceneFlow.h"
#include "economy/EventManager.h"
#include "economy/adverts/Propaganda.h"
#include "economy/items/ItemEffects.h"
#include "economy/items/ItemManager.h"
#include "economy/money/CurrencyManager.h"
#include "economy/money/Dinheiro.h"
#include "economy/money/Vip.h"
#include "economy/rewards/RewardKinds.h"
#include "economy/rewards/RewardServices.h"
#include "economy/techniques/TechniqueStatic.h"
#include "economy/upgrades/Upgrades.h"
#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/net/NetworkView.h"
#include "engine/net/SceneViews.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "multiplayer/connection/NetworkClient.h"
#include "social/Experience.h"
#include "social/ExperienceControllers.h"
#include "social/MissionManager.h"
#include "social/MissionScoreManager.h"
#include "social/RankingCharacter.h"
#include "ui/UiBuild.h"

namespace {

template <class T>
std::shared_ptr<T> LoadAsset(engine::World& world, const char* path) {
  // The pointer is returned even when it is null, so callers test it before reading. The error is
  // logged here once, which lets them skip the asset without reporting it again.
  auto asset = world.resources().Load<T>(path);
  if (!asset) engine::log::Error(engine::log::Cat("configuration asset '", path, "' is missing"));
  return asset;
}

// Fills a locator component that carries its own data (its Fields) from a data asset.
template <class T>
void LoadInto(engine::World& world, const char* path, T& component) {
  // The component is filled in place and not replaced, because the game object already holds it
  // and the locator already points to it.
  auto text = world.resources().LoadText(path);
  std::string error;
  // The branches exclude each other: a missing text is reported and never parsed, and a text that
  // fails to parse is reported with the message FromText left in error.
  if (!text)
    engine::log::Error(engine::log::Cat("configuration asset '", path, "' is missing"));
  else if (!engine::json::FromText(*text, component, &error,
                                   world.resources().FileFor(path, ".json").string()))
    engine::log::Error(error);
}

// Turns paths into clips of the same count and order, so a clip keeps the index its path has in
// the asset.
std::vector<std::shared_ptr<engine::AudioClip>> LoadClips(engine::World& world,
                                                          const std::vector<std::string>& paths) {
  std::vector<std::shared_ptr<engine::AudioClip>> clips;
  // An empty path still adds a null entry. The paths {"a", "", "b"} give three entries with null
  // at index 1; skipping the empty one would move "b" from index 2 to 1.
  for (const auto& p : paths)
    clips.push_back(p.empty() ? nullptr : world.resources().Load<engine::AudioClip>(p));
  return clips;
}

}  // namespace

void RegisterCoreTemplates(engine::World& world) {
  // This hands over the builder function and builds nothing yet; the object comes into being when
  // the template is instantiated.
  world.templates().Register("Static Components", &BuildStaticComponents);
}

void RegisterCoreResources(engine::World& world) {
  // Registers how a ResourceSheet of sprites is made: by loading the engine's SpriteSheet at the
  // same path and taking over its sprite list.
  world.resources().RegisterLoader<ResourceSheet<engine::Sprite>>(
      [](engine::Resources& r,
         std::string_view path) -> std::shared_ptr<ResourceSheet<engine::Sprite>> {
        auto sheet = r.Load<engine::SpriteSheet>(path);
        // A sheet that cannot be loaded is passed on as null, so the caller sees a failed load and
        // not an empty sheet.
        if (!sheet) return nullptr;
        auto out = std::make_shared<ResourceSheet<engine::Sprite>>();
        out->items = sheet->sprites;
        return out;
      });
}

// Creates the components in dependency order and returns the finished object. The pointer
// configuration may be null throughout: it is handed on as it is, and where a value is read from
// it here there is a fallback.
engine::GameObject* BuildStaticComponents(engine::World& world) {
  // The registrations and the Audio service come ahead of all asset loads in this function; keep
  // new loads below them.
  RegisterDataKinds();
  RegisterRewardKinds();
  RegisterItemEffects();
  world.Service<engine::Audio>();  // clips load through the sound layer
  auto configuration = LoadAsset<ConfiguracaoPelquin>(world, "Config/ConfiguracaoPelquin");
  auto others = LoadAsset<Others>(world, "Config/Others");

  engine::GameObject* object = world.CreateObject("Static Components");
  auto* locator = object->AddComponent<StaticComponents>();
  locator->configuracaoPelquin = configuration;
  locator->others = others;
  // Two characters that would share a saved key are reported as errors, one log line for each
  // collision, and the build carries on.
  if (configuration)
    for (const std::string& collision : FindSavedKeyCollisions(configuration->gameCharacterList))
      engine::log::Error(collision);

  locator->TransformationDatabase =
      LoadAsset<TransformationDatabase>(world, "Config/Transformations");
  auto* source = object->AddComponent<engine::AudioSource>();
  auto* sound = object->AddComponent<SoundManager>();
  sound->mainSounce = source;
  sound->configuration = configuration;
  // The asset holds paths and not sounds, so both lists go through LoadClips. Without the asset
  // the manager keeps its initial lists.
  if (auto list = LoadAsset<SoundList>(world, "Config/Sounds")) {
    sound->audioClips = LoadClips(world, list->audioClips);
    sound->phraseClips = LoadClips(world, list->phraseClips);
  }
  locator->soundManager = sound;

  auto* money = object->AddComponent<DinheiroManager>();
  if (auto wallets = LoadAsset<DinheiroList>(world, "Config/Money"))
    money->dinheiroList = wallets->dinheiroList;
  locator->dinheiroManager = money;

  auto* vip = object->AddComponent<Vip>();
  // Without the settings the Vip component keeps its own initial multiplier.
  if (auto settings = LoadAsset<VipSettings>(world, "Config/Vip"))
    vip->SetVipMultiplier(settings->vipMultiplier);
  locator->vip = vip;

  auto* currencies = object->AddComponent<CurrencyManager>();
  if (auto db = LoadAsset<CurrencyDatabase>(world, "Config/Currencies"))
    currencies->database = db->database;
  // Needs the Vip component made just above. The factor is a plain copy of the configured value,
  // or 1 when there is no configuration.
  currencies->vip = vip;
  currencies->vipFactor = configuration ? configuration->vipFactor : 1;
  locator->CurrencyManager = currencies;

  auto* player = object->AddComponent<PlayerInfo>();
  player->configuration = configuration;
  locator->playerAttributes = player;

  // Propaganda gets its key here, but its links to the base configuration, Vip and money follow
  // further down, because ConfiguracaoBase does not exist yet.
  auto* adverts = object->AddComponent<Propaganda>();
  adverts->appKey = configuration ? configuration->gameAppKey : std::string();
  locator->propaganda = adverts;

  // The connection's channel: its view first, so that the client finds it when it wakes.
  object->AddComponent<engine::NetworkView>(engine::sceneviews::kNetworkClient);
  locator->networkClient = object->AddComponent<NetworkClient>();
  auto* base = object->AddComponent<ConfiguracaoBase>();
  // The version is kept as text, converted from the configured number, with "0" standing in when
  // the configuration is missing.
  base->gameVersion = configuration ? std::to_string(configuration->gameVersion) : "0";
  locator->configuracaoBase = base;
  // Completes the adverts component now that all three of its partners exist.
  adverts->configuracaoBase = base;
  adverts->vip = vip;
  adverts->dinheiroManager = money;
  locator->ranking = object->AddComponent<RankingCharacter>();
  locator->ranking->playerInfo = player;

  auto* items = object->AddComponent<ItemManager>();
  items->configuration = configuration;
  locator->itemManager = items;

  auto* missions = object->AddComponent<QRT::MissionManager>();
  missions->configuration = configuration;
  locator->Mission = missions;
  auto* score = object->AddComponent<MissionScoreManager>();
  score->_missionManager = missions;
  locator->MissionScore = score;

  auto* attributes = object->AddComponent<ExperienceAttributes>();
  auto* experience = object->AddComponent<ExperienceManager>();
  // One asset feeds two components: the experience tables and bases go to the attributes, the save
  // code to the manager.
  if (auto settings = LoadAsset<ExperienceSettings>(world, "Config/Experience")) {
    attributes->playerExperience = settings->playerExperience;
    attributes->experienceRewardBase = settings->experienceRewardBase;
    attributes->expPlayerBase = settings->expPlayerBase;
    experience->saveCode = settings->saveCode;
  }
  experience->configuration = configuration;
  experience->vip = vip;
  experience->dinheiroManager = money;
  experience->experienceAttributes = attributes;
  experience->networkClient = locator->networkClient;
  // The facade groups manager and attributes for the locator. The reward controller reaches the
  // manager through it, while the manager points to that controller, so the links form a circle
  // that can be closed only after all of them are created.
  auto* experienceFacade = object->AddComponent<ExperienceComponents>();
  experienceFacade->expericeManager = experience;
  experienceFacade->experienceAttributes = attributes;
  auto* experienceSave = object->AddComponent<ExperienceSaveController>();
  // The code is copied from the manager, so this has to stay below the loading of the experience
  // settings; earlier it would copy the initial value.
  experienceSave->saveCode = experience->saveCode;
  experience->saveController = experienceSave;
  auto* experienceReward = object->AddComponent<ExperienceRewardController>();
  experienceReward->experienceComponents = experienceFacade;
  experienceReward->dinheiroManager = money;
  experience->rewardController = experienceReward;
  locator->experienceComponents = experienceFacade;

  auto* upgrades = object->AddComponent<UpgradeAttributesManager>();
  if (auto tracks = LoadAsset<UpgradeList>(world, "Config/Upgrades"))
    upgrades->upgradeList = tracks->upgradeList;
  locator->upgradeAttributesManager = upgrades;
  auto* upgradeStart = object->AddComponent<UpgradeItemStart>();
  upgradeStart->upgradeAttributesManager = upgrades;
  upgradeStart->playerInfo = player;
  locator->upgradeItemStart = upgradeStart;

  locator->socialManager = object->AddComponent<SocialManager>();
  locator->socialManager->others = others;
  locator->staticPhp = object->AddComponent<StaticPHP>();
  locator->staticPhp->_php = object->AddComponent<PHPManager>();
  locator->_technique = object->AddComponent<TechniqueStatic>();
  locator->_technique->configuration = configuration;
  auto* events = object->AddComponent<EventManager>();
  events->configuration = configuration;
  locator->_eventManager = events;
  locator->Inventory = object->AddComponent<Inventory>();
  locator->Inventory->configuration = configuration;
  locator->OutfitDatabase = object->AddComponent<OutfitDatabase>();
  // Outfits and colours are read straight into the components, since these types carry their own
  // data fields.
  LoadInto(world, "Config/Outfits", *locator->OutfitDatabase);
  locator->Database = object->AddComponent<Database>();
  LoadInto(world, "Config/OutfitColors", *locator->Database);
  locator->userProperties = object->AddComponent<UserProperties>();
  object->AddComponent<PushMessagingController>();

  // RewardServices belongs to the world and not to this object. Building the locator again points
  // the service at the new managers.
  RewardServices& rewards = world.Service<RewardServices>();
  rewards.dinheiroManager = money;
  rewards.currencyManager = currencies;
  rewards.eventManager = events;
  rewards.itemManager = items;
  rewards.technique = locator->_technique;
  rewards.vip = vip;
  rewards.playerInfo = player;
  // The callback is stored in the service, outside the object that holds the manager, so it keeps
  // a Ref and tests it on each call; with an empty Ref the amount is dropped.
  engine::Ref<ExperienceManager> experienceRef(experience);
  rewards.experience = [experienceRef](int amount) {
    if (experienceRef) experienceRef->Exp(amount);
  };
  return object;
}

void BuildStartupScene(engine::World& world) {
  // The game's title from the first frame on, so that the start never looks like a hang.
  engine::GameObject* canvasObject = world.CreateObject("Canvas");
  // The rect comes first because the title label needs it as its parent.
  engine::RectTransform* root = engine::EnsureRect(canvasObject);
  canvasObject->AddComponent<engine::Canvas>();
  uibuild::Label("Title", root, {800, 60}, {0, 20}, 32)->SetText(ClientWindow::Load(world).title);

  // This builder neither makes the locator nor changes scene itself; both are left to the
  // components placed here.
  engine::GameObject* object = world.CreateObject("Start");
  object->AddComponent<teste>();
  object->AddComponent<LoadGame>();
}
