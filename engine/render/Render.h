#pragma once
// The drawing layer of a world: the backend, the sorting layers, the cameras and renderers,
// and the frame drawn at the world's Draw point. Made on first use with world.Service<Render>()
// (every renderer and camera does so); the client makes it at start so that sprites load by
// path before any renderer exists.

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/SortingLayers.h"

namespace engine {

class Camera;
class Renderer;

class Render : public WorldService {
 public:
  explicit Render(World& world);
  ~Render() override;

  RenderBackend& backend() { return *backend_; }
  // Replaces the headless backend (the window, or an off-screen picture in pixel tests).
  void SetBackend(std::unique_ptr<RenderBackend> backend);
  // The headless backend when it is the one in use, else null.
  HeadlessRenderBackend* headless() { return dynamic_cast<HeadlessRenderBackend*>(backend_.get()); }
  int screenWidth() const { return backend_->width(); }
  int screenHeight() const { return backend_->height(); }

  SortingLayers& sortingLayers() { return layers_; }
  const SortingLayers& sortingLayers() const { return layers_; }

  Camera* mainCamera() const;
  // Renderers in the order the last frame drew them (each once, whatever the cameras).
  const std::vector<Ref<Renderer>>& lastDrawn() const { return lastDrawn_; }

  // A pass drawn in screen pixels over the world, every frame (the UI); lower order first.
  int AddScreenPass(std::function<void(RenderBackend&)> pass, int order = 0);
  void RemoveScreenPass(int id);

  // Draws one frame; the world runs it at its Draw point.
  void DrawFrame();

  // Used by renderers and cameras as they wake.
  void Add(Renderer* r);
  void Add(Camera* c);

 private:
  struct Pass {
    int id, order;
    std::function<void(RenderBackend&)> fn;
  };
  void UpdateVisibility(const std::vector<Camera*>& cameras);

  World& world_;
  std::unique_ptr<RenderBackend> backend_;
  SortingLayers layers_;
  std::vector<Ref<Renderer>> renderers_;
  std::vector<Ref<Camera>> cameras_;
  std::vector<Ref<Renderer>> lastDrawn_;
  std::vector<Pass> passes_;
  int nextPass_ = 1;
  int hook_ = 0;
};

}  // namespace engine
