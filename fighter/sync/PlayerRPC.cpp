/*
 * Sends the facing from the owner's copy and, once Awake has registered the handler, applies the
 * sign of a received one to the transform controller.
 */
#include "fighter/sync/PlayerRPC.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/net/NetworkView.h"
#include "fighter/PlayerTransformController.h"
#include "fighter/sync/RPCS.h"

void PlayerRPC::UpdateScaleX(float direction) {
  auto* view = GetComponent<engine::NetworkView>();
  if (view && view->isMine()) view->RPC("UpdateScaleX", direction);
}

void PlayerRPC::Awake() {
  auto* view = GetComponent<engine::NetworkView>();
  if (!view) return;
  view->RegisterRpc<float>(
      "UpdateLocalScaleX", [this, view](const float& direction, const engine::MessageInfo& info) {
        if (!RPCS::FromOwnerOf(view, "UpdateLocalScaleX", info)) return;
        // NaN compares false with 0, so without this test it would turn into a facing of 1.
        if (!std::isfinite(direction)) {
          engine::log::Warning("fighter call 'UpdateLocalScaleX': not a number; dropped");
          return;
        }
        // -0.3 becomes -1; 0 and 2.5 become 1.
        if (PlayerTransformController* t = _transform.Get())
          t->SetScaleX(direction < 0 ? -1.f : 1.f);
      });
}
