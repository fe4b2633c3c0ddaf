#include "economy/money/Vip.h"

#include "engine/core/PreferenceStore.h"
#include "engine/core/World.h"
#include "engine/ui/Selectable.h"

void VipSaveController::SaveVipStatus(bool isVip) {
  engine::World::Current().prefs().SetBool("isVip", isVip);
}

bool VipSaveController::GetVipStatus() const {
  return engine::World::Current().prefs().GetBool("isVip", false);
}

void Vip::LoadVipStatus() {
  isVip = VipSaveController().GetVipStatus();
}

void Vip::SetVipStatus() {
  isVip = true;
  VipSaveController().SaveVipStatus(true);
}

void CheckVipRule::Check() {
  if (button) button->SetInteractable(!(vip && vip->isVip));
}
