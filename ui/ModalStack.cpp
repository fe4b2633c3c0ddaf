/*
 * Keeps the pushed dialogs in order and mirrors that order among the children of a canvas. Push
 * finds the canvas child that holds the root, gives it a blocker and moves both to the end of the
 * siblings. Pop and the per-frame Prune erase entries first and then let Release hide the blocker.
 * Blockers live in a list of their own, one per canvas child, and are reused by later openings
 * until either object is gone.
 */
#include "ui/ModalStack.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using engine::GameObject;

ModalStack::ModalStack(engine::World& world) : world_(world) {
  // The hook captures this, so the destructor has to remove it.
  hook_ = world_.AddHook(engine::HookPoint::PostLateUpdate, [this] { Prune(); });
}

ModalStack::~ModalStack() {
  world_.RemoveHook(hook_);
}

void ModalStack::OptOut(const std::string& name) {
  if (std::find(optOut_.begin(), optOut_.end(), name) == optOut_.end()) optOut_.push_back(name);
}

// Climbs from root to the first object whose parent holds a Canvas: with Panel inside Window
// inside the canvas, root Panel gives Window. An opted-out name met on the way, root's own
// included, gives null.
GameObject* ModalStack::FrontObject(GameObject* root) const {
  for (GameObject* g = root; g && !g->IsDestroying();) {
    if (std::find(optOut_.begin(), optOut_.end(), g->name) != optOut_.end()) return nullptr;
    engine::Transform* parent = g->transform()->parent();
    if (!parent) return nullptr;
    if (parent->gameObject()->GetComponent<engine::Canvas>()) return g;
    g = parent->gameObject();
  }
  return nullptr;
}

GameObject* ModalStack::BlockerFor(GameObject* top, Veil veil) {
  GameObject* object = nullptr;
  for (const Blocker& b : blockers_)
    if (b.top.Get() == top && b.veil) object = b.veil.Get();
  if (!object) {
    auto* canvasRect =
        top->transform()->parent()->gameObject()->GetComponent<engine::RectTransform>();
    engine::RectTransform* r = engine::CreateUiObject("ModalBlocker", canvasRect);
    r->SetAnchors({0, 0}, {1, 1});
    r->SetSizeDelta({0, 0});
    r->gameObject()->AddComponent<engine::Image>();
    object = r->gameObject();
    blockers_.push_back({top, object});
  }
  auto* image = object->GetComponent<engine::Image>();
  // Set on every push, because a reused blocker may carry the other veil's colour.
  image->color = engine::Color{0, 0, 0, veil == Veil::Dimmed ? kDimAlpha : 0.f};
  image->raycastTarget = true;
  if (!object->activeSelf()) object->SetActive(true);
  return object;
}

void ModalStack::Push(GameObject* root, Veil veil) {
  GameObject* top = FrontObject(root);
  if (!top) return;
  std::erase_if(entries_, [root](const Entry& e) { return e.root.Get() == root; });
  GameObject* blocker = BlockerFor(top, veil);
  // These two calls must keep their order: siblings A, B, veil become B, veil, A when A is pushed.
  blocker->transform()->SetAsLastSibling();
  top->transform()->SetAsLastSibling();
  entries_.push_back({root, top, false});
}

void ModalStack::Pop(GameObject* root) {
  if (!root) return;
  auto it = std::find_if(entries_.begin(), entries_.end(),
                         [root](const Entry& e) { return e.root.Get() == root; });
  if (it == entries_.end()) return;
  engine::Ref<GameObject> top = it->top;
  entries_.erase(it);
  Release(top.Get());
}

void ModalStack::Release(const GameObject* top) {
  // The caller has already erased its own entry, so a match here is another dialog under the same
  // canvas child.
  for (const Entry& e : entries_)
    if (e.top.Get() == top) return;
  for (const Blocker& b : blockers_)
    if (b.top.Get() == top)
      if (GameObject* veil = b.veil.Get(); veil && veil->activeSelf()) veil->SetActive(false);
}

bool ModalStack::Contains(const GameObject* root) const {
  return root && std::any_of(entries_.begin(), entries_.end(),
                             [root](const Entry& e) { return e.root.Get() == root; });
}

GameObject* ModalStack::Top() const {
  return entries_.empty() ? nullptr : entries_.back().root.Get();
}

void ModalStack::Prune() {
  std::vector<engine::Ref<GameObject>> released;
  std::erase_if(entries_, [&](Entry& e) {
    GameObject* root = e.root.Get();
    GameObject* top = e.top.Get();
    bool closed = !root || !top || root->IsDestroying() || !top->activeSelf();
    // A root that is still inactive since its push is kept, as its opening may not have shown it
    // yet; only one seen active in the hierarchy counts as closed once its own flag goes off.
    if (!closed && root->activeSelf()) {
      if (root->activeInHierarchy()) e.shown = true;
    } else if (!closed && e.shown) {
      closed = true;  // hidden by its own flag after it was seen open
    }
    if (closed) released.push_back(e.top);
    return closed;
  });
  // Done after the erase, because Release walks entries_, which must not be read while erase_if is
  // moving its elements.
  for (const auto& top : released) Release(top.Get());
  std::erase_if(blockers_, [this](const Blocker& b) {
    if (b.top && b.veil) return false;
    if (GameObject* veil = b.veil.Get()) world_.Destroy(veil);
    return true;
  });
}
