#pragma once
// The VIP flag, saved under "isVip"; set for good by VIP rewards.

#include "engine/core/Component.h"

class VipSaveController {
 public:
  void SaveVipStatus(bool isVip);
  bool GetVipStatus() const;
};

class Vip : public engine::Component {
 public:
  bool isVip = false;
  int vipMultiplier = 1;

  virtual void LoadVipStatus();
  void SetVipStatus();
  int GetVipMultiplier() const { return vipMultiplier; }
  bool IsVip() const { return isVip; }
};
