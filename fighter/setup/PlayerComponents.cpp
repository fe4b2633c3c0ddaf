/*
 * Builds a fighter's look and fighting values from what it spawned with, and keeps them current
 * through form changes and effects. SetCharacter stores the upgrades, selection and equipment,
 * then calls UpdateCharacter, which later form changes go through as well. That step picks the
 * form from the configuration, recomputes the totals and passes the result to the fighter's parts
 * and, for the owner, to the HUD. The selection and the upgrade factors must therefore be in place
 * before a form is applied. Effects then scale the totals through UpdateAttribute, and on a remote
 * copy the result is held within a range around the form's own values.
 */
#include "fighter/setup/PlayerComponents.h"

#include <algorithm>
#include <cmath>

#include "characters/PlayerInfo.h"
#include "core/SocialManager.h"
#include "core/StaticComponents.h"
#include "core/VResources.h"
#include "data/Abilities.h"
#include "economy/items/ItemEffects.h"
#include "economy/upgrades/Upgrades.h"
#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "fighter/ArenaLinks.h"
#include "fighter/MainDatabase.h"
#include "fighter/Player.h"
#include "fighter/PlayerAttributes.h"
#include "fighter/PlayerTransformController.h"
#include "fighter/abilities/AbilityInGame.h"
#include "fighter/look/AnimationController.h"
#include "fighter/look/CharacterAura.h"
#include "fighter/movement/PlayerJump.h"
#include "fighter/movement/PlayerRigidbodyController.h"
#include "fighter/sync/ProxyActionManager.h"
#include "fighter/sync/RPCS.h"
#include "fighter/sync/SmoothTransform.h"
#include "fighter/transformations/PlayerTransformation.h"
#include "multiplayer/arena/ArenaConfig.h"
#include "multiplayer/arena/PlayerInspector.h"
#include "multiplayer/hud/HUD.h"

namespace lg = engine::log;

namespace {
// Upgrade factors the set-up reads: damage, defence, energy, ki-blast damage.
constexpr size_t kUpgradeFactors = 4;
// An upgrade level from the wire beyond this is not a level of any track (the bound when the
// tracks are not known).
constexpr int kMaxUpgradeLevel = 1000;

StaticComponents* Statics() {
  return StaticComponents::instance.Get();
}
const ConfiguracaoPelquin* Configuration() {
  StaticComponents* s = Statics();
  return s ? s->configuracaoPelquin.get() : nullptr;
}
ArenaConfig* Arena() {
  return arenalinks::Config();
}
HUD* Hud() {
  return arenalinks::Hud();
}
// An empty character that lives as long as the program, so GetCharacter can hand out a pointer to
// it when there is no form to show.
const ::Character& BlankCharacter() {
  static const ::Character blank;
  return blank;
}
}  // namespace

// A missing component counts as not being a proxy, so such a fighter takes the owner's path
// wherever this is asked.
bool PlayerComponents::IsProxy() const {
  PlayerComponent* c = _component.Get();
  return c && c->isProxy;
}

// Looks up the selected variant from the list, character and alternative ids in playerProperties.
// The result is null when the configuration or the list is absent, so callers check it before use.
const CharacterAlternatives* PlayerComponents::Alternative() const {
  const ConfiguracaoPelquin* config = Configuration();
  if (!config) return nullptr;
  const PlayerProperties& p = playerProperties;
  const CharacterList* list = config->GetCharacterList(p.selectedCharacterList);
  return list ? list->GetAlternative(p.selectedCharacterID, p.selectedAlternative) : nullptr;
}

// The art of the current form at artIndex, with the index clamped to the list: with two arts, an
// index of 5 gives the second. It is null before a form is set or when the form has no art. The
// pointer refers into the character's own list and must not outlive it.
const CharacterArt* PlayerComponents::Art() const {
  if (!currentCharacter || currentCharacter->characterArt.empty()) return nullptr;
  size_t index = size_t(std::clamp(artIndex, 0, int(currentCharacter->characterArt.size()) - 1));
  return &currentCharacter->characterArt[index];
}

