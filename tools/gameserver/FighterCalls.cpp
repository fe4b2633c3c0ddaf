/*
 * Holds the fixed table of calls a fighter may send and looks entries up by the sent name. The
 * table is built on the first lookup and never changes afterwards, so a returned pointer stays
 * valid while the program runs.
 */
#include "tools/gameserver/FighterCalls.h"

namespace gameserver {
namespace {

using engine::NetType;
constexpr NetType I = NetType::Int, B = NetType::Bool, S = NetType::String, F = NetType::Float,
                  V2 = NetType::Vector2;

const std::vector<FighterCall>& Table() {
  // The two trailing flags are toEveryCopy, then buffered, both false when left out: UpdateLife,
  // with false and true, is kept for later joiners but not marked for the sender's own copy.
  static const std::vector<FighterCall> calls = {
      {"SyncAnimation", {S}, "OnSyncAnimation"},
      {"Death", {B}, "OnDeath"},
      {"TeleportEffect", {B}, "OnRequestTeleportEffect"},
      {"EnableAura", {B}, "OnRequestEnableAura", false, true},
      {"EnableMelee", {B, S}, "OnEnableMelee"},
      {"DisableMelee", {B}, "OnDisableMelee"},
      {"SynTechnique", {I}, "OnSyncTechnique"},
      {"CancelTechnique", {I}, "OnCancelTechnique"},
      {"DoTechnique", {I}, "DoTechnique"},
      {"DoBufferedTechnique", {I, B}, "DoBufferedTechnique"},
      {"DashEffect", {B}, "DoDashEffect"},
      {"DoCombatEffect", {V2}, "DoCombatEffect"},
      {"DoPlayerEffect", {I}, "DoPlayerEffect"},
      {"EffectServer", {I}, "ReceiveEffect"},
      {"UpdateAttribute", {I, F}, "UpdateAttributeCallback", true},
      {"UpdateTransformation", {I, I}, "UpdateTransformationCallback", false, true},
      {"UTWCA", {I, I, I, F}, "UTWCACallback"},
      {"UpdateLife", {F}, "UpdateLifeCallback", false, true},
      {"UpdateTransformScale", {F}, "UpdateTransformScaleCallback"},
      {kTeleport, {S}, "TeleportCallback", true},
      {"TeleportToPosition", {V2}, "TeleportToPos"},
      {"SendArtAbility", {I, B, B}, "ReceiveArtAbility"},
      {"UpdateScaleX", {F}, "UpdateLocalScaleX"},
  };
  return calls;
}

}  // namespace

// The match is exact and case-sensitive, found by a linear scan.
const FighterCall* FindFighterCall(std::string_view sent) {
  for (const FighterCall& c : Table())
    if (c.sent == sent) return &c;
  return nullptr;
}

}  // namespace gameserver
