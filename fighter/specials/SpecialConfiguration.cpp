/*
 * Sets up a pooled special object for one shot and changes it while the shot lives. Configure
 * stores whose shot it is, its power, its property and its end callback, then passes the rest on
 * to the movement, the scale, the trigger and the head's tag. The layer and the position are set
 * by separate calls. DisableSpecial uses the stored property to hand the object back to the
 * arena's pool.
 */
#include "fighter/specials/SpecialConfiguration.h"

#include "data/Specials.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "fighter/ArenaLinks.h"
#include "fighter/FighterEnums.h"
#include "fighter/specials/BasePlayerSpecial.h"
#include "fighter/specials/SpecialColliderDetector.h"
#include "fighter/specials/SpecialComponents.h"
#include "fighter/specials/SpecialMovement.h"
#include "fighter/specials/SpecialPooling.h"

// Falls back to this component's own object when no special object is linked.
engine::Vector2 SpecialConfiguration::Position() const {
  engine::GameObject* o = specialObject.Get();
  return engine::Vector2((o ? o : gameObject())->transform()->position());
}

void SpecialConfiguration::Configure(const SpecialInstantiateData& data,
                                     const SpecialProperty& property, bool fromProxy,
                                     float playerPower, int networkId, int64_t instanceId,
                                     Callback callback) {
  // Kept as a pointer, not a copy: the property has to outlive the shot, because DisableSpecial
  // reads it at the end.
  localProperty = &property;
  finishCallback = std::move(callback);
  playerNetworkId = networkId;
  ownerInstanceId = instanceId;
  if (SpecialColliderDetector* detector = _colliderDetector.Get())
    detector->specialConfiguration = this;
  SpecialComponents* components = _components.Get();
  if (SpecialMovement* movement = components ? components->Movement() : nullptr)
    movement->Configure(data, property);
  // An attached object takes x scale 1 whatever data.scale says: with data.scale -1 it gets 1, a
  // free one -1.
  SetScale(property.settings.setChild ? 1.f : data.scale);
  specialPower = playerPower;
  UpdateCollider(property.collider);
  ConfigureTag(fromProxy);
}

void SpecialConfiguration::SetScale(float scaleX) {
  // Remembered even without an object, because Flip negates this value: 1 becomes -1, and a second
  // Flip gives 1 again.
  objectScale = scaleX;
  if (engine::GameObject* o = specialObject.Get()) o->transform()->SetLocalScale({scaleX, 1, 1});
}

void SpecialConfiguration::UpdateCollider(const ColliderProperties& collider) {
  if (engine::CircleCollider2D* trigger = baseCollider.Get()) {
    trigger->SetOffset(collider.offSet.ToVector2());
    trigger->SetRadius(collider.radius);
  }
}

void SpecialConfiguration::ConfigureTag(bool fromProxy) {
  if (!specialHeadTransform) return;
  engine::GameObject* head = specialHeadTransform->gameObject();
  head->AddTag(fromProxy ? "ProxySpecial" : "PlayerSpecial");
  head->RemoveTag(fromProxy ? "PlayerSpecial" : "ProxySpecial");
}

void SpecialConfiguration::ConfigureLayer(int senderLayer, bool isProxy) {
  // The team decides first. isProxy matters just for a shooter on neither team layer, so a copy's
  // shot from team 1 still gets layer 21, not 25.
  if (senderLayer == FighterLayer::kTeam1)
    SetLayer(kTeam1Layer);
  else if (senderLayer == FighterLayer::kTeam2)
    SetLayer(kTeam2Layer);
  else
    SetLayer(isProxy ? kCopyLayer : kOwnerLayer);
}

void SpecialConfiguration::SetLayer(int layer) {
  if (specialHeadTransform) specialHeadTransform->gameObject()->SetLayer(layer);
}

void SpecialConfiguration::SetChild(engine::Transform* target) {
  // The pool's return reads this flag to know that the object must be detached.
  onParent = true;
  if (engine::GameObject* o = specialObject.Get()) o->transform()->SetParent(target);
}

void SpecialConfiguration::RemoveChild() {
  onParent = false;
  if (engine::GameObject* o = specialObject.Get()) o->transform()->SetParent(nullptr);
}

void SpecialConfiguration::SetPosition(engine::Vector2 position) {
  if (engine::GameObject* o = specialObject.Get())
    o->transform()->SetPosition({position.x, position.y, 0});
}

void SpecialConfiguration::SetActive(bool active) {
  if (engine::GameObject* o = specialObject.Get()) o->SetActive(active);
}

void SpecialConfiguration::IncreaseCollider() {
  if (engine::CircleCollider2D* trigger = baseCollider.Get())
    trigger->SetRadius(trigger->radius() * 2);
}

void SpecialConfiguration::EnableTrigger(bool on) {
  // The pool's return reads this to switch a disabled trigger back on.
  colliderStatus = on;
  if (engine::CircleCollider2D* trigger = baseCollider.Get()) trigger->SetEnabled(on);
}

void SpecialConfiguration::DisableSpecial(engine::Vector2 atPosition, bool hitPlayer) {
  SpecialPooling* pool = arenalinks::Specials();
  if (pool && localProperty)
    pool->DisableSpecial(atPosition, *localProperty, specialObject.Get(), hitPlayer,
                         _components.Get());
}
