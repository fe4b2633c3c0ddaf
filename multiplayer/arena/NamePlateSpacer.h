#pragma once
// Keeps the fighters' name plates apart: a few times a second the plates of fighters standing
// together are stacked, the lower one staying where its fighter puts it and each one that
// would cover another lifted just above it (with its team mark); a plate whose fighter steps
// away goes back down.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"

class NamePlateSpacer : public engine::Component {
 public:
  static constexpr float kGap = 0.04f;      // world units between stacked plates
  static constexpr float kInterval = 0.1f;  // seconds between two arrangements

  void Update() override;
  // Arranges the plates of the fighters there are now.
  void Arrange();

 private:
  struct Plate {
    engine::Ref<engine::TextLabel> name;
    engine::Ref<engine::SpriteRenderer> team;
    engine::Vector3 nameBase, teamBase;  // local positions as the fighter's template has them
    float lift = 0;                      // world units above the base
  };
  std::vector<Plate> plates_;
  float wait_ = 0;
};
