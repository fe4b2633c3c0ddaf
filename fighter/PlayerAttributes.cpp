/*
 * Derives a fighter's working numbers from its form record and changes them during play. Configure
 * must run before ConfigureLocalAttributes, which takes the dash speed from the stored record.
 * ConfigureSpeed, ConfigureDashSpeed and the additional-speed methods write the same speed field,
 * so a later call replaces what an earlier one chose.
 */
#include "fighter/PlayerAttributes.h"

#include <algorithm>

#include "characters/PlayerInfo.h"
#include "core/StaticComponents.h"
#include "economy/techniques/TechniqueStatic.h"
#include "engine/core/Log.h"
#include "fighter/Player.h"
#include "fighter/setup/PlayerComponents.h"
#include "fighter/techniques/PlayerTechnique.h"
#include "fighter/transformations/PlayerTransformation.h"

// character and jumpSpeed point into the form record instead of copying it, so the record must
// outlive its use here.
void PlayerAttributes::Configure(const ::Character& form, int skinId) {
  character = &form;
  moveSpeed = form._moveSpeed;
  comboSpeed = form.comboSpeed;
  flyUpSpeed = form._flySpeed;
  flyEnergyRate = form._flyEnergyRate;
  jumpMax = float(form.JumpSpeed.size());
  defense = form._characterDefesa;
  jumpSpeed = &form.JumpSpeed;
  // A factor still in force carries over to the new form: a rate of 10 with a factor of 1.5 gives
  // 15.
  energyRate = form._energyRate * additionalEnergyRate;
  stRate = form._STRate;
  canTeleport = form.canTeleport;
  isBeast = form.isBeast;
  canFly = form._canFly;
  damage = form._characterDamage;
  specialList = &form.GetSpecial(skinId);
  speed = moveSpeed * additionalSpeed;
}

void PlayerAttributes::ConfigureLocalAttributes() {
  int level = 0;
  if (Player* player = _player.Get())
    if (PlayerTransformation* transformation = player->_transformation.Get())
      level = transformation->CurrentTransformation();
  transformationFactor = float(level) * 0.1f;
  // Level 3 gives a factor of 0.3 and a dash time of 0.7; level 8 would give 0.2 and is raised to
  // 0.3.
  dashTime = std::max(1 - transformationFactor, kMinDashTime);
  const float formSpeed = character ? character->_moveSpeed : 0;
  // The multiplier falls from 1.7 at level 0 to its floor of 1 at level 7, so a dash is never
  // slower than formSpeed times additionalSpeed.
  dashSpeed = additionalSpeed * (formSpeed * std::max(1.7f - transformationFactor, kMinDashFactor));
}

void PlayerAttributes::ConfigureTechniques(const ::Character&, int) {
  Player* player = _player.Get();
  PlayerTechnique* techniques = player ? player->Techniques() : nullptr;
  StaticComponents* statics = StaticComponents::instance.Get();
  TechniqueStatic* owned = statics ? statics->_technique.Get() : nullptr;
  if (!techniques || !owned) return;
  // The holder may hold a character browsed or rewarded since, and a purchase is not in its
  // owned list until it loads again: the match takes the current character's, freshly read.
  PlayerInfo* info = statics->playerAttributes.Get();
  // With no current character the owned list is not matched again and is handed on as it stands.
  if (const ::Character* current = info ? info->GetCharacter() : nullptr)
    owned->Configure(*current);
  techniques->Configure(owned->userTechniques);
}

void PlayerAttributes::ConfigureSpeed(bool onCombat) {
  // The combo speed is used without additionalSpeed; leaving combat brings the factor back.
  speed = onCombat ? comboSpeed : moveSpeed * additionalSpeed;
}

void PlayerAttributes::ConfigureDashSpeed(bool arg) {
  speed = arg ? dashSpeed : moveSpeed * additionalSpeed;
}

void PlayerAttributes::IncreaseAdditionalSpeed(float factor) {
  // The new factor replaces the former one and does not stack: 1.5 followed by 2 gives twice
  // moveSpeed.
  additionalSpeed = factor;
  speed = moveSpeed * factor;
}

void PlayerAttributes::ResetAdditionalSpeed() {
  additionalSpeed = 1;
  speed = moveSpeed;
}

void PlayerAttributes::IncreaseAdditionalEnergy(float factor) {
  additionalEnergyRate = factor;
  // Starting from the record's rate, not from energyRate, keeps repeated calls from compounding;
  // without a record the rate becomes 0.
  energyRate = (character ? character->_energyRate : 0) * factor;
}

// ResetTechniqueAttribute passes its entries with false where this passes true, so undoing a
// technique takes the same list.
void PlayerAttributes::UpdateTechniqueAttribute(const std::vector<AttributeReferenceClass>& data) {
  PlayerComponents* components = _components.Get();
  if (!components) return;
  for (const AttributeReferenceClass& entry : data)
    if (entry.type != AttributeType::energy)
      components->UpdateAttribute(entry.type, entry.factor, true);
}

void PlayerAttributes::ResetTechniqueAttribute(const std::vector<AttributeReferenceClass>& data) {
  PlayerComponents* components = _components.Get();
  if (!components) return;
  for (const AttributeReferenceClass& entry : data)
    if (entry.type != AttributeType::energy)
      components->UpdateAttribute(entry.type, entry.factor, false);
}

engine::Routine PlayerAttributes::IgnoreEnergyDelay(engine::Ref<PlayerAttributes> self) {
  co_await engine::WaitForSeconds{2};
  // The reference is resolved only after the wait, and a null result ends the routine without
  // touching the fighter.
  if (PlayerAttributes* a = self.Get()) a->ignoreEnergy = false;
}

void PlayerAttributes::StartIgnoreEnergyDelay() {
  StartRoutine(IgnoreEnergyDelay(this), "IgnoreEnergyDelay");
}

void PlayerAttributes::OnInstanceDeath() {
  if (ignoreEnergy) StopRoutine("IgnoreEnergyDelay");
}

const PlayerSpecialProperty* PlayerAttributes::GetSpecialByIndex(int index) const {
  // With 3 specials, slots 1 to 3 are valid and slot 3 reads element 2; 0 and 4 give null.
  if (!specialList || index < 1 || size_t(index) > specialList->size()) return nullptr;
  return &(*specialList)[size_t(index - 1)];
}

const PlayerSpecialProperty* PlayerAttributes::GetSpecial(const std::string& hash) const {
  if (!specialList) return nullptr;
  for (const PlayerSpecialProperty& s : *specialList)
    if (s.animation == hash) return &s;
  return nullptr;
}

const ComboProperty* PlayerAttributes::GetComboData(const std::string& hash) const {
  for (const ComboProperty& c : comboList)
    if (c.animationHash == hash) return &c;
  return nullptr;
}

float PlayerAttributes::GetJumpSpeed(int index) const {
  // Unlike special slots, jumps count from 0: a form with 2 speeds accepts 0 and 1. Before
  // Configure has run there is no list, and the answer is 0.
  if (!jumpSpeed || index < 0 || size_t(index) >= jumpSpeed->size()) {
    engine::log::Warning(engine::log::Cat("fighter: no jump speed ", index));
    return 0;
  }
  return (*jumpSpeed)[size_t(index)];
}

const ::TeleportProperty* PlayerAttributes::TeleportProperty() const {
  return character ? character->teleportProperty.Get() : nullptr;
}

const ::DashProperty* PlayerAttributes::DashProperty() const {
  return character ? character->dashProperty.Get() : nullptr;
}
