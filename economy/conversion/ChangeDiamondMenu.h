#pragma once
// The buttons' side of the conversion: Open shows the entry menu, Close leaves it.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class ChangeDiamondManager;

class ChangeDiamondMenu : public engine::Component {
 public:
  engine::Ref<ChangeDiamondManager> _manager;
  void Open();
  void Close();
};
