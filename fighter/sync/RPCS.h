#pragma once
// The fighter's remote-call surface, on every copy. Each sending operation calls the server
// on the fighter's own network view (only the owner's copy sends; on a copy they do
// nothing); the server answers by calling the paired handler on the other copies of the
// same fighter, "Teleport" and "OnSpawnComplete" on every copy.
//
// A handler runs only for a call the server attributes to the fighter's owner (or, for
// "OnSpawnComplete", to the server itself), and only with arguments that make sense: finite
// numbers, indices inside their lists, a life in [0, 1] (clamped), a facing reduced to its
// sign. Anything else is logged and dropped.

#include <string>

#include "data/Techniques.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "fighter/FighterEnums.h"

namespace engine {
class NetworkView;
struct MessageInfo;
}  // namespace engine
class PlayerComponent;
class PlayerComponents;
class ProxyActionManager;
struct EffectProperty;

class RPCS : public engine::Component {
 public:
  engine::Ref<PlayerComponent> _component;
  engine::Ref<PlayerComponents> playerComponentes;
  engine::Ref<ProxyActionManager> _proxyManager;
  bool useTeleport = false;

  // The copy's remote-action part, looked up on this object on first use.
  ProxyActionManager* ProxyManager();

  void SyncAnimation(const std::string& animation);
  void Death();
  void RequestTeleportEffect();
  void RequestEnableAura(bool arg);
  void EnableMelee(bool arg, const std::string& hash);
  void DisableMelee();
  // slot counts from 1.
  void SyncTechnique(int techniqueIndex);
  void CancelTechnique();
  void Technique(int techniqueId);
  void BufferedTechnique(int techniqueId, bool onFinish);
  void DashEffect(bool active);
  void CombatEffect(engine::Vector2 atPosition);
  void PlayerEffect(int effectIndex);
  void SendEffect(const EffectProperty& effect);
  void UpdateAttribute(AttributeType type, float value);
  void UpdateTransformation(int targetTransformation, int transformationType);
  void UpdateTransformationWithCustomAttribute(CharacterAttribute characterAttribute,
                                               float attributeValue);
  void UpdateLife(float playerLife);
  void UpdateTransformScale(float value);
  // Marks a pending teleport and asks the server where to go.
  void Teleport();
  void TeleportToPosition(engine::Vector2 position);
  void SendArtAbility(int abilityId, bool cancel, bool multiplePower);

  void Awake() override;

  // The call on view came from the fighter's owner; logs and refuses otherwise.
  static bool FromOwnerOf(const engine::NetworkView* view, const char* handler,
                          const engine::MessageInfo& info);

 private:
  engine::NetworkView* View() const;
  template <class... A>
  void Send(const char* name, A&&... args);
  bool FromOwner(const char* handler, const engine::MessageInfo& info) const {
    return FromOwnerOf(View(), handler, info);
  }
  void RegisterHandlers(engine::NetworkView& view);
  void RegisterEffectHandlers(engine::NetworkView& view);
  void RegisterFormHandlers(engine::NetworkView& view);
};
