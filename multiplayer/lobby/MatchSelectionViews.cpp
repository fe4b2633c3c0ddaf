/*
 * Loads a game type's menu picture by its sprite path on request.
 */
#include "multiplayer/lobby/MatchSelectionViews.h"

#include "core/VResources.h"
#include "engine/render/Sprite.h"

SpritePtr GameTypeSelectionView::Icon() const {
  if (type_.menuSprite.empty()) return nullptr;
  return VResources::Load<engine::Sprite>(type_.menuSprite);
}
