#pragma once
// The owner's special attacks. A use: pay the energy (unless energy is ignored), stop the
// fighter, play the slot's animation, tell the copies ("SynTechnique") and disable the
// special buttons, show the start effect, wait the slot's delay, let the special's shape
// place its objects and spawn them from the arena's pool. It ends at its last spawn, when its
// kept objects have ended, when a moving special's 1-s run ends, when the player moves or is
// hit (which also tells the copies, "CancelTechnique"), or at death; the buttons come back
// and a held direction resumes.
//
// Every use is numbered: delays, timed spawns, the 1-s run and the end callbacks of its
// objects belong to their use, so a use that has ended (cancelled during its delay, say)
// spawns nothing more and never ends a later one. The objects it keeps are its own shots.

#include <cstdint>
#include <vector>

#include "data/Specials.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "fighter/specials/BasePlayerSpecial.h"

class Player;
class SpecialComponents;
class EffectObject;

class PlayerSpecial : public BasePlayerSpecial {
 public:
  // A kept object of a saveInstance special and the shot it flies.
  struct Instance {
    engine::Ref<SpecialComponents> components;
    uint64_t shot = 0;
    bool live = true;
  };

  engine::Ref<::Player> _player;
  std::vector<Instance> instantiateList;
  int targetEffectIndex = 0;
  const PlayerSpecialProperty* playerSpecialProperty = nullptr;
  const SpecialEffectConfig* specialEffectConfig = nullptr;
  PlayerSpecialEffectParams effectParams;
  engine::Vector2 effectPos;
  engine::Ref<EffectObject> effectReference;

  void DoSpecial(int id) override;
  void DoSpecial(const PlayerSpecialProperty& property) override;
  bool DoTechniqueSpecial(const SpecialTechnique& technique) override;
  void ExecuteSpecial(const SpecialProperty& property, float time,
                      const SpecialInstantiateData& instantiateData, bool enableMovement) override;
  void ExecuteSpecial(const SpecialProperty& property,
                      const std::vector<SpecialInstantiateData>& instantiateData) override;
  void ExecuteSpecial(const SpecialProperty& property,
                      const SpecialInstantiateData& instantiateData) override;
  void FinishByCallback() override;
  void OnInstanceDeath() override;
  void DisableOnMovement() override;

 private:
  bool CanSpecial(const PlayerSpecialProperty& property);
  void PreExecuteSpecial(const PlayerSpecialProperty& property);
  void StartEffect(const PlayerSpecialProperty& property);
  // The spawn of one object; onFinish marks the last of the use.
  void Spawn(const SpecialProperty& property, const SpecialInstantiateData& data, bool onFinish);
  void AfterSpawns(const SpecialProperty& property, bool enableMovement);
  void OnFinishSpecial();
  void OnFinishSpecial(SpecialComponents* object);
  void StartPlayerMovement();
  void FinishPlayerMovement();
  void DisableAllSpecials();
  void FreezeBody();
  void ReleaseBody();
  static engine::Routine Delay(engine::Ref<PlayerSpecial> self, uint64_t use, float seconds,
                               const SpecialProperty* special, engine::Vector2 offset);
  static engine::Routine TimedSpawn(engine::Ref<PlayerSpecial> self, uint64_t use, float seconds,
                                    const SpecialProperty* special, SpecialInstantiateData data,
                                    bool enableMovement);
  static engine::Routine PlayerMovement(engine::Ref<PlayerSpecial> self, uint64_t use);

  uint64_t use_ = 0;
  bool moving_ = false;
};
