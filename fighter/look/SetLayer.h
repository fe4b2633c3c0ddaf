#pragma once
// Gives its object's renderer (the trail renderer unless `isText`) a sorting layer id and a
// sorting order, both `currentLayer`, once before the first frame.

#include "engine/core/Component.h"

class SetLayer : public engine::Component {
 public:
  int currentLayer = 20;
  bool isText = false;

  void Start() override;
};
