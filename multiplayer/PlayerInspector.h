#pragma once
// A fighter's entry in the arena's spectator view switch: every fighter object carries one
// and registers it once it has been instantiated over the network.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class PlayerInspector : public engine::Component {
 public:
  // Adds this entry to, or removes it from, the arena's list.
  void Register();
  void DeRegister();
};

// The arena's list of fighters a spectator can follow, in registration order.
class InspectorManager : public engine::Component {
 public:
  std::vector<engine::Ref<PlayerInspector>> data;

  void Register(PlayerInspector* inspector);
  void DeRegister(PlayerInspector* inspector);
};
