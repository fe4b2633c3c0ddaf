#pragma once
// The dialogs open on the screen, bottom to top. A dialog that starts opening goes to the front
// of its canvas with a full-screen blocker (dimmed or clear) right under it, from the frame its
// opening starts, so nothing behind it takes a click while it is open; closing takes it and its
// blocker off. With every other dialog covered, the back key (Escape) reaches only the top
// dialog's back button (Button::backKey).
//
// The screen controllers and window animations join the stack by themselves: every screen
// opened through a MenuAnimationController and every window opened through a
// WindowAnimationMotor is modal, with no call of its own. A screen that must not block (a
// head-up display, a banner over the fight) opts out by name: the stack then leaves it where
// its scene put it. A dialog hidden or destroyed by other means leaves the stack at the next
// frame, so a forgotten blocker never freezes the screen.
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace engine {
class GameObject;
}

class ModalStack : public engine::WorldService {
 public:
  enum class Veil { Dimmed, Clear };

  explicit ModalStack(engine::World& world);
  ~ModalStack() override;

  // Puts the dialog whose shown state root carries on top: its object in the canvas goes to the
  // front with a blocker under it. Pushing an open dialog again brings it back to the top.
  // Nothing happens for a dialog outside any canvas or one that opted out.
  void Push(engine::GameObject* root, Veil veil = Veil::Dimmed);
  // Takes the dialog off (wherever it is in the stack) and hides its blocker.
  void Pop(engine::GameObject* root);
  // Screens named so (the root or an object above it, up to the canvas) are left out.
  void OptOut(const std::string& name);

  bool Contains(const engine::GameObject* root) const;
  // The root of the dialog on top; null when none is open.
  engine::GameObject* Top() const;
  int Count() const { return static_cast<int>(entries_.size()); }

  // The colour of a dimmed blocker.
  static constexpr float kDimAlpha = 0.45f;

 private:
  struct Entry {
    engine::Ref<engine::GameObject> root;
    engine::Ref<engine::GameObject> top;  // the object moved to the front, under the canvas
    bool shown = false;                   // root seen shown since the push
  };
  struct Blocker {
    engine::Ref<engine::GameObject> top;
    engine::Ref<engine::GameObject> veil;
  };
  // The object under the nearest canvas that holds root; null outside a canvas or opted out.
  engine::GameObject* FrontObject(engine::GameObject* root) const;
  engine::GameObject* BlockerFor(engine::GameObject* top, Veil veil);
  // Hides the blocker of top unless another open dialog shares it.
  void Release(const engine::GameObject* top);
  // Drops the dialogs that were closed or destroyed behind the stack's back.
  void Prune();

  engine::World& world_;
  std::vector<Entry> entries_;
  std::vector<Blocker> blockers_;
  std::vector<std::string> optOut_;
  int hook_ = 0;
};
