#pragma once
// Event definitions of the main configuration. The list is polymorphic: each element names
// its kind under "$type" ("BaseEventProperty" or "CollectEventProperty"). The puzzle event
// stands apart, with its screen's texts and its weighted prizes.

#include <memory>
#include <string>
#include <vector>

#include "data/Currency.h"
#include "data/FortuneWheel.h"
#include "data/Rewards.h"
#include "data/Values.h"

struct BaseEventProperty {
  std::string id;
  std::string name;
  std::string key;  // description key in the localised string tables
  ResourcePath resourcePath;

  virtual ~BaseEventProperty() = default;
  virtual const std::string& Name() const { return name; }
  virtual const ResourcePath& GetResourcePath() const { return resourcePath; }
  virtual const std::string& Id() const { return id; }
  virtual const std::string& Key() const { return key; }

  template <class V>
  void Fields(V& v) {
    v("id", id);
    v("name", name);
    v("key", key);
    v("resourcePath", resourcePath);
  }
};

struct CollectEventProperty : BaseEventProperty {
  CurrencyType currencyType = CurrencyType::Type1;
  CurrencyType currencyLayer = CurrencyType::Type1;
  int target = 0;
  bool loop = true;
  std::vector<std::shared_ptr<BaseRewardItem>> rewardData;

  template <class V>
  void Fields(V& v) {
    BaseEventProperty::Fields(v);
    v("currencyType", currencyType);
    v("currencyLayer", currencyLayer);
    v("target", target);
    v("loop", loop);
    v("rewardData", rewardData);
  }
};

struct EventProperty {
  std::string tittle;
  std::string description;
  std::vector<FortuneWheelItem> reward;

  const std::string& Tittle() const { return tittle; }
  const std::string& Description() const { return description; }
  const std::vector<FortuneWheelItem>& Reward() const { return reward; }

  template <class V>
  void Fields(V& v) {
    v("tittle", tittle);
    v("description", description);
    v("reward", reward);
  }
};

// Registers the polymorphic kinds of the data records (events, gadgets, outfit pieces,
// specials and their conditions, techniques); idempotent.
void RegisterDataKinds();
