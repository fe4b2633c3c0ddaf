/*
 * Starts ENet on first use and registers its shutdown for process exit.
 */
#include "engine/net/EnetLibrary.h"

#include <enet/enet.h>

#include <cstdlib>

#include "engine/core/Log.h"

namespace engine::net_detail {

bool EnsureEnet() {
  // The static remembers a failure too, so initialisation is not retried.
  static const bool ready = [] {
    if (enet_initialize() != 0) {
      log::Error("ENet could not be initialised");
      return false;
    }
    std::atexit(enet_deinitialize);
    return true;
  }();
  return ready;
}

}  // namespace engine::net_detail
