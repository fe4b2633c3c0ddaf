#pragma once
// The arena's catalogue of every technique of the game and of the special start effects.

#include <memory>
#include <string>
#include <vector>

#include "data/Specials.h"
#include "data/Techniques.h"
#include "engine/core/Component.h"

class MainDatabase : public engine::Component {
 public:
  std::vector<std::shared_ptr<BaseTechniqueProperty>> techniqueData;
  std::vector<SpecialEffectConfig> specialEffectData;

  // The first technique with that id, or null.
  const BaseTechniqueProperty* GetTechnique(int id) const;
  // The first effect table with that special id, or null.
  const SpecialEffectConfig* GetSpecialEffect(const std::string& specialId) const;
};
