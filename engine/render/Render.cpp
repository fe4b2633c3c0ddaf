/*
 * Draws a world's frame. Renderers and cameras add themselves as they wake, and a hook at the Draw
 * point runs DrawFrame. That drops dead references, orders cameras and renderers, works out
 * visibility, draws each camera's view, runs the screen passes and finally sends the visibility
 * callbacks.
 */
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
  // The hook captures this, so the destructor has to remove it before the object goes away.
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

// A tagged camera wins wherever it stands in the list; otherwise the first active one added is
// returned. Dead references are skipped here because they are only erased in DrawFrame.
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
  // upper_bound places a pass after those of equal order, so ties run in the order they were
  // added: with orders 0, 0, 5, a new 0 goes in third.
  auto at = std::upper_bound(passes_.begin(), passes_.end(), p,
                             [](const Pass& a, const Pass& b) { return a.order < b.order; });
  passes_.insert(at, std::move(p));
  return id;
}

void Render::RemoveScreenPass(int id) {
  std::erase_if(passes_, [id](const Pass& p) { return p.id == id; });
}

void Render::DrawFrame() {
  // Later loops use Get() without a null check and rely on these two erasures.
  std::erase_if(renderers_, [](const Ref<Renderer>& r) { return !r; });
  std::erase_if(cameras_, [](const Ref<Camera>& c) { return !c; });

  // Each camera's view is read once a frame.
  struct View {
    Camera* camera;
    Rect rect;
  };
  std::vector<View> views;
  for (auto& ref : cameras_)
    if (Camera* c = ref.Get(); !c->IsDestroying() && c->isActiveAndEnabled())
      views.push_back({c, c->ViewRect()});
  // The sort is stable, so cameras of equal depth keep the order they were added in.
  std::stable_sort(views.begin(), views.end(), [](const View& a, const View& b) {
    return a.camera->depth() < b.camera->depth();
  });

  // The list is kept in drawing order, drawable or not, so that most frames find it sorted
  // already: only a new renderer or a changed layer or order sorts it again.
  using Key = std::tuple<int, int, uint64_t>;
  std::vector<Key> keys;
  keys.reserve(renderers_.size());
  for (auto& ref : renderers_) {
    const Renderer* r = ref.Get();
    // A negative rank is raised to 0, which sorts the renderer with the first layer.
    keys.emplace_back(std::max(0, layers_.Rank(r->sortingLayerID())), r->sortingOrder(),
                      r->creationOrder());
  }
  if (!std::is_sorted(keys.begin(), keys.end())) {
    std::vector<size_t> order(renderers_.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    // Creation order is unique, so no two keys tie and an unstable sort is enough. Keys (0, 5, 1),
    // (0, 2, 7), (1, 0, 3) give the order 1, 0, 2.
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return keys[a] < keys[b]; });
    std::vector<Ref<Renderer>> sorted;
    sorted.reserve(order.size());
    for (size_t i : order) sorted.push_back(std::move(renderers_[i]));
    renderers_ = std::move(sorted);
  }

  struct Item {
    Renderer* renderer;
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
      Rect bounds = r->WorldBounds();
      for (const View& v : views) seen = seen || Camera::Touches(v.rect, bounds);
      items.push_back({r, bounds});
    }
    // A renderer that is disabled or inactive counts as unseen, so switching it off clears
    // visible_. The callback is queued only while its object is active in the hierarchy.
    if (seen != r->visible_ && !r->IsDestroying()) {
      r->visible_ = seen;
      if (r->gameObject()->activeInHierarchy())
        (seen ? turnedVisible : turnedInvisible).push_back(r);
    }
  }

  // The views are sorted by now, so the front one, with the lowest depth, supplies the clear
  // colour.
  backend_->BeginFrame(
      Color32::From(views.empty() ? Color::Black() : views.front().camera->backgroundColor()));
  lastDrawn_.clear();
  // Flags per item keep a renderer seen by two cameras from being listed twice, and lastDrawn_
  // stays in drawing order.
  std::vector<bool> drawn(items.size(), false);
  for (const View& v : views) {
    DrawContext context(*backend_, *v.camera);
    for (size_t i = 0; i < items.size(); ++i) {
      if (!Camera::Touches(v.rect, items[i].bounds)) continue;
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
    // The components are gathered as Refs before the first call, since a callback may destroy a
    // later target or change a component list being walked.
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
