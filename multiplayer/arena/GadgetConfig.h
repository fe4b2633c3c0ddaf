#pragma once
// A pickup the game server places in an open room, instantiated over the network with one
// initial value, its gadget id: it shows that gadget's sprite and writes "Gadget Spawned" in
// the kill feed. When the local fighter touches it (a trigger tagged "Gadget") it is taken
// once: the server is told ("PegarGadget", which announces the taker and removes the pickup
// on every client), the gadget acts on the fighter or the wallet, and the pickup goes here
// at once. A second touch before it has gone takes nothing.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/net/NetworkView.h"

namespace engine {
class SpriteRenderer;
class World;
}  // namespace engine
class PlayerComponents;

class GadgetConfig : public engine::Component, public engine::NetworkInstantiated {
 public:
  // The pickup's template, under the name the server instantiates.
  static constexpr const char* kTemplate = "Arena/Gadget";
  // A taken pickup's layer.
  static constexpr int kTakenLayer = 15;

  engine::Ref<engine::SpriteRenderer> gadGetRenderer;
  int getID = 0;
  bool taken = false;

  void OnNetworkInstantiate(engine::NetReader& initialData,
                            const engine::MessageInfo& info) override;
  void GetGadget(PlayerComponents& components);
};

// Registers the pickup's template.
void RegisterGadgetTemplate(engine::World& world);
