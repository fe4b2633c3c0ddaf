#pragma once
// The base of everything drawn in the world (sprites, trails, world text): its place in the
// drawing order, its material and whether a camera sees it.
//
// Draw order: sorting layer (in the order the layers were added), then sorting order (lower
// first, so higher is drawn over), then creation order. When a renderer comes into or leaves
// the view of every camera, the components of its object get OnBecameVisible or
// OnBecameInvisible.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/RenderBackend.h"

namespace engine {

class Camera;
class Render;

// What a renderer draws with in one camera's pass.
class DrawContext {
 public:
  DrawContext(RenderBackend& backend, const Camera& camera);
  RenderBackend& backend() const { return backend_; }
  const Camera& camera() const { return camera_; }
  // A world point in the backend's screen pixels (origin top-left).
  Vector2 ToScreen(Vector3 world) const;
  // Screen pixels per world unit (vertically).
  float pixelsPerUnit() const { return sy_; }

 private:
  RenderBackend& backend_;
  const Camera& camera_;
  Rect view_;
  float sx_, sy_;
};

class Renderer : public Component {
 public:
  Renderer();

  int sortingLayerID() const { return sortingLayerID_; }
  // An id that is not a layer draws as "Default".
  void SetSortingLayerID(int id) { sortingLayerID_ = id; }
  std::string sortingLayerName() const;
  // An unknown name is refused with a log line.
  void SetSortingLayerName(std::string_view name);
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  uint64_t creationOrder() const { return creationOrder_; }

  // The material shared with other renderers.
  const std::shared_ptr<Material>& sharedMaterial() const { return sharedMaterial_; }
  void SetSharedMaterial(std::shared_ptr<Material> m);
  // This renderer's own material: a copy of the shared one made on first use, so that a
  // change (a fade) touches this renderer only.
  Material& material();

  // A camera saw it in the last drawn frame.
  bool isVisible() const { return visible_; }

  // The world rectangle it covers; a renderer with nothing to draw covers its position.
  virtual Rect WorldBounds() const = 0;
  // Draws itself for one camera.
  virtual void Draw(DrawContext& context) = 0;

  void Awake() override;

 protected:
  // The renderer's colour times its material's.
  static Color32 Tint(Color own, const Material& m);
  Render* render() const;

 private:
  friend class Render;
  mutable Render* render_ = nullptr;  // the world's, found on first use
  int sortingLayerID_ = 0;
  int sortingOrder_ = 0;
  uint64_t creationOrder_;
  std::shared_ptr<Material> sharedMaterial_ = Material::Default();
  bool ownMaterial_ = false;
  bool visible_ = false;
};

}  // namespace engine
