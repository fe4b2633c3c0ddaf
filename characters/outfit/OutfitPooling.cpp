/*
 * Builds outfit components from registered templates and recycles them by fragment count. Get
 * looks for a free component of the exact size, creates one if none fits, removes it from the free
 * list and resets it; Disable puts it back. Templates must be registered with the world before the
 * first creation. The caller of Get is expected to call Initialize, since the pool never sets that
 * flag.
 */
#include "characters/outfit/OutfitPooling.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"

namespace lg = engine::log;

engine::Ref<OutfitPooling> OutfitPooling::instance;

std::string OutfitTemplatePath(int fragments) {
  return "Outfit/Component" + std::to_string(fragments);
}

void RegisterOutfitTemplates(engine::World& world) {
  for (int n = 0; n <= kMaxOutfitFragments; ++n) {
    // The factory runs long after this loop has ended, so n is captured by value.
    world.templates().Register(OutfitTemplatePath(n), [n](engine::World& w) {
      engine::GameObject* root = w.CreateObject("OutfitComponent" + std::to_string(n));
      auto* component = root->AddComponent<OutfitComponent>();
      component->Id = n;
      component->animator = root->AddComponent<engine::Animator>();
      if (n == 0) {
        component->rendererComponent = root->AddComponent<engine::SpriteRenderer>();
        // Stays off until the single-sprite Configure enables it.
        component->rendererComponent->SetEnabled(false);
      }
      for (int i = 0; i < n; ++i) {
        engine::GameObject* child = w.CreateObject("F" + std::to_string(i), root->transform());
        auto* c = child->AddComponent<OutfitComponentChild>();
        c->spriteRenderer = child->AddComponent<engine::SpriteRenderer>();
        c->rootComponent = component;
        component->componentData.emplace_back(c);
      }
      return root;
    });
  }
}

void OutfitPooling::Awake() {
  instance = this;
  SetUp();
}

void OutfitPooling::SetUp() {
  // The guards keep wired values and make repeated calls cheap; Create also calls this, so it does
  // not depend on Awake having run.
  if (templates.empty())
    for (int n = 0; n <= kMaxOutfitFragments; ++n) templates.push_back(OutfitTemplatePath(n));
  if (!parent) parent = gameObject()->world().CreateObject("OutfitPool", transform());
}

std::string OutfitPooling::GetTemplate(int index) const {
  // A negative or too large index gives an empty path, which Create reports as a missing template.
  return index >= 0 && size_t(index) < templates.size() ? templates[size_t(index)] : std::string();
}

OutfitComponent* OutfitPooling::Create(int childCount) {
  SetUp();
  std::string path = GetTemplate(childCount);
  engine::World& world = gameObject()->world();
  engine::GameObject* made =
      path.empty() ? nullptr
                   : world.templates().Instantiate(path, parent ? parent->transform() : nullptr);
  OutfitComponent* component = made ? made->GetComponent<OutfitComponent>() : nullptr;
  if (!component) {
    lg::Error(lg::Cat("outfit pool: no template draws ", childCount, " fragments"));
    if (made) world.Destroy(made);
    return nullptr;
  }
  made->SetActive(false);
  objectReference = made;
  // A new component is listed as free at first; Get takes it out again.
  componentDatabase.emplace_back(component);
  return component;
}

OutfitComponent* OutfitPooling::Pool(int childCount) {
  // Entries of destroyed components go first, because the loop below dereferences each entry
  // without a check.
  std::erase_if(componentDatabase, [](const auto& c) { return c.IsGoneOrDestroying(); });
  // The test comes before the decrement, so three entries are visited as 2, 1, 0 and an empty list
  // is not entered.
  for (size_t i = componentDatabase.size(); i-- > 0;) {
    OutfitComponent* c = componentDatabase[i].Get();
    if (!c->Initialized && c->Id == childCount) {
      componentDatabase.erase(componentDatabase.begin() + std::ptrdiff_t(i));
      return c;
    }
  }
  return Create(childCount);
}

OutfitComponent* OutfitPooling::Get(int childCount) {
  OutfitComponent* c = Pool(childCount);
  if (!c) return nullptr;
  // Needed for a component fresh from Create; one that Pool found in the list has already lost
  // that entry.
  std::erase_if(componentDatabase, [&](const auto& r) { return r.Get() == c; });
  // The reset happens on the way out, not on return, so waiting components may still hold values
  // of their last use.
  c->ResetToTemplate();
  componentReference = c;
  return c;
}

void OutfitPooling::Disable(OutfitComponent* component) {
  if (!component || component->IsDestroying()) return;
  component->Disable(parent ? parent->transform() : nullptr);
  // Returning the same component twice leaves a single entry in the list.
  if (std::none_of(componentDatabase.begin(), componentDatabase.end(),
                   [&](const auto& r) { return r.Get() == component; }))
    componentDatabase.emplace_back(component);
}

void OutfitPooling::Disable(const std::vector<engine::Ref<OutfitComponent>>& components) {
  // Returning A, B, C of one size appends C, B, A; Pool searches from the back, so A is the first
  // to be reused.
  for (size_t i = components.size(); i-- > 0;) Disable(components[i].Get());
}
