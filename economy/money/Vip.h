#pragma once
// The VIP flag, saved under "isVip"; set for good by VIP rewards, cleared by nothing. Readers
// read isVip at the moment they act: advert payouts and experience gains are multiplied by
// vipMultiplier, currency rewards by the configuration's vipFactor.
//
// The flag lives on the device only: the backend cannot tell who is VIP.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
}

class VipSaveController {
 public:
  // False when it could not be saved.
  bool SaveVipStatus(bool isVip);
  bool GetVipStatus() const;
};

class Vip : public engine::Component {
 public:
  bool isVip = false;
  int vipMultiplier = 1;

  // The largest multiplier a data asset may set; one past it is logged and refused (1).
  static constexpr int kMaxVipMultiplier = 10;

  virtual void LoadVipStatus();
  // Saves the flag (in the preference store's open group); isVip turns on once it has landed.
  bool SetVipStatus();
  // Takes a configured multiplier within [1, kMaxVipMultiplier]; anything else is logged and
  // leaves 1.
  void SetVipMultiplier(int multiplier);
  int GetVipMultiplier() const { return vipMultiplier; }
  bool IsVip() const { return isVip; }
};

// The VIP settings asset ("Config/Vip").
struct VipSettings {
  int vipMultiplier = 1;
  template <class V>
  void Fields(V& v) {
    v("vipMultiplier", vipMultiplier);
  }
};

// A rule that enables or disables a button of its screen when checked.
class BaseCheckRule : public engine::Component {
 public:
  virtual void Check() = 0;
};

// The button is usable only for a player who is not VIP.
class CheckVipRule : public BaseCheckRule {
 public:
  engine::Ref<engine::Button> button;
  engine::Ref<Vip> vip;
  void Check() override;
};
