#pragma once
// The store button that opens the technique store on the character on view.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class TechniqueSelection;

class TechniqueStoreMenu : public engine::Component {
 public:
  engine::Ref<TechniqueSelection> _selection;
  void OpenMenu();
};
