/*
 * Keeps collectible counts in memory beside their saved form. Load builds the records from the
 * configured cells, so lookups find nothing before it has run. Increases, decreases and resets go
 * through Set, which saves by way of the landing: value moves after the group lands, while
 * GetValue already includes the pending change. Lookups hand out pointers into data, which must
 * not grow while such a pointer or an open group is in use.
 */
#include "economy/money/CurrencyManager.h"

#include <charconv>

#include "economy/money/Amounts.h"
#include "economy/money/Vip.h"
#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"

namespace lg = engine::log;

// The load key takes part, so a count saved under one load key is not found under another.
std::string CurrencyData::SaveKey() const {
  return property.cryptoKey + key + CurrencyTypeName(property.layer) +
         CurrencyTypeName(property.type);
}

void CurrencyData::Load(const std::string& loadKey) {
  key = loadKey;
  engine::PreferenceStore& prefs = engine::World::Current().prefs();
  const int saved = prefs.GetInt(SaveKey(), 0);
  value = ClampAmount(saved);
  if (saved != value) {
    lg::Warning(lg::Cat("currency: the saved count '", SaveKey(), "' of ", saved,
                        " is out of range; rewritten as ", value));
    prefs.SetInt(SaveKey(), value);
  }
}

bool CurrencyData::Set(int64_t next) {
  return landing_.Save(value, ClampAmount(next), [this](engine::PreferenceStore& prefs, int v) {
    return prefs.SetInt(SaveKey(), v);
  });
}

bool CurrencyData::Save() {
  return Set(GetValue());
}

bool CurrencyData::Increase(const std::string& amount) {
  int n = 0;
  auto r = std::from_chars(amount.data(), amount.data() + amount.size(), n);
  // The whole text must parse: "12a" stops early and "+5" does not start, while "-3" is accepted
  // and lowers the count.
  if (r.ec != std::errc() || r.ptr != amount.data() + amount.size()) {
    lg::Error(lg::Cat("currency increase: '", amount, "' is not a whole number"));
    return false;
  }
  return Set(int64_t(GetValue()) + n);
}

bool CurrencyData::Increase(int amount) {
  // Widened before multiplying: 2,000,000,000 with a factor of 3 makes 6,000,000,000, which Set
  // brings down to 2,147,483,647.
  return Set(int64_t(GetValue()) + ((vip && vip->isVip) ? int64_t(amount) * vipFactor : amount));
}

// Taking 5 from 2 leaves 0 and still succeeds, so a true result does not mean the count covered
// the amount.
bool CurrencyData::Decrease(int amount) {
  return Set(int64_t(GetValue()) - amount);
}

bool CurrencyData::SetValue(int amount) {
  return Set(amount);
}

bool CurrencyData::Reset() {
  return Set(0);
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

bool CurrencyManager::IncreaseRandom(CurrencyType layer, int amount) {
  auto list = ByLayer(layer);
  if (list.empty()) {
    lg::Error(lg::Cat("no currency on layer ", CurrencyTypeName(layer)));
    return false;
  }
  return list[engine::Random::Range(0, static_cast<int>(list.size()))]->Increase(amount);
}

bool CurrencyManager::DecreaseByLayer(CurrencyType layer) {
  auto group = engine::World::Current().prefs().Begin();
  // Returning early skips Commit, so the cells already lowered do not land either.
  for (CurrencyData* d : ByLayer(layer))
    if (!d->Decrease(defaultValue)) return false;
  return group.Commit();
}

// A layer without cells counts as available.
bool CurrencyManager::AllAvaiableByLayer(CurrencyType layer) {
  for (CurrencyData* d : ByLayer(layer))
    if (d->GetValue() <= 0) return false;
  return true;
}
