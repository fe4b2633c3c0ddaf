/*
 * Turns reward records into changes of the saved state. Each kind looks up the manager it needs in
 * RewardServices when it is granted, so the services must be set by then; one that is not set is
 * logged, except for events, and grants nothing. GetReward returns nothing, so a source cannot
 * learn from it whether the grant succeeded. No group is opened here: a source that needs several
 * grants to land together opens one around the calls.
 */
#include "economy/rewards/RewardKinds.h"

#include "characters/PlayerInfo.h"
#include "economy/EventManager.h"
#include "economy/items/ItemManager.h"
#include "economy/money/CurrencyManager.h"
#include "economy/money/Dinheiro.h"
#include "economy/money/Vip.h"
#include "economy/rewards/RewardServices.h"
#include "economy/techniques/TechniqueStatic.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/World.h"

namespace lg = engine::log;

namespace {

RewardServices& Services() {
  return engine::World::Current().Service<RewardServices>();
}

engine::PreferenceStore& Prefs() {
  return engine::World::Current().prefs();
}

// The character a technique reward is for: the given one, else the current character.
std::string TargetCharacter(const std::string& optionalValue) {
  // The result is empty when there is no player info or no current character; callers that need an
  // id must check.
  if (!optionalValue.empty()) return optionalValue;
  return Services().CurrentCharacterId();
}

// Returns void so that a GetReward can log and leave in one return statement.
void Missing(const char* what, const BaseRewardItem& reward) {
  lg::Error(lg::Cat("reward '", reward.name, "': no ", what, "; nothing is granted"));
}

}  // namespace

std::string RewardServices::CurrentCharacterId() const {
  const Character* current = playerInfo ? playerInfo->GetCharacter() : nullptr;
  return current ? current->uniqueId : std::string();
}

void RegisterRewardKinds() {
  // The names are what the data's "$type" is matched against, so renaming one here means changing
  // the data too.
  auto& kinds = engine::json::PolyRegistry<BaseRewardItem>::Get();
  kinds.Register<RewardCharacter>("RewardCharacter");
  kinds.Register<RewardCoin>("RewardCoin");
  kinds.Register<RewardCurrency>("RewardCurrency");
  kinds.Register<RewardEvent>("RewardEvent");
  kinds.Register<RewardExp>("RewardExp");
  kinds.Register<RewardItem>("RewardItem");
  kinds.Register<RewardMoon>("RewardMoon");
  kinds.Register<RewardTechnique>("RewardTechnique");
  kinds.Register<RewardTransformation>("RewardTransformation");
  kinds.Register<RewardVIP>("RewardVIP");
}

// Character 3, alternative 1 and list 0 give "PersonagemLiberado31"; list 2 gives
// "PersonagemLiberado312". A changed form would no longer find unlocks already saved.
std::string RewardCharacter::UnlockKey(const SelectCharacter& c) {
  return "PersonagemLiberado" + std::to_string(c.characterId) + std::to_string(c.characterAltId) +
         (c.characterListId != 0 ? std::to_string(c.characterListId) : std::string());
}

void RewardCharacter::GetReward(const std::string&) {
  Prefs().SetBool(UnlockKey(characterInfo), true);
}

void RewardCoin::GetReward(const std::string&) {
  DinheiroManager* money = Services().dinheiroManager.Get();
  Dinheiro* wallet = money ? money->GetDinheiro(moneyType) : nullptr;
  if (!wallet) return Missing("wallet of its money kind", *this);
  // The header is not refreshed here; an attached text keeps the old total until its next update.
  wallet->Adicionar(moneyValue, false);
}

void RewardCurrency::GetReward(const std::string&) {
  CurrencyManager* currencies = Services().currencyManager.Get();
  if (!currencies) return Missing("currency manager", *this);
  // A random reward ignores currencyType. Both paths end in the same Increase, so the VIP factor
  // applies to either.
  if (random) {
    currencies->IncreaseRandom(layer, value);
    return;
  }
  CurrencyData* cell = currencies->GetData(layer, currencyType);
  if (!cell) return Missing("currency of its cell", *this);
  cell->Increase(value);
}

void RewardEvent::GetReward(const std::string&) {
  EventManager* events = Services().eventManager.Get();
  // An event that is not accepted is an ordinary case and passes without a log line.
  if (!events || !events->Contains(eventId)) return;
  for (const auto& reward : data)
    if (reward) reward->GetReward("");
}

void RewardExp::GetReward(const std::string&) {
  // The service is a callable rather than a component, and an unset one tests as false.
  const auto& experienceOf = Services().experience;
  if (!experienceOf) return Missing("experience manager", *this);
  experienceOf(experience);
}

void RewardItem::GetReward(const std::string&) {
  ItemManager* items = Services().itemManager.Get();
  if (!items) return Missing("item manager", *this);
  items->RegisterItem(property);
}

void RewardTechnique::GetReward(const std::string& optionalValue) {
  TechniqueStatic* techniques = Services().technique.Get();
  if (!techniques || !property) return Missing("technique", *this);
  techniques->RewardTechnique(property, TargetCharacter(optionalValue));
}

void RewardMoon::GetReward(const std::string& optionalValue) {
  // Resolved once, so that the mission flag and the technique go to the same character; the target
  // passed on is not empty and is therefore taken as it is.
  const std::string target = TargetCharacter(optionalValue);
  if (target.empty()) return Missing("character to grant it to", *this);
  Prefs().SetBool("MoonMissionComplete" + target, true);
  RewardTechnique::GetReward(target);
}

void RewardTransformation::GetReward(const std::string&) {
  const std::string key = "Transformacao" + characterId;
  // With level 3 stored, a reward of 2 or 3 writes nothing and 4 replaces it. A character without
  // a saved level counts as 0.
  if (Prefs().GetInt(key, 0) >= transformation) {
    lg::Warning("Error");
    return;
  }
  Prefs().SetInt(key, transformation);
}

void RewardVIP::GetReward(const std::string&) {
  // The flag joins the group the source has open, and a repeated reward just saves true again.
  if (Vip* vip = Services().vip.Get())
    vip->SetVipStatus();
  else
    Missing("VIP flag", *this);
}
