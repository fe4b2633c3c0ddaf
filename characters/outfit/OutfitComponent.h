#pragma once
// A pooled object that draws one outfit piece: an animator and a fixed number of child
// renderers, one per fragment (template n of the pool has n children and Id n; template 0
// is the single-sprite fighter, drawn by its own renderer). The compositor holding it is
// recorded while it is in use.

#include <memory>
#include <string>
#include <vector>

#include "characters/outfit/OutfitComponentChild.h"
#include "data/Outfit.h"
#include "engine/core/Component.h"

namespace engine {
class Animator;
class AnimatorController;
class SpriteRenderer;
class Transform;
}  // namespace engine

class CharacterOutfit;

class OutfitComponent : public engine::Component {
 public:
  engine::Ref<CharacterOutfit> _characterOutfit;
  std::vector<engine::Ref<OutfitComponentChild>> componentData;
  engine::Ref<engine::SpriteRenderer> rendererComponent;  // the single-sprite template's own
  engine::Ref<engine::Animator> animator;
  OutfitType outfitType = OutfitType::body;
  OutfitLayer outfitLayer = OutfitLayer::layer1;
  OutfitLayer rendererLayer = OutfitLayer::layer1;
  bool Initialized = false;
  int Id = 0;
  int Relevance = 0;
  int ItemId = 0;

  const std::vector<engine::Ref<OutfitComponentChild>>& ComponentData() const {
    return componentData;
  }
  engine::Animator* Animator() const;
  // The spawn look of the holding compositor is in progress.
  bool OnStart() const;

  void Initialize(CharacterOutfit* characterOutfit);
  // Draws piece with the controller at animationPath (loaded through resources).
  void Configure(const BaseOutfitPiece& outfit, const std::string& animationPath);
  // Single-sprite form: the override animation on the own renderer, white at alphaAmount.
  void Configure(const std::string& animationPath, float alphaAmount);
  // The animator plays the controller at animationPath (none: stopped).
  void SetAnimation(const std::string& animationPath);
  void ForceAnimation(const std::string& animation);
  // Keeps local position, rotation and scale.
  void SetParent(engine::Transform* target);
  void SetScale(engine::Vector3 scale);
  void SetAlpha(float value);
  void SetSingleAlpha(float value);
  // Animator and object on or off; either way every child's sprite is cleared (the animator
  // sets them again).
  void Enable(bool arg);
  void Disable(engine::Transform* parent);
  // The template's authored state, for a component taken from the pool: children white with
  // their default alpha, unit local scale at the origin, no controller, no trigger pending.
  void ResetToTemplate();
};
