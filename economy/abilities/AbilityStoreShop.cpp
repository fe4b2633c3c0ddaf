/*
 * Builds the preference keys for owned and equipped abilities and carries out purchases. Both keys
 * use the focus indexes, so ownership and choice belong to one skin of one form.
 */
#include "economy/abilities/AbilityStoreShop.h"

#include "data/Roster.h"
#include "economy/money/Dinheiro.h"
#include "engine/core/GameObject.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/World.h"

std::string AbilityStoreShop::SelectedKey(const StoreFocus& focus) {
  return "SelectedAbility" +
         AbilityCode(focus.listId, focus.characterId, focus.alternativeId, focus.skinId);
}

// The ability id ends the key, giving each ability its own flag, while SelectedKey has one slot
// per skin.
std::string AbilityStoreShop::OwnedKey(const StoreFocus& focus, int abilityId) {
  return "Habilidade" +
         AbilityCode(focus.listId, focus.characterId, focus.alternativeId, focus.skinId) +
         std::to_string(abilityId);
}

void AbilityStoreShop::TryToBuyAbility(const AbilityStoreObject& ability, const Action& onSucess,
                                       const Action& onFail) {
  Dinheiro* wallet =
      dinheiroManager ? dinheiroManager->GetDinheiro(ability.shop.moneyType) : nullptr;
  // A missing wallet is treated like one that cannot pay, and nothing is written.
  if (!wallet || !wallet->CanPay(ability.shop.value)) {
    if (onFail) onFail();
    return;
  }
  gameObject()->world().prefs().SetBool(OwnedKey(ReadFocus(store), ability.id), true);
  wallet->Pagar(ability.shop.value, true);
  // The callback comes last because the manager reads the owned flag in it.
  if (onSucess) onSucess();
}
