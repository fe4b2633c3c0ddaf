/*
 * Locks and dims the special buttons when a skill starts and restores them when it ends, either
 * all together or one by id. Every change goes through SetButton, which keeps a button's
 * interactable state and its opacity in step.
 */
#include "multiplayer/IngameUI.h"

#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"

void IngameUI::SetButton(engine::Button* button, bool on) {
  if (!button) return;
  button->SetInteractable(on);
  // The tint is overwritten with white, and a locked button is 0.2 more transparent: a buttonAlpha
  // of 1 gives 0.8.
  if (auto* image = button->GetComponent<engine::Image>())
    image->color = engine::Color{1, 1, 1, on ? buttonAlpha : buttonAlpha - 0.2f};
}

void IngameUI::OnUseSkill() {
  for (auto& b : specialButton) SetButton(b.Get(), false);
}

void IngameUI::OnFinishSkill() {
  for (auto& b : specialButton) SetButton(b.Get(), true);
}

void IngameUI::OnSkill(int id) {
  // Ids count from 1, so id 1 is entry 0. Without the first test, id 0 would pass the size test
  // and index far outside the list.
  if (id >= 1 && size_t(id) <= specialButton.size())
    SetButton(specialButton[size_t(id - 1)].Get(), false);
}

void IngameUI::OnSkillFinish(int id) {
  if (id >= 1 && size_t(id) <= specialButton.size())
    SetButton(specialButton[size_t(id - 1)].Get(), true);
}
