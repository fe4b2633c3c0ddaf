#pragma once
// Buys a purchase screen's entry with money: a blocked entry, or a wallet whose total (main and
// bonus) is below the price, fails and pays nothing; otherwise the receiver gives what was
// bought and the price is paid (bonus first, the header refreshed) in one group of the
// preference store. A receiver that gives nothing pays nothing; a purchase that cannot be
// saved keeps neither and tells the player. What a shortfall shows is the receiver's business.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

struct PurchaseSettings;
class DinheiroManager;

// The receiver of a purchase's outcome.
class IPurchase {
 public:
  virtual ~IPurchase() = default;
  // Gives what was bought (inside the purchase's group); false when nothing could be given.
  virtual bool OnSucess() = 0;
  virtual void OnFail() = 0;
};

class StorePurchaseHandler : public engine::Component {
 public:
  engine::Ref<DinheiroManager> dinheiroManager;

  // True once the purchase is saved.
  bool Purchase(const PurchaseSettings& shopData, IPurchase& purchase);
};
