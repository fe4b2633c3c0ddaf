#include "data/Events.h"
#include "data/Match.h"
#include "engine/core/Json.h"

void RegisterDataKinds() {
  static bool done = false;
  if (done) return;
  done = true;
  auto& events = engine::json::PolyRegistry<BaseEventProperty>::Get();
  events.Register<BaseEventProperty>("BaseEventProperty");
  events.Register<CollectEventProperty>("CollectEventProperty");
  auto& gadgets = engine::json::PolyRegistry<Gadget>::Get();
  gadgets.Register<Gadget>("Gadget");
  gadgets.Register<GadgetLife>("GadgetLife");
}
