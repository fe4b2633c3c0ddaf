/*
 * Latches a reader's failure, so later reads return before reaching this point and only one
 * warning is logged.
 */
#include "engine/net/NetworkStream.h"

#include "engine/core/Log.h"

namespace engine {

bool NetReader::Fail(NetType wanted, const char* found) {
  failed_ = true;
  log::Warning(log::Cat(context_, ": value ", next_, " should be ", TypeName(wanted), " but is ",
                        found, "; the rest is ignored"));
  return false;
}

}  // namespace engine
