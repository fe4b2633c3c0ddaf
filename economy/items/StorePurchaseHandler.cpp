#include "economy/items/StorePurchaseHandler.h"

#include "data/Money.h"
#include "economy/money/Dinheiro.h"

void StorePurchaseHandler::Purchase(const PurchaseSettings& shopData, IPurchase& purchase) {
  if (shopData.Blocked()) return purchase.OnFail();
  Dinheiro* wallet = dinheiroManager ? dinheiroManager->GetDinheiro(shopData.Type()) : nullptr;
  if (!wallet || !wallet->CanPay(shopData.Value())) return purchase.OnFail();
  // What is bought is written before the payment, so a run stopped between the two writes
  // may leave it unpaid, never paid and not given.
  purchase.OnSucess();
  wallet->Pagar(shopData.Value(), true);
}
