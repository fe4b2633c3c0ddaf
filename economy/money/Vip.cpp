/*
 * Keeps the held VIP flag in step with the saved one: loading copies it in, and setting it saves
 * first and turns the held flag on after landing.
 */
#include "economy/money/Vip.h"

#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/World.h"
#include "engine/ui/Selectable.h"

bool VipSaveController::SaveVipStatus(bool isVip) {
  return engine::World::Current().prefs().SetBool("isVip", isVip);
}

bool VipSaveController::GetVipStatus() const {
  return engine::World::Current().prefs().GetBool("isVip", false);
}

void Vip::LoadVipStatus() {
  isVip = VipSaveController().GetVipStatus();
}

bool Vip::SetVipStatus() {
  auto group = engine::World::Current().prefs().Begin();
  if (!VipSaveController().SaveVipStatus(true)) return false;
  // The component may be gone by the time the group lands; the reference is then empty and only
  // the saved flag changes.
  engine::Ref<Vip> self(this);
  group.OnLanded([self] {
    if (self) self->isVip = true;
  });
  return group.Commit();
}

void Vip::SetVipMultiplier(int multiplier) {
  // A multiplier of 11 becomes 1, not the nearest bound of 10.
  if (multiplier < 1 || multiplier > kMaxVipMultiplier) {
    engine::log::Error(engine::log::Cat("VIP: a multiplier of ", multiplier, " is outside 1 to ",
                                        kMaxVipMultiplier, "; 1 is used"));
    vipMultiplier = 1;
    return;
  }
  vipMultiplier = multiplier;
}

void CheckVipRule::Check() {
  // Without a Vip component the player counts as not VIP.
  if (button) button->SetInteractable(!(vip && vip->isVip));
}
