#include "economy/money/CurrencyManager.h"

#include <charconv>

#include "economy/money/Amounts.h"
#include "economy/money/Vip.h"
#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"

namespace lg = engine::log;

std::string CurrencyData::SaveKey() const {
  return property.cryptoKey + key + CurrencyTypeName(property.layer) +
         CurrencyTypeName(property.type);
}

void CurrencyData::Load(const std::string& loadKey) {
  key = loadKey;
  value = engine::World::Current().prefs().GetInt(SaveKey(), 0);
}

void CurrencyData::Save() const {
  engine::World::Current().prefs().SetInt(SaveKey(), value);
}

void CurrencyData::Increase(const std::string& amount) {
  int n = 0;
  auto r = std::from_chars(amount.data(), amount.data() + amount.size(), n);
  if (r.ec != std::errc() || r.ptr != amount.data() + amount.size()) {
    lg::Error(lg::Cat("currency increase: '", amount, "' is not a whole number"));
    return;
  }
  value = AddAmounts(value, n);
  Save();
}

void CurrencyData::Increase(int amount) {
  value = AddAmounts(value, (vip && vip->isVip) ? int64_t(amount) * vipFactor : amount);
  Save();
}

void CurrencyData::Decrease(int amount) {
  value = AddAmounts(value, -int64_t(amount));
  Save();
}

void CurrencyData::SetValue(int amount) {
  value = amount;
  Save();
}

void CurrencyData::Reset() {
  value = 0;
  Save();
}

void CurrencyManager::Load(const std::string& encryptKey) {
  for (const auto& p : database) {
    CurrencyData d(p);
    d.vip = vip;
    d.vipFactor = vipFactor;
    d.Load(encryptKey);
    data.push_back(std::move(d));
  }
}

CurrencyData* CurrencyManager::GetData(CurrencyType layer, CurrencyType type) {
  for (auto& d : data)
    if (d.property.type == type && d.property.layer == layer) return &d;
  lg::Warning(lg::Cat("no currency ", CurrencyTypeName(layer), "/", CurrencyTypeName(type)));
  return nullptr;
}

std::vector<CurrencyData*> CurrencyManager::ByLayer(CurrencyType layer) {
  std::vector<CurrencyData*> out;
  for (auto& d : data)
    if (d.property.layer == layer) out.push_back(&d);
  return out;
}

void CurrencyManager::IncreaseRandom(CurrencyType layer, int amount) {
  auto list = ByLayer(layer);
  if (list.empty()) {
    lg::Error(lg::Cat("no currency on layer ", CurrencyTypeName(layer)));
    return;
  }
  list[engine::Random::Range(0, static_cast<int>(list.size()))]->Increase(amount);
}

void CurrencyManager::DecreaseByLayer(CurrencyType layer) {
  for (CurrencyData* d : ByLayer(layer)) d->Decrease(defaultValue);
}

bool CurrencyManager::AllAvaiableByLayer(CurrencyType layer) {
  for (CurrencyData* d : ByLayer(layer))
    if (d->value <= 0) return false;
  return true;
}
