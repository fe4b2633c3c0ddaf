#pragma once
// The local fighter's dispatcher: each frame it ticks the registered cooldowns first, then
// calls the registered per-frame parts; each physics step it calls the registered
// physics-step parts. Parts register while they are active (walking, dashing, flying,
// charging, in a combo) and leave when they stop, so idle parts cost nothing.
//
// Every list keeps registration order and holds each entry at most once. An entry removed
// during a pass (by its own callback, say) never makes the next one miss that pass; one
// added during a pass is called in the same pass. Removing one that is absent does nothing.

#include "core/Dispatch.h"
#include "engine/core/Component.h"
#include "fighter/CooldownConfig.h"

class LocalUpdate : public engine::Component {
 public:
  void AddCooldown(CooldownConfig* cooldown) { cooldownList_.Add(cooldown); }
  void RemoveCooldown(CooldownConfig* cooldown) { cooldownList_.Remove(cooldown); }
  void RegisterUpdate(IUpdate* update) { updateList_.Add(update); }
  void DeRegisterUpdate(IUpdate* update) { updateList_.Remove(update); }
  void RegisterFixedUpdate(IFixedUpdate* update) { fixedUpdateList_.Add(update); }
  void DeRegisterFixedUpdate(IFixedUpdate* update) { fixedUpdateList_.Remove(update); }

  bool HasCooldown(const CooldownConfig* c) const { return cooldownList_.Contains(c); }
  bool HasUpdate(const IUpdate* u) const { return updateList_.Contains(u); }
  bool HasFixedUpdate(const IFixedUpdate* u) const { return fixedUpdateList_.Contains(u); }

  void Update() override;
  void FixedUpdate() override;

 private:
  DispatchList<CooldownConfig> cooldownList_;
  DispatchList<IUpdate> updateList_;
  DispatchList<IFixedUpdate> fixedUpdateList_;
};
