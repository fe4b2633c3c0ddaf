#pragma once
// Position synchronisation of a fighter. The owner's copy measures its displacement every
// frame and writes (position, displacement per frame) at each synchronisation step; a copy
// reads the sample, extrapolates it by its age and glides towards the result.
//
// The first sample, and every teleport, snap the copy into place. Later samples glide: at
// `maxSpeed` units per second while far, slowing within `arrivalDistance` of the target, and
// never past it. The sample's displacement is turned into a velocity per second (at the
// nominal frame time) and the age is clamped to [0, 0.5] s before they are multiplied.
//
// A sample counts only when the server attributes it to the fighter's owner and it lies inside
// the arena (an extrapolation that would leave the arena stops at the sample).

#include "core/Dispatch.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/net/NetworkView.h"

class PlayerComponents;

class SmoothTransform : public engine::Component, public IUpdate, public engine::NetworkObserved {
 public:
  // The owner's frame time the displacement is measured over.
  static constexpr float kNominalFrameTime = 1.f / 60;
  static constexpr float kMaxSampleAge = 0.5f;

  engine::Transform* myTransform = nullptr;
  float maxSpeed = 4.6f;
  float maxDistance = 10;  // not used
  float arrivalDistance = 1;
  engine::Vector3 velocity;
  float arrivalSpeed = 4.6f;
  engine::Vector3 targetDir;
  float targetDistance = 0;
  bool firstState = true;
  engine::Vector3 currentVelocity;
  engine::Vector3 prevPosition;
  engine::Ref<PlayerComponents> playerComponents;
  engine::Vector3 pos, vel, target, offset;
  float speed = 0;
  float deltaTime = 0;

  // Snaps to pos and ends any glide.
  void Teleport(engine::Vector3 pos, double timeStamp = 0);
  void TeleportRPC(double /*timestamp*/) {}
  // Applies one sample received at the server time timestamp.
  void UpdateState(engine::Vector3 pos, engine::Vector3 vel, double timestamp);
  // Leaves the arena dispatcher.
  void OnDestroyObject();

  void DoUpdate() override;
  void OnSerializeNetworkView(engine::NetworkStream& stream,
                              const engine::MessageInfo& info) override;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  double NetworkTime() const;
  bool registered_ = false;
};
