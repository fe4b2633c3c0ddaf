#include "engine/ui/UiService.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/StructureVersion.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Render.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Tween.h"
#include "engine/ui/UiDraw.h"

namespace engine {

namespace {
// Pointer input is handled after the input layer has polled (its hooks use lower orders).
constexpr int kEventOrder = 100;

// Graphics below go, with the drawing order of their nearest canvas.
void CollectGraphics(GameObject* go, int order, std::vector<std::pair<int, Graphic*>>& out) {
  if (!go->activeInHierarchy() || go->IsDestroying()) return;
  // Only objects with a rectangle draw (and hold drawn children).
  auto* rect = go->GetComponent<RectTransform>();
  if (!rect) return;
  const UiParts& parts = rect->parts();
  if (Canvas* canvas = parts.canvas)
    if (canvas->enabled() && (canvas->isRootCanvas() || canvas->overrideSorting))
      order = canvas->sortingOrder;
  for (Graphic* g : parts.graphics)
    if (g->enabled() && !g->IsDestroying()) out.emplace_back(order, g);
  for (Transform* t : go->transform()->children()) CollectGraphics(t->gameObject(), order, out);
}

void SyncRects(GameObject* go) {
  if (!go->activeInHierarchy()) return;
  if (auto* r = go->GetComponent<RectTransform>()) r->SyncTransform();
  for (Transform* t : go->transform()->children()) SyncRects(t->gameObject());
}
}  // namespace

UiService::UiService(World& world)
    : world_(world),
      events_(std::make_unique<EventSystem>(*this)),
      tweens_(std::make_unique<TweenRunner>(*this)) {
  // The input layer polls first (it is made here when nobody has made it yet).
  world_.Service<Input>();
  hooks_.push_back(world_.AddHook(
      HookPoint::PreFrame, [this] { PreFrame(); }, kEventOrder));
  hooks_.push_back(world_.AddHook(HookPoint::PostLateUpdate, [this] { LateFrame(); }));
  // The UI draws over the world, after the cameras.
  render_ = &world_.Service<Render>();
  drawPass_ = render_->AddScreenPass([this](RenderBackend& b) { Draw(b); }, 100);
}

UiService::~UiService() {
  for (int id : hooks_) world_.RemoveHook(id);
  if (auto* render = world_.FindService<Render>()) render->RemoveScreenPass(drawPass_);
}

Vector2 UiService::screenSize() const {
  if (screenSizeSet_) return screenSize_;
  return {float(render_->screenWidth()), float(render_->screenHeight())};
}

void UiService::SetScreenSize(Vector2 size) {
  if (!(size.x > 0) || !(size.y > 0)) {
    log::Warning(log::Cat("ui: ignoring screen size ", size.x, "x", size.y));
    return;
  }
  screenSize_ = size;
  screenSizeSet_ = true;
}

void UiService::Draw(RenderBackend& backend) {
  UiDrawContext ctx(backend, screenSize().y);
  for (Graphic* g : DrawOrder()) g->Draw(ctx);
}

void UiService::Register(Canvas* c) {
  if (std::find(canvases_.begin(), canvases_.end(), c) == canvases_.end()) canvases_.push_back(c);
}
void UiService::Unregister(Canvas* c) {
  std::erase(canvases_, c);
}
void UiService::Register(ScrollRect* s) {
  if (std::find(scrollRects_.begin(), scrollRects_.end(), s) == scrollRects_.end())
    scrollRects_.push_back(s);
}
void UiService::Unregister(ScrollRect* s) {
  std::erase(scrollRects_, s);
}

std::vector<Canvas*> UiService::RootCanvases() const {
  std::vector<Canvas*> roots;
  for (Canvas* c : canvases_)
    if (c->isRootCanvas() && c->gameObject()->activeInHierarchy() && !c->IsDestroying())
      roots.push_back(c);
  std::stable_sort(roots.begin(), roots.end(),
                   [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return roots;
}

std::vector<Graphic*> UiService::DrawOrder() const {
  std::vector<std::pair<int, Graphic*>> all;
  for (Canvas* c : RootCanvases()) CollectGraphics(c->gameObject(), c->sortingOrder, all);
  std::stable_sort(all.begin(), all.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<Graphic*> out;
  out.reserve(all.size());
  for (auto& [order, g] : all) out.push_back(g);
  return out;
}

void UiService::RebuildAllLayouts() {
  for (Canvas* c : RootCanvases()) LayoutRebuilder::ForceRebuildLayoutImmediate(c->rectTransform());
}

uint64_t UiService::LayoutInputs() const {
  SettingsDigest d;
  d.Add(RectTransform::GeometryChanges()).Add(Transform::HierarchyVersion());
  d.Add(StructureVersion::Get()).Add(LayoutSettings::DigestOfAll());
  const Vector2 screen = screenSize();
  d.Add(screen.x).Add(screen.y);
  for (const Canvas* c : canvases_) d.Add(c).Add(c->GeometryVersion());
  return d.value;
}

void UiService::PreFrame() {
  Input* input = world_.FindService<Input>();
  if (input) {
    for (const PointerEvent& e : input->pointerEvents()) {
      PointerInput in;
      in.position = e.position;
      in.pointerId = 0;
      switch (e.type) {
        case PointerEvent::Type::Down:
        case PointerEvent::Type::Up:
          // Only the primary button (or a touch) presses widgets.
          if (e.button != 0) continue;
          in.kind = e.type == PointerEvent::Type::Down ? PointerInput::Kind::Down
                                                       : PointerInput::Kind::Up;
          break;
        case PointerEvent::Type::Move:
          in.kind = PointerInput::Kind::Move;
          break;
        case PointerEvent::Type::Wheel:
          in.kind = PointerInput::Kind::Wheel;
          in.scrollDelta = e.wheel;
          break;
      }
      events_->Feed(in);
    }
  }
  events_->Process();
  if (!input) return;
  // Typing goes to the field that has the focus.
  GameObject* focus = events_->selected();
  if (InputField* field = focus ? focus->GetComponent<InputField>() : nullptr) {
    field->PollTyping(*input);  // the back key ends the edit, and only that
  } else if (input->GetKeyDown(KeyCode::Escape)) {
    PressBackKey();
  }
}

void UiService::PressBackKey() {
  auto order = DrawOrder();
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    auto* button = (*it)->GetComponent<Button>();
    if (!button || !button->backKey || !button->enabled()) continue;
    // Only where a click would land on it: a dialog over it (its blocker) covers it.
    Graphic* hit = events_->HitTest((*it)->rectTransform()->screenRect().center());
    if (!hit || !hit->transform()->IsChildOf(button->transform())) continue;
    button->Press();  // a button that cannot be pressed now keeps the key from those below
    return;
  }
}

void UiService::LateFrame() {
  float dt = world_.time().unscaledDeltaTime;
  tweens_->Advance(dt);
  // Only when something a layout depends on may have changed, and again after a rebuild that
  // moved something, until one changes nothing (a layout can take two passes to settle).
  if (const uint64_t before = LayoutInputs(); before != laidOutFrom_ || !layoutSettled_) {
    RebuildAllLayouts();
    laidOutFrom_ = LayoutInputs();
    layoutSettled_ = laidOutFrom_ == before;
  }
  auto scrolls = scrollRects_;
  for (ScrollRect* s : scrolls)
    if (std::find(scrollRects_.begin(), scrollRects_.end(), s) != scrollRects_.end())
      s->UiLateUpdate(dt);
  for (Canvas* c : RootCanvases()) SyncRects(c->gameObject());
}

}  // namespace engine
