#pragma once
// The process-wide service locator. One object, made from the template "Static Components"
// and kept across scene loads, holds the long-lived managers; readers reach them through
// `instance`. A second locator made while one lives destroys itself at once.

#include <memory>

#include "characters/Inventory.h"
#include "characters/PlayerInfo.h"
#include "characters/customise/UserProperties.h"
#include "characters/outfit/Database.h"
#include "characters/outfit/OutfitDatabase.h"
#include "core/SocialManager.h"
#include "core/SoundManager.h"
#include "core/backend/PHPManager.h"
#include "data/Configuration.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

// The services of the subsystems above: a reader includes the header of the one it uses.
class CurrencyManager;
class DinheiroManager;
class EventManager;
class ExperienceComponents;
class ItemManager;
class MissionScoreManager;
class NetworkClient;
class Propaganda;
class RankingCharacter;
class TechniqueStatic;
class UpgradeAttributesManager;
class UpgradeItemStart;
class Vip;
namespace QRT {
class MissionManager;
}

class StaticComponents : public engine::Component {
 public:
  std::shared_ptr<const ::TransformationDatabase> TransformationDatabase;
  engine::Ref<SoundManager> soundManager;
  engine::Ref<DinheiroManager> dinheiroManager;
  engine::Ref<::CurrencyManager> CurrencyManager;
  engine::Ref<PlayerInfo> playerAttributes;
  engine::Ref<Propaganda> propaganda;
  engine::Ref<NetworkClient> networkClient;
  engine::Ref<ConfiguracaoBase> configuracaoBase;
  std::shared_ptr<const ConfiguracaoPelquin> configuracaoPelquin;
  std::shared_ptr<const Others> others;
  engine::Ref<RankingCharacter> ranking;
  engine::Ref<ItemManager> itemManager;
  engine::Ref<QRT::MissionManager> Mission;
  engine::Ref<MissionScoreManager> MissionScore;
  engine::Ref<ExperienceComponents> experienceComponents;
  engine::Ref<UpgradeAttributesManager> upgradeAttributesManager;
  engine::Ref<UpgradeItemStart> upgradeItemStart;
  engine::Ref<Vip> vip;
  engine::Ref<SocialManager> socialManager;
  engine::Ref<StaticPHP> staticPhp;
  engine::Ref<TechniqueStatic> _technique;
  engine::Ref<EventManager> _eventManager;
  engine::Ref<::Inventory> Inventory;
  engine::Ref<::OutfitDatabase> OutfitDatabase;
  engine::Ref<::Database> Database;
  engine::Ref<::UserProperties> userProperties;

  // The current locator; empty before the first one is made and after it is destroyed.
  static engine::Ref<StaticComponents> instance;
  // The current locator, made from the template "Static Components" when there is none.
  static StaticComponents* Instance();
  ::UserProperties* UserProperties() const { return userProperties.Get(); }
  void CreateInstance() {}

  // Creation steps: take the instance, survive scene loads, load VIP, experience, the
  // player's selection and the upgrade levels.
  void Awake() override;
  // Start steps: frame rate 60, then money, currencies, missions, items, techniques, sound,
  // events and the equipped pieces of the current character.
  void Start() override;

 private:
  bool owner_ = false;  // this object holds the instance
};
