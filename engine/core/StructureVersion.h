#pragma once
// A count that moves on with every change of the scene's make-up that no single object hears
// of: an object turning on or off in the hierarchy, a component added, removed, switched on or
// off, anything destroyed. Caches derived from the scene (the UI's layout) compare it.

#include <cstdint>

namespace engine {

class StructureVersion {
 public:
  static uint64_t Get() { return value_; }
  static void Bump() { ++value_; }

 private:
  inline static uint64_t value_ = 0;
};

}  // namespace engine
