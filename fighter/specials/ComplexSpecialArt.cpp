/*
 * Dresses a special made of a body, a head and a trailing ribbon from its property, places the
 * head and then restarts the ribbon by a short routine. Each part is optional, and a missing one
 * is skipped without stopping the others.
 */
#include "fighter/specials/ComplexSpecialArt.h"

#include <memory>

#include "data/Specials.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TrailRenderer.h"
#include "fighter/specials/SpecialComponents.h"
#include "fighter/specials/SpecialConfiguration.h"

namespace {
// The ribbon's order is fixed; the layer given to Configure is not used here, nor are the colour
// flag and the essence.
constexpr int kTrailOrder = 20;
constexpr float kTrailTime = 5;
}  // namespace

void ComplexSpecialArt::Configure(const SpecialProperty& property, int, bool, int) {
  engine::Resources& resources = gameObject()->world().resources();
  // An empty path gives null, which clears the sprite of an earlier shot.
  auto sprite = [&resources](const std::string& path) {
    return path.empty() ? nullptr : resources.Load<engine::Sprite>(path);
  };
  if (engine::SpriteRenderer* body = baseRenderer.Get())
    body->SetSprite(sprite(property.baseSprite));
  if (engine::SpriteRenderer* head = headSpriteRenderer.Get())
    head->SetSprite(sprite(property.optionalConfig.optionalSprite));
  const SpecialTrailConfig& trail = property.trailConfig;
  if (engine::TrailRenderer* ribbon = trailRenderer.Get()) {
    // A new material for each call: its name and texture are set here, and changing a shared one
    // would alter other ribbons that use it.
    auto material = std::make_shared<engine::Material>();
    material->name = trail.rendererMaterial;
    if (!trail.rendererMaterial.empty())
      material->mainTexture = resources.Load<engine::Texture2D>(trail.rendererMaterial);
    ribbon->SetSharedMaterial(material);
    ribbon->SetStartWidth(trail.startWidth);
    ribbon->SetEndWidth(trail.endWidth);
    ribbon->SetSortingOrder(kTrailOrder);
  }
  SpecialComponents* components = _components.Get();
  SpecialConfiguration* config = components ? components->Configuration() : nullptr;
  if (engine::Transform* head = config ? config->HeadTransform() : nullptr) {
    // Only x comes from the trail's settings; y and z stay as they are.
    engine::Vector3 at = head->localPosition();
    head->SetLocalPosition({trail.startPositionX, at.y, at.z});
  }
  StartRoutine(RestartTrail(this), "RestartTrail");
}

// Holds the ribbon's time at -1 for 0.1 s, so that points from before the restart do not stay as a
// streak, then sets it to 5 s. The object can go during the wait, so the Ref and the ribbon are
// asked for again.
engine::Routine ComplexSpecialArt::RestartTrail(engine::Ref<ComplexSpecialArt> self) {
  if (engine::TrailRenderer* ribbon = self->trailRenderer.Get()) ribbon->SetTime(-1);
  co_await engine::WaitForSeconds{0.1f};
  if (ComplexSpecialArt* art = self.Get())
    if (engine::TrailRenderer* ribbon = art->trailRenderer.Get()) ribbon->SetTime(kTrailTime);
}
