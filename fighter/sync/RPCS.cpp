/*
 * Carries a fighter's actions between its copies. The sending methods pass their arguments to
 * Send, which lets a call out only where the view is its own; Awake registers the handlers that
 * replay the actions. A handler checks the sender first, then the arguments it can judge, and then
 * follows the fighter's references or the arena to the part that acts. useTeleport ties both
 * directions together: Teleport raises it before asking, and the "TeleportCallback" handler spends
 * it on moving the camera.
 */
#include "fighter/sync/RPCS.h"

#include <algorithm>
#include <cmath>

#include "core/StaticComponents.h"
#include "data/Effects.h"
#include "data/Movement.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/net/NetworkView.h"
#include "fighter/ArenaLinks.h"
#include "fighter/MainDatabase.h"
#include "fighter/PlayerAttributes.h"
#include "fighter/PlayerComponent.h"
#include "fighter/PlayerTransformController.h"
#include "fighter/abilities/AbilityActions.h"
#include "fighter/abilities/AbilityInGame.h"
#include "fighter/combat/PlayerLife.h"
#include "fighter/effects/EffectManager.h"
#include "fighter/effects/PlayerEffect.h"
#include "fighter/look/PlayerCamera.h"
#include "fighter/setup/PlayerComponents.h"
#include "fighter/specials/ProxySpecialController.h"
#include "fighter/sync/ProxyActionManager.h"
#include "fighter/sync/SmoothTransform.h"
#include "fighter/techniques/TechniqueActions.h"
#include "fighter/transformations/PlayerTransformation.h"
#include "multiplayer/arena/ArenaComponents.h"

using engine::MessageInfo;
using engine::Vector2;
using engine::Vector3;
namespace lg = engine::log;

namespace {
// Animation triggers and melee hashes are short names.
constexpr size_t kMaxNameLength = 64;
// Attribute factors from the wire: positive, finite and of a sensible size.
constexpr float kMaxFactor = 100;

bool Finite(float v) {
  return std::isfinite(v);
}
// Returns false every time, so a check can end in "|| Refuse(...)" as NameOk does. Handlers return
// nothing, so they cast the result to void to log and leave in one statement.
bool Refuse(const char* handler, const char* why) {
  lg::Warning(lg::Cat("fighter call '", handler, "': ", why, "; dropped"));
  return false;
}
// Counts bytes: 64 pass, 65 are refused, and an empty name passes.
bool NameOk(const char* handler, const std::string& name) {
  return name.size() <= kMaxNameLength || Refuse(handler, "name too long");
}
}  // namespace

// An empty lookup is not remembered as a failure: the next call searches again, so a part added
// later is still found. Callers must expect null.
ProxyActionManager* RPCS::ProxyManager() {
  if (!_proxyManager) _proxyManager = GetComponent<ProxyActionManager>();
  return _proxyManager.Get();
}

engine::NetworkView* RPCS::View() const {
  return GetComponent<engine::NetworkView>();
}

// Argument types are deduced from the call, so what a sender passes decides what goes out. That is
// why the senders cast ints and enums to int32_t, the type the handlers are registered with.
template <class... A>
void RPCS::Send(const char* name, A&&... args) {
  engine::NetworkView* view = View();
  // On a remote copy this makes each sender a quiet no-op, so game code may call them without
  // asking whose fighter it is.
  if (!view || !view->isMine()) return;
  if constexpr (sizeof...(A) == 0)
    view->RPC(name);
  else
    view->RPC(name, std::forward<A>(args)...);
}

