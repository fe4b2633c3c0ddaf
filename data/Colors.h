/*
 * Each record keeps its colour twice, as a ColorValue and as hex text, so an edit must change
 * both; Fields shows them to a visitor under fixed keys.
 */
#pragma once
// Nickname colours and clan colours of the catalogue.

#include <string>

#include "data/Values.h"

struct ColorProperty {
  ColorValue color;
  std::string hex;
  const std::string& Hex() const { return hex; }
  template <class V>
  void Fields(V& v) {
    v("color", color);
    v("hex", hex);
  }
};

struct ColorProps {
  std::string name;
  ColorValue color;
  std::string colorHex;
  int colorPrice = 0;
  template <class V>
  void Fields(V& v) {
    v("name", name);
    v("color", color);
    v("colorHex", colorHex);
    v("colorPrice", colorPrice);
  }
};
