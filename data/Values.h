#pragma once
// Small value records of data assets: vectors, colours, layout rectangles and the path of an
// image.

#include <string>

#include "engine/core/Math.h"

struct Vec2Value {
  float x = 0, y = 0;
  engine::Vector2 ToVector2() const { return {x, y}; }
  template <class V>
  void Fields(V& v) {
    v("x", x);
    v("y", y);
  }
};

struct Vec3Value {
  float x = 0, y = 0, z = 0;
  engine::Vector3 ToVector3() const { return {x, y, z}; }
  template <class V>
  void Fields(V& v) {
    v("x", x);
    v("y", y);
    v("z", z);
  }
};

// A colour as four components from 0 to 1; white when not given.
struct ColorValue {
  float r = 1, g = 1, b = 1, a = 1;
  engine::Color ToColor() const { return {r, g, b, a}; }
  template <class V>
  void Fields(V& v) {
    v("r", r);
    v("g", g);
    v("b", b);
    v("a", a);
  }
};

// Names an image: a whole resource, or one sprite of a sheet of several.
struct ResourcePath {
  std::string path;           // relative to the assets folder, without extension
  bool multipleData = false;  // a sheet of several sprites, of which `value` is meant
  int value = 0;

  const std::string& Path() const { return path; }
  bool MultipleData() const { return multipleData; }
  int Value() const { return value; }

  template <class V>
  void Fields(V& v) {
    v("path", path);
    v("multipleData", multipleData);
    v("value", value);
  }
};

// Reads and writes an engine vector as {"x", "y"} inside a record's Fields.
struct Vector2Fields {
  engine::Vector2& value;
  template <class V>
  void Fields(V& v) {
    v("x", value.x);
    v("y", value.y);
  }
};

// A layout rectangle: anchored position and size.
struct CustomRectData {
  engine::Vector2 pos{};
  engine::Vector2 sizeDelta{};
  template <class V>
  void Fields(V& v) {
    Vector2Fields p{pos}, s{sizeDelta};
    v("pos", p);
    v("sizeDelta", s);
  }
};

// A position and a size of a character panel.
struct RectUIConfig {
  engine::Vector2 pos{};
  engine::Vector2 widthHeight{};
  engine::Vector2 Pos() const { return pos; }
  engine::Vector2 WidthHeight() const { return widthHeight; }
  template <class V>
  void Fields(V& v) {
    Vector2Fields p{pos}, s{widthHeight};
    v("pos", p);
    v("widthHeight", s);
  }
};
