#pragma once
// An older facing call pair, on every copy: "UpdateScaleX" sent, "UpdateLocalScaleX"
// handled (only the sign of the value is kept).

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class PlayerTransformController;

class PlayerRPC : public engine::Component {
 public:
  engine::Ref<PlayerTransformController> _transform;

  void UpdateScaleX(float direction);

  void Awake() override;
};