CharacterEssence PlayerComponents::Essence() const {
  const CharacterArt* art = Art();
  return art ? art->Essence : CharacterEssence::Blue;
}

// Picks the form list by type and then the entry by id. It does not return null: a missing variant
// or an empty list gives the blank character, which is why UpdateCharacter can dereference the
// result unchecked.
const ::Character* PlayerComponents::GetCharacter(TransformationType type, int id) const {
  const CharacterAlternatives* alternative = Alternative();
  if (!alternative) return &BlankCharacter();
  const std::vector<::Character>* forms = nullptr;
  if (type == TransformationType::basic) forms = &alternative->character;
  if (type == TransformationType::beast) forms = &alternative->characterBeats;
  if (IsAbilityForm(type)) {
    // An ability's fury form at the level the fighter is in, or the last one it has.
    forms = &alternative->characterFury;
    if (!forms->empty()) id = std::clamp(id, 0, int(forms->size()) - 1);
  }
  if (!forms || forms->empty()) return &BlankCharacter();
  // An id outside the list is brought to the nearest end: with three forms, id 7 shows form 2 and
  // id -1 shows form 0. Ability forms were clamped above and so pass without a warning.
  if (id < 0 || size_t(id) >= forms->size()) {
    lg::Warning(lg::Cat("fighter: no form ", id, "; the nearest one is shown"));
    id = std::clamp(id, 0, int(forms->size()) - 1);
  }
  return &(*forms)[size_t(id)];
}

// The strict lookup for basic forms: unlike the overload with a type, it answers null for an id
// outside the list, so a caller can test whether the form exists.
const ::Character* PlayerComponents::GetCharacter(int targetTransformation) const {
  const CharacterAlternatives* alternative = Alternative();
  if (!alternative || targetTransformation < 0 ||
      size_t(targetTransformation) >= alternative->character.size())
    return nullptr;
  return &alternative->character[size_t(targetTransformation)];
}

void PlayerComponents::SetPlayerProperties(const std::string& json) {
  // Another player's selection (and the own one, as the server hands it back) is read as any
  // selection from outside: a member outside the roster is repaired, with one line naming it.
  const ConfiguracaoPelquin* config = Configuration();
  StaticComponents* statics = Statics();
  const Others* others = statics ? statics->others.get() : nullptr;
  PlayerProperties p;
  std::string error;
  // Without the configuration there is no roster to check against, so the text is only parsed, and
  // a failed parse falls back to the default selection.
  if (!config) {
    if (!engine::json::FromText(json, p, &error, "selection")) p = PlayerProperties{};
  } else if (!PlayerProperties::ReadChecked(json, *config, others, p, &error,
                                            PlayerProperties::Outside::Repair)) {
    lg::Warning(lg::Cat("fighter '", ownerName, "': ", error));
  }
  playerProperties = p;
}

