#pragma once
// The character configuration window: two entries, "Aura" and "Name Color", in the shared
// icon grid, each opening its window.

#include <memory>

#include "engine/core/Component.h"

namespace engine {
class Sprite;
}

class AuraMenu;
class DynamicScrollWindow;
class MultipleSquareWindow;
class NicknameColorMenu;

class CharacterConfiguration : public engine::Component {
 public:
  engine::Ref<AuraMenu> _auraMenu;
  engine::Ref<NicknameColorMenu> _nicknameColor;
  engine::Ref<DynamicScrollWindow> dynamicScrollWindow;  // not read
  std::shared_ptr<engine::Sprite> backgroundIcon;        // of the grid cells
  engine::Ref<MultipleSquareWindow> iconGrid;            // empty: the shared one

  void Request();
  // 0 opens the aura window, 1 the nickname colour window, anything else nothing.
  void OnSelect(int index);
};
