#pragma once
// Money kinds and the price record of store entries.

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