// Reads the upgrade levels from text, bounds them and derives the factors that SetAttributes adds
// to the totals. Empty or unreadable text leaves no levels, and the fighter goes on without
// upgrades.
void PlayerComponents::SetPlayerUpgrades(const std::string& json) {
  std::vector<int> levels;
  std::string error;
  if (!json.empty() && !engine::json::FromText(json, levels, &error, "upgrade levels")) {
    lg::Warning(lg::Cat("fighter '", ownerName, "': upgrade levels refused (", error, ")"));
    levels.clear();
  }
  StaticComponents* statics = Statics();
  UpgradeAttributesManager* upgrades = statics ? statics->upgradeAttributesManager.Get() : nullptr;
  // Each level within its track: 0 up to the track's last level.
  std::vector<std::string> outside;
  for (size_t i = 0; i < levels.size(); ++i) {
    // The track's own maximum applies where the track is known. With a maximum of 20, levels of 25
    // and -3 become 20 and 0, and both are named in the one warning below.
    const int max = upgrades && i < upgrades->upgradeList.size()
                        ? upgrades->upgradeList[i].GetUpgradeMax()
                        : kMaxUpgradeLevel;
    const int bounded = std::clamp(levels[i], 0, max);
    if (bounded != levels[i]) outside.push_back(lg::Cat(levels[i], " (track ", i, ")"));
    levels[i] = bounded;
  }
  if (!outside.empty()) {
    std::string list;
    for (const std::string& o : outside) list += (list.empty() ? "" : ", ") + o;
    lg::Warning(lg::Cat("fighter '", ownerName, "': upgrade levels outside their tracks: ", list,
                        "; bounded"));
  }
  playerUpgrade = levels;
  playerUpgradeFactor.clear();
  if (upgrades) playerUpgradeFactor = upgrades->GetUpgradesFactor(playerUpgrade);
  // A factor that is infinite or not a number would spread into the totals it is added to, so it
  // becomes zero.
  for (float& f : playerUpgradeFactor)
    if (!std::isfinite(f)) f = 0;
  // Padding with zeros gives every factor the set-up reads an entry, even when the upgrade manager
  // is absent or returns fewer.
  if (playerUpgradeFactor.size() < kUpgradeFactors) playerUpgradeFactor.resize(kUpgradeFactors, 0);
}

void PlayerComponents::SetCharacter(const std::string& _ownerName, int playerP, int _ownerID,
                                    const std::string& team, const std::string& _playerProperties,
                                    int /*playerRanking*/, const std::string& playerTag,
                                    int /*playerColorId*/, const std::string& upgrades,
                                    const std::string& clanName, int clanColor,
                                    const std::string& inventory, int layer) {
  // The name goes first because the warnings of the next two calls print it. Upgrades and
  // selection must both precede UpdateCharacter, which reads them to choose the form and compute
  // the totals.
  ownerName = _ownerName;
  SetPlayerUpgrades(upgrades);
  SetPlayerProperties(_playerProperties);
  baseLayer = layer;
  // Equipment is parsed into a local list and moved over only on success, so a refused text leaves
  // the previous equipment untouched.
  if (!inventory.empty()) {
    std::string error;
    std::vector<EquipmentData> equipment;
    if (Inventory::ParseEquipment(inventory, equipment, &error,
                                  lg::Cat("fighter '", _ownerName, "': equipment")))
      userEquipment = std::move(equipment);
    else
      lg::Warning(lg::Cat("fighter '", _ownerName, "': equipment refused (", error, ")"));
  }
  const CharacterAlternatives* alternative = Alternative();
  // The index of the last basic form. With four forms it is 3, and a selected transformation of 5
  // is lowered to 3. An empty list gives -1, which the max below turns into 0.
  dataCount = alternative ? int(alternative->character.size()) - 1 : 0;
  if (playerProperties.selectedCharacterTransformations > dataCount)
    playerProperties.selectedCharacterTransformations = std::max(dataCount, 0);
  ArenaConfig* arena = Arena();
  PlayerTransformation* transformation = _transformation.Get();
  // In a direct room the fighter enters at its highest selected form instead of climbing to it;
  // the id is stored before UpdateCharacter below reads it.
  if (arena && arena->roomDirect) {
    transformationProperties.transformationId = playerProperties.selectedCharacterTransformations;
    if (transformation)
      transformation->CurrentTransformation(transformationProperties.transformationId);
  }
  // Beast mode replaces the form type for the whole set-up. The transformation part is told before
  // the form is applied.
  if (arena && arena->beastMode) {
    transformationProperties.transformationType = TransformationType::beast;
    if (transformation) transformation->UpdateTransformationType(TransformationType::beast);
    UpdateCharacter(TransformationType::beast, transformationProperties.transformationId, false);
  } else {
    UpdateCharacter(TransformationType::basic, transformationProperties.transformationId, false);
  }
  UpdateName(_ownerName, playerTag, playerP, team, clanName, clanColor);
  if (PlayerComponent* c = _component.Get()) c->userTeam = team;
  ownerID = _ownerID;
  if (::Player* player = _player.Get()) {
    if (PlayerJump* jump = player->_jump.Get()) jump->Configure();
    // Without an arena the body gets a gravity of 1.
    if (PlayerRigidbodyController* body = player->_rigidbody.Get())
      body->SetGravity(arena ? arena->GetGravity() : 1.f);
  }
}

