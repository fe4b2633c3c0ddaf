/*
 * Checks the wallet, then runs the caller's save and the payment inside one preference group, and
 * calls bought only after the commit. A missing wallet is handled like one that cannot pay.
 */
#include "economy/upgrades/UpgradeItemStore.h"

#include "data/Upgrades.h"
#include "economy/LojaComponents.h"
#include "economy/adverts/AdvertisingManager.h"
#include "economy/money/Dinheiro.h"
#include "engine/core/GameObject.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/World.h"
#include "ui/NotSaved.h"

bool UpgradeItemStore::BuyUpgrade(const UpgradeRule& upgradeRule, int upgradePrice,
                                  const std::function<bool()>& save, const Action& bought) {
  Dinheiro* wallet =
      dinheiroManager ? dinheiroManager->GetDinheiro(upgradeRule.moneyType) : nullptr;
  if (!wallet || !wallet->CanPay(upgradePrice)) {
    LojaComponents* loja = LojaComponents::Get();
    if (AdvertisingManager* offers = loja ? loja->_advertising.Get() : nullptr)
      offers->OpenSelection();
    return false;
  }
  auto group = gameObject()->world().prefs().Begin();
  // The level is written first, so a missing or failed save stops the chain before the wallet is
  // charged.
  if (!save || !save() || !wallet->Pagar(upgradePrice, true) || !group.Commit()) {
    ShowNotSaved();
    return false;
  }
  if (bought) bought();
  return true;
}
