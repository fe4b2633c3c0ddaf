/*
 * Checks the entry and the wallet first, then opens the group before the receiver gives, so that
 * its saves and the payment land together or not at all.
 */
#include "economy/items/StorePurchaseHandler.h"

#include "data/Money.h"
#include "economy/money/Dinheiro.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/World.h"
#include "ui/NotSaved.h"

bool StorePurchaseHandler::Purchase(const PurchaseSettings& shopData, IPurchase& purchase) {
  if (shopData.Blocked()) {
    purchase.OnFail();
    return false;
  }
  Dinheiro* wallet = dinheiroManager ? dinheiroManager->GetDinheiro(shopData.Type()) : nullptr;
  if (!wallet || !wallet->CanPay(shopData.Value())) {
    purchase.OnFail();
    return false;
  }
  auto group = gameObject()->world().prefs().Begin();
  if (!purchase.OnSucess()) {
    // A group that is still ok means the receiver itself gave nothing; otherwise a save failed, so
    // the player is told.
    if (group.ok())
      engine::log::Error("purchase: nothing could be given; nothing is paid");
    else
      ShowNotSaved();
    return false;
  }
  if (wallet->Pagar(shopData.Value(), true) && group.Commit()) return true;
  ShowNotSaved();
  return false;
}