// Tells whether the selected variant has forms of this type. Types that are neither beast nor
// ability forms are answered from the basic list.
bool PlayerComponents::HasForms(TransformationType type) const {
  const CharacterAlternatives* alternative = Alternative();
  if (!alternative) return false;
  if (type == TransformationType::beast) return !alternative->characterBeats.empty();
  if (IsAbilityForm(type)) return !alternative->characterFury.empty();
  return !alternative->character.empty();
}

// Applies one form: it chooses the character and art, recomputes the totals, then updates scale,
// animation, colliders and aura. The order matters, since the later steps read currentCharacter
// and artIndex. onTransformation separates a change during play from the first set-up.
void PlayerComponents::UpdateCharacter(TransformationType type, int id, bool onTransformation) {
  // Without this check GetCharacter would return the blank character, and the fighter would lose
  // its current look.
  if (IsAbilityForm(type) && !HasForms(type)) {
    lg::Warning("fighter: no fury form for this character; the form stays");
    return;
  }
  const bool beast = type == TransformationType::beast;
  // The owner's beast form is capped by the player's own beast level: with a level of 1, id 3
  // becomes 1. A remote copy keeps the id it was given, because playerAttributes describes the
  // local player.
  if (beast && !IsProxy()) {
    StaticComponents* statics = Statics();
    if (PlayerInfo* info = statics ? statics->playerAttributes.Get() : nullptr)
      id = std::min(id, info->beastTransformationID);
  }
  currentCharacter = GetCharacter(type, id);
  const int skins = int(currentCharacter->characterArt.size());
  // Beast forms use their first art whatever skin is selected. For other forms, a skin that this
  // form lacks falls back to the first, since forms can differ in their number of arts.
  artIndex = beast ? 0 : playerProperties.selectedCharacterSkin;
  if (artIndex < 0 || artIndex >= skins) artIndex = 0;
  if (PlayerAttributes* attributes = _attributes.Get())
    attributes->Configure(*currentCharacter, artIndex);
  // Needs both currentCharacter and artIndex, as the art's bonus is part of the totals.
  SetAttributes();
  const CharacterArt* art = Art();
  // A resource index of -1 means the art has no number of its own, so the form id takes its place:
  // index -1 with form 2 gives 2, while index 5 gives 5.
  const int number = art && art->resourceIndex != -1 ? art->resourceIndex : id;
  query = "Character/" + (art ? art->resource : std::string()) + "/" + std::to_string(number) +
          ") Form";
  idleAnimation = art ? art->IdleAnimation : "I";
  PlayerComponent* c = _component.Get();
  if (PlayerTransformController* controller = c ? c->TransformController() : nullptr)
    if (art) controller->ConfigureScale({art->characterScale.x, art->characterScale.y, 0});
  SetPlayerGUIPos(currentCharacter->characterGUIPos.ToVector3());
  if (onTransformation)
    OnTransformation(query);
  else
    Initialize(query, baseLayer);
  // The HUD, the techniques and the arena's current character belong to the local player, so a
  // remote copy must not overwrite them.
  if (!IsProxy()) ConfigureOwnerForm();
  CharacterAura* aura = _aura.Get();
  if (aura) aura->ConfigureAuraSize(currentCharacter->characterAuraSize.ToVector3());
  SetColliderSize(currentCharacter->circleColliderProperly, currentCharacter->boxColliderProperty,
                  currentCharacter->boxDamageProperty);
  if (aura) {
    aura->Configure(
        PlayerAuraConfiguration{{}, engine::Color::White(), currentCharacter->auraRaioClip});
    // The spark depends on the level of the first upgrade track, or 0 when the fighter has no
    // levels.
    aura->ConfigureSpark(playerUpgrade.empty() ? 0 : playerUpgrade[0],
                         engine::Vector2(currentCharacter->auraRaioPosition.ToVector3()),
                         currentCharacter->auraRaioClip);
  }
}

