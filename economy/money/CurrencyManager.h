#pragma once
// Collectible currencies: one saved count per configured cell of the 8 × 8 grid.

#include <memory>
#include <string>
#include <vector>

#include "data/Currency.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class Vip;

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
  void Save() const;
  int GetValue() const { return value; }
  // A decimal text amount; anything else is logged and adds nothing.
  void Increase(const std::string& amount);
  // With the VIP factor for a VIP player.
  void Increase(int amount);
  void Decrease(int amount);
  void SetValue(int amount);
  void Reset();

  // Set by the manager: the VIP flag and the configured VIP factor.
  engine::Ref<Vip> vip;
  int vipFactor = 1;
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
  void IncreaseRandom(CurrencyType layer, int amount);
  void DecreaseByLayer(CurrencyType layer);
  bool AllAvaiableByLayer(CurrencyType layer);

 private:
  std::vector<CurrencyData*> ByLayer(CurrencyType layer);
};
