#pragma once
// One money offer of the advert screens: its name, the base amount paid per video watched, its
// icon and the money kind paid.

#include <string>

#include "data/LanguageRecords.h"
#include "data/Money.h"

struct AdvertisingReward {
  LanguageOptions tittle;
  int value = 0;
  std::string icon;  // resource path of the sprite
  DinheiroType moneyType = DinheiroType::Amarelo;

  const LanguageOptions& Tittle() const { return tittle; }
  int Value() const { return value; }
  const std::string& Icon() const { return icon; }
  DinheiroType MoneyType() const { return moneyType; }

  template <class V>
  void Fields(V& v) {
    v("tittle", tittle);
    v("value", value);
    v("icon", icon);
    v("moneyType", moneyType);
  }
};
