/*
 * Switches the special buttons on and off, all at once or one by id, through a single helper that
 * keeps interactability and image alpha in step.
 */
#include "multiplayer/hud/IngameUI.h"

#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "multiplayer/arena/ArenaComponents.h"
#include "multiplayer/arena/RoomConfiguration.h"

float IngameUI::Alpha() const {
  ArenaComponents* arena = ArenaComponents::Get();
  ::RoomConfiguration* room = arena ? arena->RoomConfiguration.Get() : nullptr;
  return room ? room->ButtonAlpha() : buttonAlpha;
}

void IngameUI::SetButton(engine::Button* button, bool on) {
  if (!button) return;
  button->SetInteractable(on);
  // The alpha is computed afresh on each call, so disabling twice does not fade further: with 0.8
  // it is 0.6 both times.
  if (auto* image = button->GetComponent<engine::Image>())
    image->color.a = on ? Alpha() : Alpha() - 0.2f;
}

void IngameUI::OnUseSkill() {
  for (auto& b : specialButton) SetButton(b.Get(), false);
}

void IngameUI::OnFinishSkill() {
  for (auto& b : specialButton) SetButton(b.Get(), true);
}

void IngameUI::OnSkill(int id) {
  // Id 1 is entry 0; zero, negative and too large ids are ignored, and the sign is tested before
  // the cast to size_t.
  if (id >= 1 && size_t(id) <= specialButton.size())
    SetButton(specialButton[size_t(id - 1)].Get(), false);
}

void IngameUI::OnSkillFinish(int id) {
  if (id >= 1 && size_t(id) <= specialButton.size())
    SetButton(specialButton[size_t(id - 1)].Get(), true);
}
