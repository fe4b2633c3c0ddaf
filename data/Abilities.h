#pragma once
// The store entry of an ability a skin can carry. What an ability does in a match comes with
// the fighter; the store sells and equips it by its id.

#include <string>

#include "data/LanguageRecords.h"
#include "data/Money.h"

enum class AbilityType { Nothing = 0, Passive, Agressive, Unique };

struct AbilityStoreObject {
  int id = 0;        // the value saved as the equipped ability; 0 means none
  std::string icon;  // sprite path
  LanguageOptions tittle;
  LanguageOptions description;
  ShopProperty shop;
  AbilityType type = AbilityType::Nothing;
  bool needMission = false;
  template <class V>
  void Fields(V& v) {
    v("id", id);
    v("icon", icon);
    v("tittle", tittle);
    v("description", description);
    v("shop", shop);
    v("type", type);
    v("needMission", needMission);
  }
};
