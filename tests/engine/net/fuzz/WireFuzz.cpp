// libFuzzer target for the wire decoders. Any input must decode or be refused without a
// fault, and anything that decodes must encode back to exactly the same bytes (the format
// has one spelling per message, so a difference is a decoder that accepted too much).

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/net/Wire.h"

namespace {

template <class Variant>
void CheckRoundTrip(const Variant& message, const uint8_t* data, size_t size) {
  std::vector<uint8_t> again;
  bool ok = std::visit([&](const auto& m) { return engine::wire::Encode(m, again); }, message);
  if (!ok || again.size() != size || std::memcmp(again.data(), data, size) != 0) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  std::span<const uint8_t> bytes(data, size);
  if (auto m = engine::wire::DecodeClientMessage(bytes, error)) CheckRoundTrip(*m, data, size);
  if (auto m = engine::wire::DecodeServerMessage(bytes, error)) CheckRoundTrip(*m, data, size);
  return 0;
}
