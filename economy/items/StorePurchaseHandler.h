#pragma once
// Buys a purchase screen's entry with money: a blocked entry, or a wallet whose total (main and
// bonus) is below the price, fails and pays nothing; otherwise the receiver hears of the
// success (and gives what was bought) and then the price is paid (bonus first, the header
// refreshed). What a success gives and what a failure shows are the receiver's business.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

struct PurchaseSettings;
class DinheiroManager;

// The receiver of a purchase's outcome.
class IPurchase {
 public:
  virtual ~IPurchase() = default;
  virtual void OnSucess() = 0;
  virtual void OnFail() = 0;
};

class StorePurchaseHandler : public engine::Component {
 public:
  engine::Ref<DinheiroManager> dinheiroManager;

  void Purchase(const PurchaseSettings& shopData, IPurchase& purchase);
};