void RPCS::SyncAnimation(const std::string& animation) {
  Send("SyncAnimation", animation);
}
// The true is filler: the "OnDeath" handler ignores its value. The same holds for the teleport
// effect and for DisableMelee.
void RPCS::Death() {
  Send("Death", true);
}
void RPCS::RequestTeleportEffect() {
  Send("TeleportEffect", true);
}
void RPCS::RequestEnableAura(bool arg) {
  Send("EnableAura", arg);
}
void RPCS::EnableMelee(bool arg, const std::string& hash) {
  Send("EnableMelee", arg, hash);
}
void RPCS::DisableMelee() {
  Send("DisableMelee", true);
}
// The string identifies the call, not the method's name, so it has to keep exactly this spelling.
void RPCS::SyncTechnique(int techniqueIndex) {
  Send("SynTechnique", int32_t(techniqueIndex));
}
void RPCS::CancelTechnique() {
  Send("CancelTechnique", int32_t(0));
}
// Here the string sent is also the handler's name, whereas "SyncAnimation", for one, is handled as
// "OnSyncAnimation".
void RPCS::Technique(int techniqueId) {
  Send("DoTechnique", int32_t(techniqueId));
}
// onFinish picks the action on the receiving side: false starts the technique, true cancels it.
void RPCS::BufferedTechnique(int techniqueId, bool onFinish) {
  Send("DoBufferedTechnique", int32_t(techniqueId), onFinish);
}
void RPCS::DashEffect(bool active) {
  Send("DashEffect", active);
}
void RPCS::CombatEffect(Vector2 atPosition) {
  Send("DoCombatEffect", atPosition);
}
void RPCS::PlayerEffect(int effectIndex) {
  Send("DoPlayerEffect", int32_t(effectIndex));
}
// Only the id travels; the receiving copy finds the effect in its own list.
void RPCS::SendEffect(const EffectProperty& effect) {
  Send("EffectServer", int32_t(effect.id));
}
// The receiving handler takes factors above 0 and up to kMaxFactor, so a 0 or a negative value
// sent here is dropped there.
void RPCS::UpdateAttribute(AttributeType type, float value) {
  Send("UpdateAttribute", int32_t(type), value);
}
void RPCS::UpdateTransformation(int targetTransformation, int transformationType) {
  Send("UpdateTransformation", int32_t(targetTransformation), int32_t(transformationType));
}
// The form's id and type are read from transformationProperties, so those must already describe
// the new form when this is called. Without the components nothing is sent.
void RPCS::UpdateTransformationWithCustomAttribute(CharacterAttribute characterAttribute,
                                                   float attributeValue) {
  PlayerComponents* components = playerComponentes.Get();
  if (!components) return;
  Send("UTWCA", int32_t(components->transformationProperties.transformationId),
       int32_t(components->transformationProperties.transformationType),
       int32_t(characterAttribute), attributeValue);
}
// A share of full life, not points: the receiver clamps it to [0, 1], so sending 50 would show a
// full bar.
void RPCS::UpdateLife(float playerLife) {
  Send("UpdateLife", playerLife);
}
void RPCS::UpdateTransformScale(float value) {
  Send("UpdateTransformScale", value);
}
void RPCS::Teleport() {
  // Raised before the send, so it is already up when the answer arrives.
  useTeleport = true;
  // The name stays empty when the social manager is missing, and the request goes out all the
  // same.
  std::string name;
  if (StaticComponents* statics = StaticComponents::instance.Get())
    if (SocialManager* social = statics->socialManager.Get()) name = social->userName;
  Send("Teleport", name);
}
// Leaves useTeleport alone, and the "TeleportToPos" handler does not touch the camera either.
void RPCS::TeleportToPosition(Vector2 position) {
  Send("TeleportToPosition", position);
}
// multiplePower is sent along, but the receiving handler does not use it.
void RPCS::SendArtAbility(int abilityId, bool cancel, bool multiplePower) {
  Send("SendArtAbility", int32_t(abilityId), cancel, multiplePower);
}

// Compares the sender the message carries with the view's present owner; a null view refuses as
// well. It is static because PlayerRPC and SmoothTransform guard their own messages with it.
bool RPCS::FromOwnerOf(const engine::NetworkView* view, const char* handler,
                       const MessageInfo& info) {
  if (view && info.sender == view->ownerId()) return true;
  return Refuse(handler, "not from the fighter's owner");
}

// Without a view no handler is registered, and Send finds no view either, so the component stays
// silent in both directions.
void RPCS::Awake() {
  engine::NetworkView* view = View();
  if (!view) {
    lg::Warning("fighter: no network view for its remote calls");
    return;
  }
  RegisterHandlers(*view);
  RegisterEffectHandlers(*view);
  RegisterFormHandlers(*view);
}

