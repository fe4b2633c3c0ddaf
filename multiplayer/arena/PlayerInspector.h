#pragma once
// The spectator camera: every fighter object carries a PlayerInspector, which enters the
// arena's InspectorManager once the fighter has been instantiated over the network and leaves
// it when the fighter's components go. The manager keeps the fighters in registration order
// and moves the arena camera from one to the next.
//
// ChangeView steps backwards through the list and wraps from the first to the last; with no
// fighter the camera stops following. The position stays within the list whoever leaves it:
// a fighter leaving before the followed one moves the position down with it.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class PlayerInspector : public engine::Component {
 public:
  // Adds this entry to, or removes it from, the arena's list.
  void Register();
  void DeRegister();
};

class InspectorManager : public engine::Component {
 public:
  std::vector<engine::Ref<PlayerInspector>> data;
  engine::Ref<PlayerInspector> currentView;
  int index = 0;

  // Appends the fighter; a spectator without a view (none, or a gone one) starts following.
  void Register(PlayerInspector* player);
  // Removes the fighter; when it was followed, the view moves on.
  void DeRegister(PlayerInspector* player);
  // The next fighter to follow (see the header comment).
  void ChangeView();

 private:
  // Removes player and the entries whose fighter is gone, keeping index on the followed one.
  void Prune(PlayerInspector* player);
};
