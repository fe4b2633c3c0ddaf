/*
 * Holds what drawable components share: registration with Render on waking, layer lookup, material
 * ownership and the world-to-pixel mapping.
 */
#include "engine/render/Renderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Render.h"

namespace engine {

namespace {
uint64_t nextCreation = 1;
}

DrawContext::DrawContext(RenderBackend& backend, const Camera& camera)
    : backend_(backend), camera_(camera), view_(camera.ViewRect()) {
  // The two scales are separate, so a camera aspect unlike the screen's stretches the picture to
  // fill it.
  sx_ = float(backend.width()) / view_.width;
  sy_ = float(backend.height()) / view_.height;
}

Vector2 DrawContext::ToScreen(Vector3 w) const {
  // y is measured down from the view's top: with a view from -5 to 5 on 720 pixels, y 5 maps to 0
  // and y -5 to 720.
  return {(w.x - view_.x) * sx_, (view_.yMax() - w.y) * sy_};
}

Renderer::Renderer() : creationOrder_(nextCreation++) {}

Render* Renderer::render() const {
  if (!render_ && gameObject()) render_ = &gameObject()->world().Service<Render>();
  return render_;
}

void Renderer::Awake() {
  if (Render* r = render()) r->Add(this);
}

std::string Renderer::sortingLayerName() const {
  Render* r = render();
  std::string name = r ? r->sortingLayers().IDToName(sortingLayerID_) : std::string();
  return name.empty() ? "Default" : name;
}

void Renderer::SetSortingLayerName(std::string_view name) {
  Render* r = render();
  int id = r ? r->sortingLayers().NameToID(name) : -1;
  if (id < 0) {
    log::Warning(log::Cat("no sorting layer named '", name, "'"));
    return;
  }
  sortingLayerID_ = id;
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> m) {
  sharedMaterial_ = m ? std::move(m) : Material::Default();
  // Clearing the flag makes the next material() call copy the new material instead of editing the
  // shared one.
  ownMaterial_ = false;
}

Material& Renderer::material() {
  if (!ownMaterial_) {
    // The copy replaces the shared pointer, so sharedMaterial() returns this renderer's own
    // instance from here on.
    sharedMaterial_ = std::make_shared<Material>(*sharedMaterial_);
    sharedMaterial_->name += " (Instance)";
    ownMaterial_ = true;
  }
  return *sharedMaterial_;
}

Color32 Renderer::Tint(Color c, const Material& m) {
  return Color32::From({c.r * m.color.r, c.g * m.color.g, c.b * m.color.b, c.a * m.color.a});
}

}  // namespace engine