// The handlers capture this and not the view passed in; they look the view up again for each
// message, so the owner test uses the owner of that moment.
void RPCS::RegisterHandlers(engine::NetworkView& view) {
  view.RegisterRpc<bool>("OnSpawnComplete", [this](const bool&, const MessageInfo& info) {
    engine::NetworkView* own = View();
    // Sender 0 is taken as the server. The owner may send this one too; any other sender is
    // refused.
    if (info.sender != 0 && !(own && info.sender == own->ownerId()))
      return (void)Refuse("OnSpawnComplete", "not from the server");
    if (PlayerComponents* components = playerComponentes.Get()) components->OnSpawnComplete();
  });
  view.RegisterRpc<std::string>(
      "OnSyncAnimation", [this](const std::string& animation, const MessageInfo& info) {
        // The sender is tested first, so a stranger's call is logged for that reason and its name
        // is not looked at.
        if (!FromOwner("OnSyncAnimation", info) || !NameOk("OnSyncAnimation", animation)) return;
        if (ProxyActionManager* proxy = ProxyManager()) proxy->UpdateComponent(animation);
      });
  view.RegisterRpc<bool>("OnDeath", [this](const bool&, const MessageInfo& info) {
    if (!FromOwner("OnDeath", info)) return;
    if (ProxyActionManager* proxy = ProxyManager()) proxy->OnInstanceDeath();
  });
  view.RegisterRpc<bool>("OnRequestTeleportEffect", [this](const bool&, const MessageInfo& info) {
    if (!FromOwner("OnRequestTeleportEffect", info)) return;
    if (ProxyActionManager* proxy = ProxyManager()) proxy->TeleportEffect();
  });
  view.RegisterRpc<bool>("OnRequestEnableAura", [this](const bool& on, const MessageInfo& info) {
    if (!FromOwner("OnRequestEnableAura", info)) return;
    if (ProxyActionManager* proxy = ProxyManager()) proxy->EnableAura(on);
  });
  view.RegisterRpc<bool, std::string>(
      "OnEnableMelee", [this](const bool&, const std::string& hash, const MessageInfo& info) {
        if (!FromOwner("OnEnableMelee", info) || !NameOk("OnEnableMelee", hash)) return;
        if (ProxyActionManager* proxy = ProxyManager()) proxy->EnableMelee(true, hash);
      });
  view.RegisterRpc<bool>("OnDisableMelee", [this](const bool&, const MessageInfo& info) {
    if (!FromOwner("OnDisableMelee", info)) return;
    if (ProxyActionManager* proxy = ProxyManager()) proxy->DisableMelee();
  });
  view.RegisterRpc<int32_t>(
      "OnSyncTechnique", [this](const int32_t& slot, const MessageInfo& info) {
        if (!FromOwner("OnSyncTechnique", info)) return;
        PlayerComponent* c = _component.Get();
        PlayerAttributes* attributes = c ? c->Attributes() : nullptr;
        // The slot is tried against the fighter's own specials before DoSpecial gets it. Missing
        // attributes end in the same refusal, since the slot cannot be confirmed.
        if (!attributes || !attributes->GetSpecialByIndex(slot))
          return (void)Refuse("OnSyncTechnique", "no special in that slot");
        ProxyActionManager* proxy = ProxyManager();
        if (ProxySpecialController* special = proxy ? proxy->Special() : nullptr)
          special->DoSpecial(slot);
      });
  // The number is ignored: CancelTechnique sends 0, and the call names no particular special.
  view.RegisterRpc<int32_t>("OnCancelTechnique", [this](const int32_t&, const MessageInfo& info) {
    if (!FromOwner("OnCancelTechnique", info)) return;
    ProxyActionManager* proxy = ProxyManager();
    if (ProxySpecialController* special = proxy ? proxy->Special() : nullptr)
      special->DisableUsingTimer();
  });
  view.RegisterRpc<float>("UpdateLifeCallback", [this](const float& life, const MessageInfo& info) {
    if (!FromOwner("UpdateLifeCallback", info)) return;
    // Must come before the clamp, which would let NaN through because its comparisons are all
    // false. After it, 1.5 becomes 1 and -0.2 becomes 0.
    if (!Finite(life)) return (void)Refuse("UpdateLifeCallback", "life not a number");
    PlayerComponent* c = _component.Get();
    if (PlayerLife* playerLife = c ? c->Life() : nullptr)
      playerLife->UpdateLifeBar(std::clamp(life, 0.f, 1.f));
  });
  view.RegisterRpc<float>(
      "UpdateTransformScaleCallback", [this](const float& value, const MessageInfo& info) {
        if (!FromOwner("UpdateTransformScaleCallback", info)) return;
        // As a NaN is not below 0, it would otherwise pass for a facing of 1.
        if (!Finite(value)) return (void)Refuse("UpdateTransformScaleCallback", "not a number");
        PlayerComponent* c = _component.Get();
        if (PlayerTransformController* controller = c ? c->TransformController() : nullptr)
          controller->SetScaleX(value < 0 ? -1.f : 1.f);
      });
  view.RegisterRpc<Vector3, std::string>(
      "TeleportCallback", [this](const Vector3& pos, const std::string&, const MessageInfo& info) {
        if (!FromOwner("TeleportCallback", info)) return;
        // Refusing here leaves useTeleport as it is, so a pending teleport still waits for a valid
        // answer.
        if (!arenalinks::InArena(pos))
          return (void)Refuse("TeleportCallback", "position outside the arena");
        // Only a copy that called Teleport has the flag up, so other copies move the body without
        // pulling the camera along. Clearing it keeps a later answer from moving the camera again.
        if (useTeleport) {
          ArenaComponents* arena = ArenaComponents::Get();
          if (PlayerCamera* camera = arena ? arena->playerCamera.Get() : nullptr)
            camera->ToPosition(pos);
          useTeleport = false;
        }
        // Goes through SmoothTransform rather than setting the position directly, because that
        // also drops the rest of a glide; otherwise the body would slide on from the new place.
        if (auto* smooth = GetComponent<SmoothTransform>()) smooth->Teleport(pos);
      });
  view.RegisterRpc<Vector2>("TeleportToPos", [this](const Vector2& pos, const MessageInfo& info) {
    if (!FromOwner("TeleportToPos", info)) return;
    if (!arenalinks::InArena(pos))
      return (void)Refuse("TeleportToPos", "position outside the arena");
    // The message has no depth, so the fighter is put at z 0.
    if (auto* smooth = GetComponent<SmoothTransform>()) smooth->Teleport(Vector3{pos.x, pos.y, 0});
    PlayerComponent* c = _component.Get();
    PlayerAttributes* attributes = c ? c->Attributes() : nullptr;
    const ::TeleportProperty* teleport = attributes ? attributes->TeleportProperty() : nullptr;
    // teleport can be set only if c was, so c needs no second test here.
    if (teleport && teleport->useEffect)
      if (::PlayerEffect* effect = c->EffectManager())
        effect->ExecutePlayerEffect(teleport->effectIndex, false);
  });
}

