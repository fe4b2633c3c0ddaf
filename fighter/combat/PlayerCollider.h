#pragma once
// The local fighter's hit detector, on its root collider: every hit the fighter takes is
// decided here, on its own client. It notices the replayed specials of other players (extra
// tag "ProxySpecial"), the melee hit boxes of remote copies ("ProxyCollider"), pickups
// ("Gadget"), scenery that fades while the fighter is behind it (layer 20) and, by solid
// contact, the death zone (layer 9) and the reset zone (layer 14).
//
// A teammate's special or melee never hits (the arena's collision matrix keeps them apart; this
// is the second guard). A dead fighter only fades scenery. The attacker's numbers come from its
// remote copy on this client, whose totals its set-up keeps within what its form allows.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Collider2D;
struct Collision2D;
}  // namespace engine
class Player;
class PlayerComponents;
class PlayerComponent;
class ProxyActionManager;
class SpecialConfiguration;

class PlayerCollider : public engine::Component {
 public:
  // Where the reset zone puts the fighter.
  static constexpr float kResetX = -4.61f, kResetY = 9;

  engine::Ref<::Player> _player;
  engine::Ref<PlayerComponents> _components;
  engine::Ref<PlayerComponent> _component;
  // The network id of the last copy whose hit knocked this fighter back; -1 for none.
  int proxyNetworkId = -1;
  // Melee hits cause no knock-back while set.
  bool ignoreKnock = false;

  void Configure(bool ignore) { ignoreKnock = ignore; }

  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnTriggerExit2D(engine::Collider2D& other) override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;

 private:
  // Each is one test of the trigger handler; false when it ends the handler.
  bool SpecialHit(engine::Collider2D& other);
  bool MeleeHit(ProxyActionManager& attacker);
  // Turns to face a point at x and tells the copies.
  void Face(float x);
  void Effect(int index);
  float LocalDefense() const;
};
