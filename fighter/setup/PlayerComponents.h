#pragma once
// The set-up of a fighter on every copy: from the spawn values it picks the roster entry,
// form and skin, computes the attribute totals, builds the look, aura, colliders and name
// plate, and on the owner's copy the head-up display, jump and gravity. It applies later
// form changes and attribute factors, and cleans up when the fighter object goes.
//
// Values from the network are checked, each fault with one log line: the selection is read by
// PlayerProperties::ReadChecked, which repairs it (a character outside the roster becomes the
// first one, a form level the nearest one, a skin or colour outside its list 0), upgrade
// levels are held within their tracks, and the equipment list is read by
// Inventory::ParseEquipment (one piece per outfit type; an aura the game lacks shows the first
// aura). A form with fewer skins than the base form shows skin 0. Power and defence factors
// are lost with a form change; removing one that was lost so changes nothing.

#include <string>
#include <vector>

#include "characters/Inventory.h"
#include "characters/PlayerProperties.h"
#include "characters/outfit/IOutfitHost.h"
#include "data/Roster.h"
#include "data/Techniques.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "fighter/AttributeRecords.h"
#include "fighter/FighterEnums.h"

namespace engine {
class BoxCollider2D;
class SpriteRenderer;
class TextLabel;
class Transform;
}  // namespace engine
class PlayerComponent;
class PlayerAttributes;
class Player;
class PlayerEffect;
class PlayerTransformation;
class CharacterAura;
class CharacterOutfit;
class CharacterRenderer;
class ProxyActionManager;
class PlayerAbility;
class PlayerCollider;
class SmoothTransform;
class AnimationController;
class RPCS;

struct TransformationProperties {
  int transformationId = 0;
  TransformationType transformationType = TransformationType::basic;
};

class PlayerComponents final : public engine::Component, public IOutfitHost {
 public:
  // How far the factors of techniques, abilities and items together may raise (or lower) a
  // copy's power or defence: the strongest attribute technique, transformation ability and
  // attribute item of the game's data at once.
  static float MaxCopyGain(AttributeType type);

  engine::Ref<PlayerComponent> _component;
  engine::Ref<PlayerAttributes> _attributes;
  engine::Ref<::Player> _player;
  engine::Ref<PlayerEffect> _effect;
  engine::Ref<PlayerTransformation> _transformation;
  engine::Ref<CharacterAura> _aura;
  engine::Ref<CharacterRenderer> _renderer;
  engine::Ref<ProxyActionManager> proxyManager;
  engine::Ref<PlayerAbility> playerAbility;
  engine::Ref<PlayerCollider> playerCollider;
  std::vector<EquipmentData> userEquipment;
  // The single-sprite look's controller path.
  std::string animatorOverrideReference;
  // The transformation look of the current art.
  const Transformation* transformaionProperty = nullptr;
  TransformationProperties transformationProperties;
  engine::Ref<SmoothTransform> smoothTransform;
  engine::Ref<AnimationController> animationController;
  engine::Ref<RPCS> rpcs;
  int baseLayer = 0;
  bool isProxyDeathCalled = false;
  std::vector<int> playerUpgrade;
  std::vector<float> playerUpgradeFactor;
  PlayerProperties playerProperties;
  std::string ownerName;
  int ownerID = 0;
  const ::Character* currentCharacter = nullptr;
  int dataCount = 0;
  engine::Ref<engine::BoxCollider2D> proxyColliderDamage2D;
  engine::Transform* PlayerGUI = nullptr;
  std::string query;
  AttributesTotal attributesTotal;
  float addicionalValue = 0;
  int artIndex = 0;
  engine::Ref<engine::TextLabel> playerNameText;
  engine::Ref<engine::SpriteRenderer> playerRankingSprite;
  std::string idleAnimation = "I";

  const std::string& IdleAnimation() const { return idleAnimation; }
  bool IsProxy() const;
  CharacterEssence Essence() const;

  // The set-up from the spawn values (the ranking and colour id are not used).
  void SetCharacter(const std::string& _ownerName, int playerP, int _ownerID,
                    const std::string& team, const std::string& _playerProperties,
                    int playerRanking, const std::string& playerTag, int playerColorId,
                    const std::string& upgrades, const std::string& clanName, int clanColor,
                    const std::string& inventory, int baseLayer);
  void UpdateCharacter(TransformationType type, int transformationID, bool onTransformation);
  void UpdateTransformation(int transformationId, TransformationType type, bool sendRpc);
  void UpdateTransformationWithCustomAttribute(int transformationId, TransformationType type,
                                               CharacterAttribute characterAttribute,
                                               float attributeValue, bool sendRpc);
  void UpdateAttribute(AttributeType type, float factor, bool increase);
  void IgnoreEnergy(bool ignore);
  const EquipmentData* GetItem(OutfitType type) const;
  std::string GetAnimation() const;
  bool isCurrentBeast() const;
  // The form of the chosen alternative: a basic or beast form by its level, an ability's fury
  // form at that level or the last one before it; a blank record when there is none.
  const ::Character* GetCharacter(TransformationType type, int transformationID) const;
  // The alternative has forms of that type (for the ability types: a fury form). A fighter never
  // takes a form of a type it has none of.
  bool HasForms(TransformationType type) const;
  const ::Character* GetCharacter(int targetTransformation) const;
  void SetPlayerProperties(const std::string& json);
  void SetPlayerUpgrades(const std::string& json);
  void UpdateName(const std::string& playerName, const std::string& playerTag, int playerP,
                  const std::string& team, const std::string& clanName, int clanColor);
  void UpdatePlayerTeam(const std::string& team);
  void UpdateNameColor(int /*colorId*/) {}
  void SetColliderSize(const CircleColliderProperty& cProperly,
                       const BoxColliderProperty& bProperly,
                       const BoxColliderProperty& bColliderProperly);
  void SetPlayerGUIPos(engine::Vector3 playerGuiPos);
  void ConfigureTransformationButton();
  void EnableTransformationButton();
  void RemoveRPCS();
  // The spawn is complete: the team is applied and the spawn look ends.
  void OnSpawnComplete();

  // The owner's death and its timed sequence (the killer's network player id).
  void Death(int killerID);
  void OnInstanceDeath(int killerID);
  // A remote copy's death: layer 19 after 0.25 s, once.
  void DeathProxy();
  void DeathProxyCallback();

  // What the outfit asks of its fighter.
  int CurrentTransformation() const override;
  const TransformationSettings* CurrentSettings() const override;
  bool AuraEnabled() const override;
  bool IsAuraOverrided() const override;

  void OnDestroy() override;
  // The fighter's alternative (its forms and beast forms), or null.
  const CharacterAlternatives* Alternative() const;

 private:
  const CharacterArt* Art() const;
  void SetAttributes();
  void Initialize(const std::string& look, int layer);
  void OnTransformation(const std::string& look);
  // The layered outfit of that skin, with its look's settings at the present level.
  void BuildLayeredOutfit(CharacterOutfit& outfit, const CharacterArt& art);
  void DisableOutfit();
  void ConfigureOwnerForm();
  static engine::Routine DeathProxyRoutine(engine::Ref<PlayerComponents> self);
  static engine::Routine LocalDeathRoutine(engine::Ref<PlayerComponents> self, int killerID);
  // A copy's power and defence stay within MaxCopyGain of what its form, skin and upgrades
  // give, whatever factors arrive from the network.
  void BoundCopyTotals();

  std::vector<float> powerFactors_, defenseFactors_;
  float baseDamage_ = 0, baseDefense_ = 0;
};
