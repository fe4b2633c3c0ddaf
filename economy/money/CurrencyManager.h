#pragma once
// Collectible currencies: one saved count per configured cell of the 8 × 8 grid. A count
// stays within [0, 2^31 − 1] (a saved one outside is logged and rewritten at load); a change
// joins the preference store's open group and reaches the count held once it has landed.

#include <memory>
#include <string>
#include <vector>

#include "data/Currency.h"
#include "economy/money/Landing.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class Vip;
namespace engine {
class Sprite;
}

class CurrencyData {
 public:
  CurrencyData() = default;
  explicit CurrencyData(CurrencyProperty p) : property(std::move(p)) {}

  std::string name;
  int value = 0;
  CurrencyProperty property;
  std::string key;

  CurrencyType Type() const { return property.type; }
  CurrencyType Layer() const { return property.layer; }
  // The save key: cryptoKey + load key + layer name + type name.
  std::string SaveKey() const;
  void Load(const std::string& loadKey);
  bool Save();
  // The count, as the open group will leave it.
  int GetValue() const { return landing_.Current(value); }
  // A decimal text amount; anything else is logged and adds nothing. False when nothing was
  // saved.
  bool Increase(const std::string& amount);
  // With the VIP factor for a VIP player.
  bool Increase(int amount);
  bool Decrease(int amount);
  bool SetValue(int amount);
  bool Reset();

  // Set by the manager: the VIP flag and the configured VIP factor.
  engine::Ref<Vip> vip;
  int vipFactor = 1;

 private:
  bool Set(int64_t next);
  Landing<int> landing_;
};

// A currency's icon as a record of its own; no screen of the client reads it.
struct CurrentyArt {
  std::shared_ptr<engine::Sprite> currencyIcon;
  const std::shared_ptr<engine::Sprite>& CurrencyIcon() const { return currencyIcon; }
};

struct CurrencyDatabase {
  std::vector<CurrencyProperty> database;
  template <class V>
  void Fields(V& v) {
    v("database", database);
  }
};

class CurrencyManager : public engine::Component {
 public:
  std::vector<CurrencyProperty> database;
  std::vector<CurrencyData> data;
  int defaultValue = 1;
  engine::Ref<Vip> vip;
  int vipFactor = 1;

  virtual void Load(const std::string& encryptKey);
  // The first record of that cell; null when the database lacks it.
  CurrencyData* GetData(CurrencyType layer, CurrencyType type);
  bool IncreaseRandom(CurrencyType layer, int amount);
  // Takes defaultValue from every cell of the layer, in one group.
  bool DecreaseByLayer(CurrencyType layer);
  bool AllAvaiableByLayer(CurrencyType layer);

 private:
  std::vector<CurrencyData*> ByLayer(CurrencyType layer);
};
