#pragma once
// The arena's combo text: hit counts, "Break" and "Recoil". (A first form: the operations
// the fighter calls; they show nothing yet.)

#include <string>

#include "engine/core/Component.h"

class ComboUIManager : public engine::Component {
 public:
  float cooldown = 1.5f;
  int count = 0;

  void OnCombo() {}
  void OnBreak() {}
  void OnRecoil() {}
  void SetMessage(const std::string& /*message*/) {}
};
