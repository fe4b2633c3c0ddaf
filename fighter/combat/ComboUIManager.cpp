/*
 * Each event method builds its text and passes it to SetMessage, which restarts the one clear-out
 * routine kept in `handle`.
 */
#include "fighter/combat/ComboUIManager.h"

#include "engine/ui/Text.h"
#include "fighter/ArenaLinks.h"
#include "fighter/look/CameraManager.h"

void ComboUIManager::OnCombo() {
  ++count;
  SetMessage("<size=20>" + std::to_string(count) + "</size> <i>hits!</i>");
}

void ComboUIManager::OnRecoil() {
  SetMessage("Recoil");
  if (CameraManager* camera = arenalinks::Camera()) camera->OnCombo();
}

void ComboUIManager::SetMessage(const std::string& message) {
  message_ = message;
  if (engine::Text* label = text.Get()) label->SetText(message);
  // Without this stop, the clear-out of an earlier text would blank the new one and zero the
  // count.
  handle.Stop();
  handle = StartRoutine(ClearOut(this), "ComboClear");
}

engine::Routine ComboUIManager::ClearOut(engine::Ref<ComboUIManager> self) {
  co_await engine::WaitForSeconds{self->cooldown};
  if (ComboUIManager* ui = self.Get()) {
    ui->count = 0;
    ui->message_.clear();
    if (engine::Text* label = ui->text.Get()) label->SetText({});
  }
}
