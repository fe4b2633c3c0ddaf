#pragma once
// Money kinds, the price record of store entries and the unlock settings of what the store
// and the outfit screens offer.

enum class DinheiroType {
  Amarelo = 0,
  Vermelho = 1,
  Azul = 2,
  Universal = 3,
  SilverCoin = 4,
  Advertsing = 5,  // a price paid by watching rewarded adverts
};

enum class StoreObjectType { Mission = 0, Diamonds = 1, Advertising = 3 };

// The price of an item, ability or technique store entry.
struct ShopProperty {
  int value = 0;
  DinheiroType moneyType = DinheiroType::Amarelo;
  int Value() const { return value; }
  template <class V>
  void Fields(V& v) {
    v("value", value);
    v("moneyType", moneyType);
  }
};

// How an outfit piece or an inventory entry is obtained.
struct PurchaseSettings {
  bool isDefault = false;  // owned from the start
  bool blocked = false;    // not offered (an outfit piece is listed only once unlocked)
  DinheiroType moneyType = DinheiroType::Amarelo;
  int value = 0;  // the price; for the advert kind, the number of adverts to watch
  StoreObjectType unlockType = StoreObjectType::Mission;

  bool IsDefault() const { return isDefault; }
  bool Blocked() const { return blocked; }
  DinheiroType Type() const { return moneyType; }
  int Value() const { return value; }
  StoreObjectType UnlockType() const { return unlockType; }
  template <class V>
  void Fields(V& v) {
    v("isDefault", isDefault);
    v("blocked", blocked);
    v("moneyType", moneyType);
    v("value", value);
    v("unlockType", unlockType);
  }
};
