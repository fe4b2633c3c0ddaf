#pragma once
// Technique records: the technique asset's identity and its store entry.

#include <string>

#include "data/Money.h"

// The base of every technique; its kinds (with their behaviour in a match) come with the
// fighter. Only the identity is read outside the match.
struct BaseTechniqueProperty {
  int id = 0;
  int type = 0;
  float mp = 0;
  virtual ~BaseTechniqueProperty() = default;
  template <class V>
  void Fields(V& v) {
    v("id", id);
    v("type", type);
    v("mp", mp);
  }
};

struct TechniqueSelectionObject {
  int id = 0;
  StoreObjectType type = StoreObjectType::Mission;
  ShopProperty shopProperty;
  template <class V>
  void Fields(V& v) {
    v("id", id);
    v("type", type);
    v("shopProperty", shopProperty);
  }
};
