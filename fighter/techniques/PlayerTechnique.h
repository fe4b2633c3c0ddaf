#pragma once
// The techniques of the local fighter: the owned list, the selected one, the one that runs,
// and the use counters of the limited ones (one life long: a respawn makes a new fighter).
// Pressing use selects, checks, pays, prepares (`onTechniqueCallback` set while it does),
// runs, times out and cancels; the arena's two technique buttons follow its readiness.
//
// Its routines are bound to this component's object, so a death stops them: the preparation
// (unnamed) and the automatic cancel "DisableTechniqueTime".

#include <memory>
#include <vector>

#include "core/Utilities.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

class Player;
struct BaseTechniqueProperty;

class PlayerTechnique : public engine::Component {
 public:
  using Technique_ = std::shared_ptr<BaseTechniqueProperty>;

  engine::Ref<::Player> _player;
  std::vector<Technique_> techniqueList;
  int index = 0;
  std::vector<UsageControl<const BaseTechniqueProperty*>> usedData;
  const BaseTechniqueProperty* currentTechnique = nullptr;
  const BaseTechniqueProperty* baseTechnique = nullptr;
  bool afterTimer = false;

  // Stores the owned list and sets the arena's buttons up for it.
  void Configure(std::vector<Technique_> techniques);
  // The next technique of the list (the first after the last).
  void ChangeTechnique();
  // The use button, after the input gate's checks.
  void UseTechnique();
  // The energy changed: the readiness is refreshed.
  void OnChangeEnergy();
  void OnInstanceDeath();
  bool OnTechnique() const { return currentTechnique != nullptr; }
  const BaseTechniqueProperty* Technique() const { return currentTechnique; }

  // The counter of a limited technique, created at 0 on the first look-up.
  UsageControl<const BaseTechniqueProperty*>& GetUsedTechnique(const BaseTechniqueProperty& t);
  // Ends the current technique and refreshes the readiness; true.
  bool CancelTechnique();

 private:
  const BaseTechniqueProperty* Selected() const;
  void OnChangeTechnique();
  void UpdateTechniqueUI(const BaseTechniqueProperty* technique, bool readyToUse);
  void ExecuteTechnique(const BaseTechniqueProperty& technique);
  void PreloadTechnique(const BaseTechniqueProperty& technique);
  void OnFinishTechnique();
  static engine::Routine TechniqueTime(engine::Ref<PlayerTechnique> self, Technique_ technique);
  static engine::Routine DisableTechniqueTime(engine::Ref<PlayerTechnique> self, float seconds);
};