void PlayerComponents::ConfigureOwnerForm() {
  if (PlayerAttributes* attributes = _attributes.Get())
    attributes->ConfigureTechniques(*currentCharacter, artIndex);
  if (ArenaConfig* arena = Arena()) arena->currentCharacter = currentCharacter;
  if (HUD* hud = Hud()) {
    const CharacterArt* art = Art();
    if (art) {
      auto& resources = gameObject()->world().resources();
      // The art's own face is set first and stays as the fallback; the numbered sprite below
      // replaces it only if it is found.
      hud->SetCharacterFace(resources.Load<engine::Sprite>(art->characterFace));
      int face = art->resourceIndex;
      // For an art without its own number the face follows the current transformation level. If
      // there is no transformation part either, the index stays at -1.
      if (face == -1)
        if (PlayerTransformation* t = _transformation.Get()) face = t->CurrentTransformation();
      if (auto sprite = VResources::GetResourceSprite<engine::Sprite>(
              "Character/" + art->resource + "/[Face]", face))
        hud->SetCharacterFace(sprite);
    }
  }
  if (PlayerAttributes* attributes = _attributes.Get()) attributes->ConfigureLocalAttributes();
  ConfigureTransformationButton();
  // The argument is false while the form is a beast and true otherwise.
  if (HUD* hud = Hud()) hud->AtivarBotaoKiBlast(!currentCharacter->isBeast);
}

// Recomputes the totals from scratch as the form's value plus the art's bonus plus the upgrade
// factor. For example, a damage of 100 with a bonus of 10 and a factor of 5 gives 115. Anything
// added or multiplied in earlier is dropped, so temporary changes must be applied after this call.
void PlayerComponents::SetAttributes() {
  const CharacterArt* art = Art();
  Additional bonus = art ? art->additional : Additional{};
  // A missing factor counts as zero, so this also works before any upgrades have been read.
  auto factor = [this](size_t i) {
    return i < playerUpgradeFactor.size() ? playerUpgradeFactor[i] : 0.f;
  };
  addicionalValue = bonus.damage;
  attributesTotal.totalDamage = currentCharacter->_characterDamage + addicionalValue + factor(0);
  addicionalValue = bonus.defense;
  attributesTotal.totalDefense = currentCharacter->_characterDefesa + addicionalValue + factor(1);
  addicionalValue = bonus.energy;
  attributesTotal.totalKi = currentCharacter->_energyRate + addicionalValue + factor(2);
  // Ki-blast damage has no share from the form or the art; it is the upgrade factor alone.
  attributesTotal.totalKiBlastDamage = factor(3);
  // The untouched totals are kept as the reference that BoundCopyTotals measures against.
  baseDamage_ = attributesTotal.totalDamage;
  baseDefense_ = attributesTotal.totalDefense;
  // The new totals contain none of the running factors. Forgetting them stops a later end of an
  // effect from dividing a total it never multiplied.
  powerFactors_.clear();
  defenseFactors_.clear();
}

void PlayerComponents::UpdateTransformation(int id, TransformationType type, bool) {
  // Stored before the form is applied, because on the owner's copy UpdateCharacter ends up in
  // ConfigureTransformationButton, which reads both values.
  transformationProperties = {id, type};
  UpdateCharacter(type, id, true);
}

