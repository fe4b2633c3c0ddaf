#include "economy/upgrades/UpgradeItemStore.h"

#include "data/Upgrades.h"
#include "economy/LojaComponents.h"
#include "economy/adverts/AdvertisingManager.h"
#include "economy/money/Dinheiro.h"

bool UpgradeItemStore::BuyUpgrade(const UpgradeRule& upgradeRule, int upgradePrice,
                                  const Action& onBuyUpgrade) {
  Dinheiro* wallet =
      dinheiroManager ? dinheiroManager->GetDinheiro(upgradeRule.moneyType) : nullptr;
  if (!wallet || !wallet->CanPay(upgradePrice)) {
    LojaComponents* loja = LojaComponents::Get();
    if (AdvertisingManager* offers = loja ? loja->_advertising.Get() : nullptr)
      offers->OpenSelection();
    return false;
  }
  if (onBuyUpgrade) onBuyUpgrade();
  wallet->Pagar(upgradePrice, true);
  return true;
}
