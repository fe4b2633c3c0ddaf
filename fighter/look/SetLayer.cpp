/*
 * Looks up one renderer on its own object and does nothing if there is none.
 */
#include "fighter/look/SetLayer.h"

#include "engine/render/Renderer.h"
#include "engine/render/TrailRenderer.h"

void SetLayer::Start() {
  // The cast gives both branches the same pointer type.
  engine::Renderer* r = isText
                            ? GetComponent<engine::Renderer>()
                            : static_cast<engine::Renderer*>(GetComponent<engine::TrailRenderer>());
  if (!r) return;
  r->SetSortingLayerID(currentLayer);
  r->SetSortingOrder(currentLayer);
}
