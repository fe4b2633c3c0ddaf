#pragma once
// The per-shot set-up of a pooled special object: whose shot it is (network id and the
// instance id of the shooter's root object, whose own colliders and other shots it ignores),
// its power, x scale, trigger, extra tag and layer. Rewritten by every shot that takes the
// object from the pool; the scale, parent and trigger keep their values between shots until
// the next shot or the return sets them.
//
// The special it carries is a data asset, which outlives the arena's objects.

#include <cstdint>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class CircleCollider2D;
class Transform;
}  // namespace engine
struct ColliderProperties;
struct SpecialProperty;
struct SpecialInstantiateData;
class SpecialComponents;
class SpecialColliderDetector;

class SpecialConfiguration : public engine::Component {
 public:
  using Callback = std::function<void(SpecialComponents*)>;

  // The head's layers by the shooter's layer.
  static constexpr int kTeam1Layer = 21, kTeam2Layer = 22, kOwnerLayer = 24, kCopyLayer = 25;

  engine::Ref<SpecialComponents> _components;
  engine::Ref<SpecialColliderDetector> _colliderDetector;
  int playerNetworkId = 0;
  int64_t ownerInstanceId = 0;
  engine::Ref<engine::GameObject> specialObject;
  engine::Transform* specialHeadTransform = nullptr;
  engine::Ref<engine::CircleCollider2D> baseCollider;
  const SpecialProperty* localProperty = nullptr;
  Callback finishCallback;
  float specialPower = 0;
  bool onParent = false;
  float objectScale = 1;
  bool colliderStatus = true;

  int64_t OwnerInstanceId() const { return ownerInstanceId; }
  int PlayerNetworkId() const { return playerNetworkId; }
  const SpecialProperty* Property() const { return localProperty; }
  engine::Transform* HeadTransform() const { return specialHeadTransform; }
  const Callback& FinishCallback() const { return finishCallback; }
  float SpecialPower() const { return specialPower; }
  float ObjectScale() const { return objectScale; }
  SpecialComponents* Components() const { return _components.Get(); }
  bool ColliderStatus() const { return colliderStatus; }
  bool OnParent() const { return onParent; }
  void OnParent(bool on) { onParent = on; }
  // Where the special object is.
  engine::Vector2 Position() const;

  void Configure(const SpecialInstantiateData& data, const SpecialProperty& property,
                 bool fromProxy, float playerPower, int playerNetworkId, int64_t ownerInstanceId,
                 Callback finishCallback);
  void SetScale(float scaleX);
  void Flip() { SetScale(-objectScale); }
  void UpdateCollider(const ColliderProperties& collider);
  // "ProxySpecial" for a copy's shot, "PlayerSpecial" for the owner's; never both.
  void ConfigureTag(bool fromProxy);
  void ConfigureLayer(int senderLayer, bool isProxy);
  void SetLayer(int layer);
  void SetChild(engine::Transform* target);
  void RemoveChild();
  void SetPosition(engine::Vector2 position);
  void SetActive(bool active);
  // Doubles the trigger's radius.
  void IncreaseCollider();
  void EnableTrigger(bool on);
  // Ends the shot at atPosition through the pool's end sequence.
  void DisableSpecial(engine::Vector2 atPosition, bool hitPlayer);
};
