#pragma once
// The techniques of the local fighter: the owned list, the selected one and the one that
// runs. (A first form: the list is kept; using techniques is not built yet.)

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class Player;
struct BaseTechniqueProperty;

class PlayerTechnique : public engine::Component {
 public:
  engine::Ref<::Player> _player;
  std::vector<std::shared_ptr<BaseTechniqueProperty>> techniqueList;
  int index = 0;
  const BaseTechniqueProperty* currentTechnique = nullptr;

  void Configure(std::vector<std::shared_ptr<BaseTechniqueProperty>> techniques) {
    techniqueList = std::move(techniques);
  }
  void ChangeTechnique() {}
  void UseTechnique() {}
  void OnChangeEnergy() {}
  void OnInstanceDeath() {}
  bool OnTechnique() const { return currentTechnique != nullptr; }
  const BaseTechniqueProperty* Technique() const { return currentTechnique; }
};