void PlayerComponents::UpdateTransformationWithCustomAttribute(int id, TransformationType type,
                                                               CharacterAttribute attribute,
                                                               float value, bool sendRpc) {
  transformationProperties = {id, type};
  UpdateCharacter(type, id, true);
  // The value is added after UpdateCharacter, which recomputes the totals and would wipe it out.
  // The base values were taken without it, so on a remote copy it counts towards the bound.
  switch (attribute) {
    case CharacterAttribute::Attack:
      attributesTotal.totalDamage += value;
      break;
    case CharacterAttribute::Defense:
      attributesTotal.totalDefense += value;
      break;
    case CharacterAttribute::Energy:
      attributesTotal.totalKi += value;
      break;
    case CharacterAttribute::Speed:
      break;  // a copy's speed follows its owner's position
  }
  BoundCopyTotals();
  if (sendRpc)
    if (RPCS* calls = rpcs.Get()) calls->UpdateTransformationWithCustomAttribute(attribute, value);
}

// The largest gain that the game's own data can give an attribute: the best technique factor times
// the best ability factor times the best item value. Bests of 1.5, 2 and 1.2 give 3.6. Each starts
// at 1, so a missing database adds nothing and the product stays at least 1. Abilities count for
// power alone.
float PlayerComponents::MaxCopyGain(AttributeType type) {
  float technique = 1, ability = 1, item = 1;
  if (const MainDatabase* database = arenalinks::Database())
    for (const auto& t : database->techniqueData)
      if (const auto* attribute = dynamic_cast<const AttributeTechnique*>(t.get()))
        for (const AttributeReferenceClass& entry : attribute->attributeData)
          if (entry.type == type) technique = std::max(technique, entry.factor);
  if (const AbilityInGame* abilities = arenalinks::Abilities())
    for (const auto& a : abilities->abilityList)
      if (const auto* form = dynamic_cast<const TransformationAbility*>(a.get()))
        if (type == AttributeType::power) ability = std::max(ability, form->factor);
  const StaticComponents* statics = StaticComponents::instance.Get();
  if (statics && statics->configuracaoPelquin)
    for (const ItemProperty& i : statics->configuracaoPelquin->itemDatabase.database)
      for (const auto& effect : i.effectList)
        if (const auto* attribute = dynamic_cast<const ItemEffectAttribute*>(effect.get()))
          if (attribute->type == int(type) && std::isfinite(attribute->value))
            item = std::max(item, attribute->value);
  return technique * ability * item;
}

// Holds a remote copy's damage and defence between base / gain and base * gain. With a base of 100
// and a gain of 2 the range is 50 to 200. The owner's totals are left alone.
void PlayerComponents::BoundCopyTotals() {
  if (!IsProxy()) return;
  auto bound = [](float& total, float base, float gain) {
    // A base of zero or less gives no usable range, so the total is left as it is. The gain being
    // at least 1 keeps the lower limit from passing the upper one, which clamp requires.
    if (base > 0) total = std::clamp(total, base / gain, base * gain);
  };
  bound(attributesTotal.totalDamage, baseDamage_, MaxCopyGain(AttributeType::power));
  bound(attributesTotal.totalDefense, baseDefense_, MaxCopyGain(AttributeType::defense));
}