// Registers the handlers that replay visual effects. The dash is the one with a lasting state:
// true starts it and a later false finishes it, while the others fire once per message.
void RPCS::RegisterEffectHandlers(engine::NetworkView& view) {
  view.RegisterRpc<bool>("DoDashEffect", [this](const bool& active, const MessageInfo& info) {
    if (!FromOwner("DoDashEffect", info)) return;
    PlayerComponent* c = _component.Get();
    ::PlayerEffect* effect = c ? c->EffectManager() : nullptr;
    if (!effect) return;
    if (active)
      effect->ProxyDashEffect();
    else
      effect->FinishProxyDashEffect();
  });
  view.RegisterRpc<Vector2>("DoCombatEffect", [this](const Vector2& at, const MessageInfo& info) {
    if (!FromOwner("DoCombatEffect", info)) return;
    // Tested before the arena's shared effect manager is asked, since the point comes from the
    // message and not from the copy's own position.
    if (!arenalinks::InArena(at))
      return (void)Refuse("DoCombatEffect", "position outside the arena");
    ArenaComponents* arena = ArenaComponents::Get();
    if (EffectManager* effects = arena ? arena->effectManager.Get() : nullptr)
      effects->DoProxyCombatEffect(at);
  });
  view.RegisterRpc<int32_t>("DoPlayerEffect",
                            [this](const int32_t& index, const MessageInfo& info) {
                              if (!FromOwner("DoPlayerEffect", info)) return;
                              PlayerComponent* c = _component.Get();
                              if (::PlayerEffect* effect = c ? c->EffectManager() : nullptr)
                                effect->DoProxyEffect(index);
                            });
  view.RegisterRpc<int32_t>("ReceiveEffect", [this](const int32_t& id, const MessageInfo& info) {
    if (!FromOwner("ReceiveEffect", info)) return;
    PlayerComponent* c = _component.Get();
    if (::PlayerEffect* effect = c ? c->EffectManager() : nullptr) effect->DoEffectByIndex(id);
  });
}

