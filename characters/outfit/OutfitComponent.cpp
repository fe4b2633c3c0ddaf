/*
 * Carries one pooled outfit object through a use: Initialize ties it to a compositor and switches
 * it on, the Configure forms give it a controller and identity or tint, and Disable unties it and
 * parks it under the given parent. The Initialized flag is shared with the pool, which takes only
 * components where it is false. The animator and the own renderer are tested before each use,
 * because only template 0 is built with a renderer of its own.
 */
#include "characters/outfit/OutfitComponent.h"

#include "characters/outfit/CharacterOutfit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/render/Animator.h"
#include "engine/render/AnimatorController.h"
#include "engine/render/SpriteRenderer.h"

namespace {
std::shared_ptr<engine::AnimatorController> LoadController(engine::World& world,
                                                           const std::string& path) {
  // An empty path skips the loader and yields null, which is how SetAnimation with an empty string
  // takes the controller away.
  return path.empty() ? nullptr : world.resources().Load<engine::AnimatorController>(path);
}
}  // namespace

engine::Animator* OutfitComponent::Animator() const {
  return animator.Get();
}

bool OutfitComponent::OnStart() const {
  return _characterOutfit && _characterOutfit->OnStart;
}

void OutfitComponent::Initialize(CharacterOutfit* characterOutfit) {
  _characterOutfit = characterOutfit;
  Initialized = true;
  if (animator) animator->SetEnabled(true);
  gameObject()->SetActive(true);
}

void OutfitComponent::SetAnimation(const std::string& animationPath) {
  if (animator) animator->SetController(LoadController(gameObject()->world(), animationPath));
}

void OutfitComponent::Configure(const BaseOutfitPiece& outfit, const std::string& animationPath) {
  ItemId = outfit.id;
  SetAnimation(animationPath);
  outfitType = outfit.outfitType;
  outfitLayer = outfit.outfitLayer;
}

void OutfitComponent::Configure(const std::string& animationPath, float alphaAmount) {
  SetAnimation(animationPath);
  if (rendererComponent) {
    rendererComponent->SetEnabled(true);
    // Writing the whole colour, not just its alpha, also drops any tint set earlier.
    rendererComponent->SetColor(engine::Color{1, 1, 1, alphaAmount});
  }
}

void OutfitComponent::ForceAnimation(const std::string& animation) {
  if (animator) animator->SetTrigger(animation);
}

void OutfitComponent::SetParent(engine::Transform* target) {
  transform()->SetParent(target, false);
}

void OutfitComponent::SetScale(engine::Vector3 scale) {
  transform()->SetLocalScale(scale);
}

void OutfitComponent::SetAlpha(float value) {
  for (auto& child : componentData)
    if (child) child->SetAlpha(value);
}

void OutfitComponent::SetSingleAlpha(float value) {
  // Template 0 has a renderer and no children, the other templates the reverse, so one branch
  // reaches whatever this component draws with.
  if (rendererComponent)
    rendererComponent->SetColor(engine::Color{1, 1, 1, value});
  else
    SetAlpha(value);
}

// Initialized is left alone, so a component switched off here still counts as in use for the pool;
// only Disable ends the use.
void OutfitComponent::Enable(bool arg) {
  if (animator) animator->SetEnabled(arg);
  gameObject()->SetActive(arg);
  for (auto& child : componentData)
    if (child) child->ClearRenderer();
}

void OutfitComponent::Disable(engine::Transform* parent) {
  Initialized = false;
  // With the compositor reference dropped, OnStart answers false until the next Initialize.
  _characterOutfit.Reset();
  if (animator) animator->SetEnabled(false);
  gameObject()->SetActive(false);
  if (rendererComponent) rendererComponent->SetEnabled(false);
  transform()->SetParent(parent, false);
}

void OutfitComponent::ResetToTemplate() {
  for (auto& child : componentData)
    if (child) child->ResetToTemplate();
  // The renderer's enabled state is not restored here: Disable leaves it off, and the
  // single-sprite Configure turns it on again.
  if (rendererComponent) {
    rendererComponent->SetColor(engine::Color::White());
    rendererComponent->SetSprite(nullptr);
  }
  transform()->SetLocalPosition({});
  transform()->SetLocalScale({1, 1, 1});
  if (animator) {
    animator->SetController(nullptr);
    animator->ResetTriggers();
  }
}