void PlayerComponents::UpdateAttribute(AttributeType type, float factor, bool increase) {
  // Zero must be refused as well as negative and non-finite values, because ending an effect
  // divides by its factor.
  if (!std::isfinite(factor) || factor <= 0) {
    lg::Warning(lg::Cat("fighter: attribute factor ", factor, " ignored"));
    return;
  }
  // Starts or ends one multiplying effect. A factor of 1.5 takes 100 to 150 and is remembered;
  // ending it divides back to 100 and forgets one entry. Two equal effects hold two entries and
  // end one at a time. An end whose factor is not in the list changes nothing.
  auto apply = [&](float& total, std::vector<float>& active) {
    if (increase) {
      total *= factor;
      active.push_back(factor);
    } else if (auto it = std::find(active.begin(), active.end(), factor); it != active.end()) {
      total /= factor;
      active.erase(it);
    }
  };
  PlayerAttributes* attributes = _attributes.Get();
  switch (type) {
    case AttributeType::power:
      apply(attributesTotal.totalDamage, powerFactors_);
      break;
    case AttributeType::defense:
      apply(attributesTotal.totalDefense, defenseFactors_);
      break;
    case AttributeType::energy:
      // Energy and speed are handled on the owner's copy, through its attributes part; a remote
      // copy ignores them.
      if (IsProxy() || !attributes) break;
      if (increase)
        attributes->IncreaseAdditionalEnergy(factor);
      else
        attributesTotal.totalKi *= factor;
      break;
    case AttributeType::speed:
      if (IsProxy() || !attributes) break;
      if (increase)
        attributes->IncreaseAdditionalSpeed(factor);
      else
        attributes->ResetAdditionalSpeed();
      break;
  }
  // Runs after the switch so that several effects stacked on a remote copy are bounded together,
  // not one by one.
  BoundCopyTotals();
}

void PlayerComponents::IgnoreEnergy(bool ignore) {
  if (PlayerAttributes* attributes = _attributes.Get()) attributes->IgnoreEnergy(ignore);
}

// Returns the first piece of equipment of this type, or null if none is worn. The pointer refers
// into userEquipment and becomes invalid when that list is replaced.
const EquipmentData* PlayerComponents::GetItem(OutfitType type) const {
  for (const EquipmentData& e : userEquipment)
    if (e.Type == type) return &e;
  return nullptr;
}

std::string PlayerComponents::GetAnimation() const {
  AnimationController* animation = animationController.Get();
  return animation ? animation->currentAnimation : std::string();
}

bool PlayerComponents::isCurrentBeast() const {
  return currentCharacter && currentCharacter->isBeast;
}

void PlayerComponents::UpdateName(const std::string& playerName, const std::string& playerTag,
                                  int playerP, const std::string& team, const std::string& clanName,
                                  int clanColor) {
  StaticComponents* statics = Statics();
  // The label needs the shared data to compose the name and stays unchanged without it; the team
  // sprite below is updated either way.
  if (engine::TextLabel* label = playerNameText.Get())
    if (statics && statics->others)
      label->SetText(SocialManager::GetPlayerName(*statics->others, playerName, playerTag, playerP,
                                                  playerProperties.selectedColorID, clanName,
                                                  clanColor));
  UpdatePlayerTeam(team);
}

void PlayerComponents::UpdatePlayerTeam(const std::string& team) {
  // A fighter without a team keeps the sprite it has, as does one whose team has no sprite path.
  if (team == kNoTeam) return;
  StaticComponents* statics = Statics();
  engine::SpriteRenderer* sprite = playerRankingSprite.Get();
  if (!sprite || !statics || !statics->others) return;
  const std::string path = statics->others->GetTeamSprite(team);
  if (!path.empty())
    sprite->SetSprite(gameObject()->world().resources().Load<engine::Sprite>(path));
}

void PlayerComponents::SetColliderSize(const CircleColliderProperty&,
                                       const BoxColliderProperty& bProperly,
                                       const BoxColliderProperty& bColliderProperly) {
  PlayerComponent* c = _component.Get();
  // The body collider is set on both copies through the transform controller, while the damage box
  // below is sized on a remote copy only.
  if (PlayerTransformController* controller = c ? c->TransformController() : nullptr)
    controller->ConfigureCollider(bProperly);
  if (!IsProxy()) return;
  if (engine::BoxCollider2D* box = proxyColliderDamage2D.Get()) {
    box->SetOffset({bColliderProperly.x, bColliderProperly.y});
    box->SetSize({bColliderProperly.sizeX, bColliderProperly.sizeY});
  }
}

