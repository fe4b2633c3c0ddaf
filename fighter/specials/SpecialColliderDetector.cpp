/*
 * Decides what a special object's trigger contact means: ignore it, end the object or turn it
 * back. Contacts with the owner and with the owner's other objects are ignored, other specials are
 * compared by damage type, and whatever remains counts as a fighter or an obstacle. Disable passes
 * the result to the configuration, with a flag telling whether a fighter was hit.
 */
#include "fighter/specials/SpecialColliderDetector.h"

#include "data/Specials.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "fighter/specials/SpecialComponents.h"
#include "fighter/specials/SpecialConfiguration.h"
#include "fighter/specials/SpecialMovement.h"
#include "fighter/sync/PlayerNetworkSync.h"

namespace {
// The object whose identity stands for a collider: its body's object, when it has one.
const engine::GameObject* Owner(engine::Collider2D& c) {
  engine::Rigidbody2D* body = c.attachedRigidbody();
  return body ? body->gameObject() : c.gameObject();
}
bool IsFighter(const engine::GameObject& o) {
  return o.CompareTag("Proxy") || o.CompareTag("Player") || o.CompareTag("team 1") ||
         o.CompareTag("team 2");
}
}  // namespace

engine::Vector2 SpecialColliderDetector::Position() const {
  return engine::Vector2((objectTransform ? objectTransform : transform())->position());
}

void SpecialColliderDetector::Disable(engine::Vector2 hitPosition, bool player) {
  if (SpecialConfiguration* config = specialConfiguration.Get())
    config->DisableSpecial(hitPosition, player);
}

void SpecialColliderDetector::OnTriggerEnter2D(engine::Collider2D& hit) {
  SpecialConfiguration* config = specialConfiguration.Get();
  const SpecialProperty* property = config ? config->Property() : nullptr;
  SpecialComponents* own = config ? config->Components() : nullptr;
  // An object that is not enabled ignores contacts, so a late one cannot end it again.
  if (!property || !own || !own->Enable()) return;
  // Compares the body's object, so a child collider of the owner is recognised as well.
  if (Owner(hit)->GetInstanceID() == config->OwnerInstanceId()) return;
  if (property->collider.triggerOff) return;
  engine::GameObject* other = hit.gameObject();
  if (property->collider.ignoreGround && other->CompareTag("Ground")) return;
  const bool blast = property->damageType == SpecialDamageType::SmallBlast;
  if (other->HasTag("ProxySpecial") || other->HasTag("PlayerSpecial")) {
    hitComponent = other->GetComponentInParent<SpecialComponents>();
    SpecialConfiguration* theirs = hitComponent ? hitComponent->Configuration() : nullptr;
    if (theirs && theirs->OwnerInstanceId() == config->OwnerInstanceId()) return;
    const SpecialProperty* theirProperty = theirs ? theirs->Property() : nullptr;
    if (theirProperty) {
      const bool theirBlast = theirProperty->damageType == SpecialDamageType::SmallBlast;
      // A small blast ends against another kind, and the other object flies on; two of the same
      // kind go on to the checks below.
      if (blast && !theirBlast) return Disable(Position(), false);
      if (!blast && theirBlast) return;
    }
  }
  hitPlayer = IsFighter(*other);
  if (!hitPlayer) return Disable(Position(), false);
  if (blast) {
    targetAcess = other->GetComponent<PlayerNetworkSync>();
    PlayerNetworkSync* target = targetAcess.Get();
    // The shot is turned only when the target faces against it: with target direction 1 and scale
    // -1, the scale becomes 1. From behind, both are equal and the shot ends as a hit.
    if (target && target->CurrentAnimation() == "B" &&
        target->Direction() != config->ObjectScale()) {
      if (SpecialMovement* movement = own->Movement()) movement->RefletDirection();
      config->SetScale(-config->ObjectScale());
      return;
    }
  }
  Disable(Position(), true);
}
