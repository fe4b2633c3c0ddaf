#pragma once
// One slot of the lucky wheel: its prize's icon and chance, and a background that is bright
// while the highlight is on it and half transparent otherwise.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/Interfaces.h"

class RouletteSlot : public engine::Component {
 public:
  engine::Ref<engine::Image> background;
  engine::Ref<engine::Image> icon;
  engine::Ref<engine::Text> description;  // not written
  engine::Ref<engine::Text> percent_txt;
  bool initialized = false;

  // The icon and the chance as "12.50%"; the first time the icon also turns opaque white.
  void Init(SpritePtr sprite, float percent);
  void Enable();
  void Disable();
};