void PlayerComponents::SetPlayerGUIPos(engine::Vector3 playerGuiPos) {
  if (PlayerGUI) PlayerGUI->SetLocalPosition(playerGuiPos);
}

// Chooses what the transformation button offers. Going up needs a higher form within the limit and
// an ST of at least 10. With limit 3, form 1 and ST 10 the button gets Action1; with ST 9 it gets
// Action2, or Default when the level is 0.
void PlayerComponents::ConfigureTransformationButton() {
  HUD* hud = Hud();
  ::Player* player = _player.Get();
  if (!hud || !player) return;
  const bool beast = transformationProperties.transformationType == TransformationType::beast;
  int limit = playerProperties.selectedCharacterTransformations;
  // Beast forms have their own limit, the player's beast level, in place of the selected
  // transformation. Without player data it is 0, so no higher beast form is offered.
  if (beast) {
    StaticComponents* statics = Statics();
    PlayerInfo* info = statics ? statics->playerAttributes.Get() : nullptr;
    limit = info ? info->beastTransformationID : 0;
  }
  const bool canGoUp = transformationProperties.transformationId < limit;
  PlayerTransformation* transformation = _transformation.Get();
  const int level = transformation ? transformation->CurrentTransformation() : 0;
  if (canGoUp && player->ST() >= 10)
    hud->ConfigureST(ButtonAction::Action1);
  else
    hud->ConfigureST(level <= 0 ? ButtonAction::Default : ButtonAction::Action2);
}

void PlayerComponents::EnableTransformationButton() {
  PlayerTransformation* transformation = _transformation.Get();
  HUD* hud = Hud();
  // Offers the next form as long as the level is below the selected limit; at the limit the button
  // keeps its present state.
  if (hud && transformation &&
      transformation->CurrentTransformation() < playerProperties.selectedCharacterTransformations)
    hud->ConfigureST(ButtonAction::Action1);
}

// Destroys the SmoothTransform component and leaves the rpcs reference as it is.
void PlayerComponents::RemoveRPCS() {
  if (SmoothTransform* smooth = smoothTransform.Get()) gameObject()->world().Destroy(smooth);
}

void PlayerComponents::DeathProxy() {
  // The flag makes repeated death reports harmless: the first starts the routine and the later
  // ones return.
  if (isProxyDeathCalled) return;
  isProxyDeathCalled = true;
  StartRoutine(DeathProxyRoutine(this), "deathProxy");
}

engine::Routine PlayerComponents::DeathProxyRoutine(engine::Ref<PlayerComponents> self) {
  co_await engine::WaitForSeconds{0.25f};
  // The fighter may have been destroyed during the quarter of a second, so the reference is
  // resolved again after the wait instead of using a pointer from before it.
  if (PlayerComponents* c = self.Get()) c->DeathProxyCallback();
}

void PlayerComponents::DeathProxyCallback() {
  gameObject()->SetLayer(FighterLayer::kDead);
}

// Undoes the fighter's ties to objects that outlive it, beginning with its spectator entry. Then
// the two copies differ: a remote one resets its action manager, and the owner's switches off the
// arena's keyboard.
void PlayerComponents::OnDestroy() {
  PlayerComponent* c = _component.Get();
  if (PlayerInspector* inspector = c ? c->Inspector() : nullptr) inspector->DeRegister();
  if (SmoothTransform* smooth = smoothTransform.Get()) smooth->OnDestroyObject();
  DisableOutfit();
  if (IsProxy()) {
    if (ProxyActionManager* proxy = proxyManager.Get()) proxy->ResetInstance();
  } else if (ArenaConfig* arena = Arena()) {
    arena->DisableKeyboard();
  }
}
