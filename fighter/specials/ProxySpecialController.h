#pragma once
// A remote copy's special attacks: replays the owner's specials ("SynTechnique", or a special
// technique's "DoTechnique") from the same data with the copy's position and facing: the same
// start effect (shown only in view), the same delay, the same shape, real objects from the
// arena's pool tagged "ProxySpecial". The copy pays nothing and sets no flags.
//
// Kept objects (`proxySettings.saveInstance`) end when any object of the copy ends, one
// `networkCompensation` after the owner's cancel ("CancelTechnique"), or when the copy is
// reset. A cancel also drops the replays that have not spawned yet, and its timer ends only
// the objects of replays started before it.

#include <cstdint>
#include <vector>

#include "data/Specials.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "fighter/specials/BasePlayerSpecial.h"

class PlayerComponent;
class PlayerComponents;
class Proxy;
class ProxyActionManager;
class SpecialComponents;
class EffectObject;

class ProxySpecialController : public BasePlayerSpecial {
 public:
  struct Instance {
    engine::Ref<SpecialComponents> components;
    uint64_t shot = 0;
    uint64_t replay = 0;
  };

  engine::Ref<PlayerComponent> _component;
  engine::Ref<PlayerComponents> _components;
  engine::Ref<::Proxy> _proxy;
  engine::Ref<ProxyActionManager> _actionManager;
  int targetEffectIndex = 0;
  std::vector<Instance> instantiateList;
  float networkCompensation = 1;
  const PlayerSpecialProperty* lastSpecial = nullptr;
  engine::Vector2 specialPos;
  engine::Ref<EffectObject> effectReference;
  const SpecialEffectConfig* specialEffectConfig = nullptr;
  PlayerSpecialEffectParams effectParams;
  engine::Vector2 effectPos;

  const PlayerSpecialProperty* LastSpecial() const { return lastSpecial; }

  // The slot counts from 1; an empty slot is logged and ignored.
  void DoSpecial(int specialId) override;
  void DoSpecial(const PlayerSpecialProperty& property) override;
  bool DoTechniqueSpecial(const SpecialTechnique& technique) override;
  void ExecuteSpecial(const SpecialProperty& property, float time,
                      const SpecialInstantiateData& instantiateData, bool enableMovement) override;
  void ExecuteSpecial(const SpecialProperty& property,
                      const std::vector<SpecialInstantiateData>& instantiateData) override;
  void ExecuteSpecial(const SpecialProperty& property,
                      const SpecialInstantiateData& instantiateData) override;
  void FinishByCallback() override { DisableAllSpecials(); }
  void OnInstanceDeath() override;
  void DisableOnMovement() override {}

  // The owner cancelled its special.
  void DisableUsingTimer();
  void OnFinishStaticSpecial(SpecialComponents* object);
  // Returns the kept objects of replays up to upToReplay (all by default) to the pool.
  void DisableAllSpecials(uint64_t upToReplay = UINT64_MAX);

 private:
  bool Dropped(uint64_t replay) const;
  void StartEffect(const PlayerSpecialProperty& property);
  static engine::Routine Replay(engine::Ref<ProxySpecialController> self, uint64_t replay,
                                const PlayerSpecialProperty* property);
  static engine::Routine TimedSpawn(engine::Ref<ProxySpecialController> self, uint64_t replay,
                                    float seconds, const SpecialProperty* special,
                                    SpecialInstantiateData data);
  static engine::Routine CompensationTimer(engine::Ref<ProxySpecialController> self,
                                           uint64_t upToReplay);

  uint64_t replay_ = 0;
  uint64_t droppedUpTo_ = 0;
  uint64_t spawning_ = 0;  // the replay whose spawns run now
};
