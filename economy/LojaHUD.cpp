/*
 * Pairs texts with wallets by position, and on destruction clears the wallet references that point
 * at those texts.
 */
#include "economy/LojaHUD.h"

#include "economy/money/Dinheiro.h"
#include "engine/ui/Text.h"

void LojaHUD::UpdateGUI() {
  if (!dinheiroManager) return;
  const int count = static_cast<int>(diamanteText.size());
  // The shorter list sets the end: three texts and two wallets stop after i = 1.
  for (int i = 0; i < count && static_cast<size_t>(i) < dinheiroManager->dinheiroList.size(); ++i)
    if (Dinheiro* wallet = dinheiroManager->GetDinheiro(i))
      wallet->UpdateDinheiroHUD(diamanteText[static_cast<size_t>(i)].Get());
}

void LojaHUD::OnDestroy() {
  if (!dinheiroManager) return;
  // A wallet since attached to some other text does not match and keeps it.
  for (Dinheiro& wallet : dinheiroManager->dinheiroList)
    for (const auto& text : diamanteText)
      if (wallet.dinheiroText.Get() == text.Get()) wallet.dinheiroText.Reset();
}