// Registers the handlers that change what the fighter is or can do: techniques, attribute factors,
// forms and abilities. Messages carry ids, and each copy resolves techniques and abilities in its
// own arena's tables.
void RPCS::RegisterFormHandlers(engine::NetworkView& view) {
  view.RegisterRpc<int32_t>("DoTechnique", [this](const int32_t& id, const MessageInfo& info) {
    if (!FromOwner("DoTechnique", info)) return;
    ArenaComponents* arena = ArenaComponents::Get();
    ::MainDatabase* database = arena ? arena->MainDatabase.Get() : nullptr;
    const BaseTechniqueProperty* technique = database ? database->GetTechnique(id) : nullptr;
    // Covers an unknown id as well as a missing arena or database, and keeps the dereference below
    // from meeting null.
    if (!technique) return (void)Refuse("DoTechnique", "no such technique");
    TechniqueActions::DoTechnique(*technique, _component.Get(), false);
  });
  view.RegisterRpc<int32_t, bool>(
      "DoBufferedTechnique",
      [this](const int32_t& id, const bool& onFinish, const MessageInfo& info) {
        if (!FromOwner("DoBufferedTechnique", info)) return;
        ArenaComponents* arena = ArenaComponents::Get();
        ::MainDatabase* database = arena ? arena->MainDatabase.Get() : nullptr;
        const BaseTechniqueProperty* technique = database ? database->GetTechnique(id) : nullptr;
        if (!technique) return (void)Refuse("DoBufferedTechnique", "no such technique");
        // One message serves both ends of a buffered technique, so the same id comes twice: first
        // with false to start it, then with true to cancel it.
        if (onFinish)
          TechniqueActions::CancelTechnique(*technique, _component.Get(), false);
        else
          TechniqueActions::DoTechnique(*technique, _component.Get(), false);
      });
  view.RegisterRpc<int32_t, float>(
      "UpdateAttributeCallback",
      [this](const int32_t& type, const float& value, const MessageInfo& info) {
        if (!FromOwner("UpdateAttributeCallback", info)) return;
        // Checked as an int before the cast to the enum. The bound relies on speed being the last
        // value: one added after it would be refused until this line changes.
        if (type < 0 || type > int(AttributeType::speed))
          return (void)Refuse("UpdateAttributeCallback", "no such attribute");
        // 0.5 and 100 pass; 0, -1, 100.5 and infinity are dropped.
        if (!Finite(value) || value <= 0 || value > kMaxFactor)
          return (void)Refuse("UpdateAttributeCallback", "factor out of range");
        if (PlayerComponents* components = playerComponentes.Get())
          components->UpdateAttribute(AttributeType(type), value, true);
      });
  view.RegisterRpc<int32_t, int32_t>(
      "UpdateTransformationCallback",
      [this](const int32_t& id, const int32_t& type, const MessageInfo& info) {
        if (!FromOwner("UpdateTransformationCallback", info)) return;
        // abilityCallback serves as the last form type, so the order of that enum matters here.
        // The id is only kept from being negative; whether such a form exists is left to
        // SetTransformation.
        if (type < 0 || type > int(TransformationType::abilityCallback) || id < 0)
          return (void)Refuse("UpdateTransformationCallback", "no such form");
        if (PlayerComponents* components = playerComponentes.Get())
          if (PlayerTransformation* transformation = components->_transformation.Get())
            transformation->SetTransformation(id, TransformationType(type));
      });
  view.RegisterRpc<int32_t, int32_t, int32_t, float>(
      "UTWCACallback", [this](const int32_t& id, const int32_t& type, const int32_t& attribute,
                              const float& value, const MessageInfo& info) {
        if (!FromOwner("UTWCACallback", info)) return;
        if (type < 0 || type > int(TransformationType::abilityCallback) || id < 0 ||
            attribute < 0 || attribute > int(CharacterAttribute::Energy))
          return (void)Refuse("UTWCACallback", "no such form or attribute");
        // Unlike the plain attribute handler this one accepts 0 and negative values: -100 to 100
        // pass.
        if (!Finite(value) || std::fabs(value) > kMaxFactor)
          return (void)Refuse("UTWCACallback", "value out of range");
        if (PlayerComponents* components = playerComponentes.Get())
          components->UpdateTransformationWithCustomAttribute(
              id, TransformationType(type), CharacterAttribute(attribute), value, false);
      });
  view.RegisterRpc<int32_t, bool, bool>(
      "ReceiveArtAbility",
      [this](const int32_t& id, const bool& cancel, const bool&, const MessageInfo& info) {
        if (!FromOwner("ReceiveArtAbility", info)) return;
        ArenaComponents* arena = ArenaComponents::Get();
        AbilityInGame* abilities = arena ? arena->abilityManager.Get() : nullptr;
        BaseAbility* ability = abilities ? abilities->GetAbility(id) : nullptr;
        PlayerComponents* components = playerComponentes.Get();
        // Both actions below take references, so the ability and the components must exist before
        // either is called.
        if (!ability || !components) return (void)Refuse("ReceiveArtAbility", "no such ability");
        if (cancel)
          AbilityActions::CancelAbility(*ability, *components);
        else
          AbilityActions::UseAbility(*ability, *components);
      });
}
