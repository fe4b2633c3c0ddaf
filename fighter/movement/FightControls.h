#pragma once
// The on-screen fight controls of the match screen and the button they are made of. Every
// control drives the local fighter through the arena's input controller (the input gate), as
// the keys do: directions, jump, guard and charge act while held and stop on release; melee,
// the three specials, the transformation, the technique pair and the ability act on press.
// The technique pair and the ability button are wired to their managers, which enable them.

namespace engine {
class RectTransform;
}
class ArenaComponents;

#include "engine/ui/Event.h"
#include "engine/ui/Selectable.h"

// A button that reports its press and its release (also when it is switched off while held).
class FightButton : public engine::Button {
 public:
  engine::UiEvent<> onPress, onRelease;

  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;
  void OnDisable() override;
  bool Held() const { return held_; }

 private:
  void Release();
  bool held_ = false;
};

// Builds the controls over parent (a full-screen rectangle of the 1280 × 720 reference canvas).
void BuildFightControls(engine::RectTransform* parent, ArenaComponents& arena);
