#pragma once
// The conversion table of the money kinds and the conversion itself. One conversion takes the
// source entry's quantity from the source wallet (bonus first) and adds the target record's
// amount to the target wallet's main balance, both headers refreshed, in one group of the
// preference store: both land or neither. It goes ahead only while the source total covers
// the quantity, so a source balance never drops below 0.
//
// A pair is the first entry of the source kind and, in it, the first record of the target
// kind. A pair the table lacks, or whose quantity or amount is not above 0, converts nothing:
// ConvertDiamond refuses it and GetConverterValue gives 0 (both logged).

#include <vector>

#include "data/Money.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class Dinheiro;
class DinheiroManager;

struct DiamondConvertValue {
  DinheiroType type = DinheiroType::Amarelo;  // the target kind
  int value = 0;                              // given by one conversion
  DinheiroType Type() const { return type; }
  int Value() const { return value; }
  template <class V>
  void Fields(V& v) {
    v("type", type);
    v("value", value);
  }
};

struct DiamondConvertProperty {
  DinheiroType type = DinheiroType::Universal;  // the source kind
  std::vector<DiamondConvertValue> value;
  int quantity = 0;  // taken by one conversion
  DinheiroType Type() const { return type; }
  const std::vector<DiamondConvertValue>& Value() const { return value; }
  int Quantity() const { return quantity; }
  template <class V>
  void Fields(V& v) {
    v("type", type);
    v("value", value);
    v("quantity", quantity);
  }
};

class DiamondConverter : public engine::Component {
 public:
  std::vector<DiamondConvertProperty> convertList;
  engine::Ref<DinheiroManager> dinheiroManager;

  float GetConverterValue(DinheiroType currentType, DinheiroType toType) const;
  // The wallet's total is above 0 and covers the quantity of its kind's entry.
  bool ValidateConverter(const Dinheiro& money) const;
  // The pair is usable and the source wallet covers its quantity.
  bool CanConvert(DinheiroType currentType, DinheiroType toType) const;
  // One conversion; false (nothing changed) when refused, or when it could not be saved (the
  // player is told).
  bool ConvertDiamond(DinheiroType currentType, DinheiroType toType);
  // Whether the table holds a usable pair.
  bool HasPair(DinheiroType currentType, DinheiroType toType) const;

 private:
  const DiamondConvertProperty* Source(DinheiroType type) const;
  const DiamondConvertValue* Target(const DiamondConvertProperty& source,
                                    DinheiroType toType) const;
};
