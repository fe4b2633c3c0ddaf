#include "engine/render/Render.h"

#include <algorithm>
#include <tuple>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/AnimatorController.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

Render::Render(World& world) : world_(world), backend_(std::make_unique<HeadlessRenderBackend>()) {
  RegisterSpriteLoaders(world.resources());
  RegisterAnimationLoaders(world.resources());
  hook_ = world.AddHook(HookPoint::Draw, [this] { DrawFrame(); });
}

Render::~Render() {
  world_.RemoveHook(hook_);
}

void Render::SetBackend(std::unique_ptr<RenderBackend> backend) {
  if (backend) backend_ = std::move(backend);
}

void Render::Add(Renderer* r) {
  renderers_.push_back(r);
}

void Render::Add(Camera* c) {
  cameras_.push_back(c);
}

Camera* Render::mainCamera() const {
  Camera* first = nullptr;
  for (auto& ref : cameras_) {
    Camera* c = ref.Get();
    if (!c || c->IsDestroying() || !c->isActiveAndEnabled()) continue;
    if (c->gameObject()->CompareTag("MainCamera")) return c;
    if (!first) first = c;
  }
  return first;
}

int Render::AddScreenPass(std::function<void(RenderBackend&)> pass, int order) {
  int id = nextPass_++;
  Pass p{id, order, std::move(pass)};
  auto at = std::upper_bound(passes_.begin(), passes_.end(), p,
                             [](const Pass& a, const Pass& b) { return a.order < b.order; });
  passes_.insert(at, std::move(p));
  return id;
}

void Render::RemoveScreenPass(int id) {
  std::erase_if(passes_, [id](const Pass& p) { return p.id == id; });
}

void Render::DrawFrame() {
  std::erase_if(renderers_, [](const Ref<Renderer>& r) { return !r; });
  std::erase_if(cameras_, [](const Ref<Camera>& c) { return !c; });

  std::vector<Camera*> cameras;
  for (auto& ref : cameras_)
    if (Camera* c = ref.Get(); !c->IsDestroying() && c->isActiveAndEnabled()) cameras.push_back(c);
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](const Camera* a, const Camera* b) { return a->depth() < b->depth(); });

  struct Item {
    Renderer* renderer;
    std::tuple<int, int, uint64_t> key;
    Rect bounds;
  };
  std::vector<Item> items;
  items.reserve(renderers_.size());
  std::vector<Renderer*> turnedVisible, turnedInvisible;
  for (auto& ref : renderers_) {
    Renderer* r = ref.Get();
    bool drawable = !r->IsDestroying() && r->isActiveAndEnabled();
    bool seen = false;
    if (drawable) {
      int rank = std::max(0, layers_.Rank(r->sortingLayerID()));
      Rect bounds = r->WorldBounds();
      for (Camera* c : cameras) seen = seen || c->Sees(bounds);
      items.push_back({r, {rank, r->sortingOrder(), r->creationOrder()}, bounds});
    }
    if (seen != r->visible_ && !r->IsDestroying()) {
      r->visible_ = seen;
      if (r->gameObject()->activeInHierarchy())
        (seen ? turnedVisible : turnedInvisible).push_back(r);
    }
  }
  std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.key < b.key; });

  backend_->BeginFrame(
      Color32::From(cameras.empty() ? Color::Black() : cameras.front()->backgroundColor()));
  lastDrawn_.clear();
  std::vector<bool> drawn(items.size(), false);
  for (Camera* c : cameras) {
    DrawContext context(*backend_, *c);
    for (size_t i = 0; i < items.size(); ++i) {
      if (!c->Sees(items[i].bounds)) continue;
      items[i].renderer->Draw(context);
      drawn[i] = true;
    }
  }
  for (size_t i = 0; i < items.size(); ++i)
    if (drawn[i]) lastDrawn_.push_back(items[i].renderer);
  auto passes = passes_;  // a pass may add or remove passes
  for (auto& p : passes) p.fn(*backend_);
  backend_->EndFrame();

  // Callbacks last: they may change the scene.
  auto notify = [](const std::vector<Renderer*>& list, bool visible) {
    std::vector<Ref<Component>> targets;
    for (Renderer* r : list)
      for (auto& c : r->gameObject()->components()) targets.push_back(c.get());
    for (auto& t : targets) {
      Component* c = t.Get();
      if (!c || c->IsDestroying()) continue;
      visible ? c->OnBecameVisible() : c->OnBecameInvisible();
    }
  };
  notify(turnedInvisible, false);
  notify(turnedVisible, true);
}

}  // namespace engine
