/*
 * Applies facing, scale, collider box, physics layer and short moves to one fighter's transforms.
 * SetScaleX stores the facing that ConfigureScale and GetCorrectPosition read later, and
 * ConfigureScale stores the base that SetScaleX multiplies, so either order of the two gives the
 * same mirrored x. The transforms are plain pointers set from outside, and a null one makes the
 * step that needs it do nothing or fall back to a default.
 */
#include "fighter/PlayerTransformController.h"

#include "data/Roster.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "fighter/movement/RaycastManager.h"

using engine::Vector2;
using engine::Vector3;

void PlayerTransformController::SetScaleX(float direction) {
  lastDirection = direction;
  if (!animatorTransform) return;
  Vector3 scale = animatorTransform->localScale();
  animatorTransform->SetLocalScale({animatorScale.x * direction, scale.y, 0});
}

void PlayerTransformController::ConfigureScale(Vector3 scale) {
  animatorScale = scale;
  if (scale == Vector3::One() || !animatorTransform) return;
  animatorTransform->SetLocalScale({lastDirection * scale.x, scale.y, scale.z});
}

void PlayerTransformController::ConfigureCollider(const BoxColliderProperty& property) {
  if (engine::BoxCollider2D* box = boxCollider.Get()) {
    box->SetOffset({property.x, property.y});
    box->SetSize({property.sizeX, property.sizeY});
  }
}

Vector2 PlayerTransformController::GetCorrectPosition(Vector2 position) const {
  Vector3 root = rootTransform ? rootTransform->position() : Vector3{};
  // Only x is mirrored: with the root at (3, 0) and facing -1, (0.5, 1) gives (2.5, 1).
  return {root.x + position.x * lastDirection, root.y + position.y};
}

void PlayerTransformController::InstantlyMove(Vector3 offset) {
  if (!rootTransform) return;
  Vector3 origin = raycastTransform ? raycastTransform->position() : rootTransform->position();
  if (RaycastManager::RaycastAtPosition2D(Vector2{origin.x, origin.y + 0.7f}, 0.1f, int(layerMask)))
    return;
  rootTransform->SetPosition(rootTransform->position() + offset);
}

void PlayerTransformController::ChangeLayer(bool isProxy, int layer) {
  engine::GameObject* root = rootTransform ? rootTransform->gameObject() : gameObject();
  // Layer 0 cannot be requested explicitly, because it selects the team's layer below. Local and
  // remote copies differ there only without a team.
  if (layer != 0) {
    root->SetLayer(layer);
    return;
  }
  switch (playerTeam) {
    case PlayerTeam::None:
      root->SetLayer(isProxy ? FighterLayer::kRemoteNoTeam : FighterLayer::kLocalNoTeam);
      break;
    case PlayerTeam::Team1:
      root->SetLayer(FighterLayer::kTeam1);
      break;
    case PlayerTeam::Team2:
      root->SetLayer(FighterLayer::kTeam2);
      break;
  }
}
