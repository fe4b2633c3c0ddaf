#pragma once
// One cell of the collectible-currency grid (8 layers of 8 types).

#include <string>

enum class CurrencyType { Type1 = 0, Type2, Type3, Type4, Type5, Type6, Type7, Type8 };

// The member name of a currency layer or type, as saved keys write it ("Type1" ... "Type8").
std::string CurrencyTypeName(CurrencyType type);

struct CurrencyProperty {
  int id = 0;
  CurrencyType layer = CurrencyType::Type1;
  CurrencyType type = CurrencyType::Type1;
  std::string cryptoKey;  // prefix of the cell's save key
  std::string icon;       // sprite path

  int Id() const { return id; }
  const std::string& CryptoKey() const { return cryptoKey; }
  CurrencyType Layer() const { return layer; }
  CurrencyType Type() const { return type; }

  template <class V>
  void Fields(V& v) {
    v("id", id);
    v("layer", layer);
    v("type", type);
    v("cryptoKey", cryptoKey);
    v("icon", icon);
  }
};
