#pragma once
// The pieces the stand-ins' signed texts are made of: lower-case hexadecimal, HMAC-SHA256
// under a shared key, a comparison whose time does not depend on where two texts differ, and
// the split of a dotted text into its fields.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace signin::signing {

std::string Hex(const unsigned char* data, size_t size);
bool IsLowerHex(std::string_view text);
// The hexadecimal HMAC-SHA256 of the text; empty when it cannot be made.
std::string HmacSha256Hex(std::string_view key, std::string_view text);
// Equal texts, compared in a time that depends on their length only.
bool SameText(std::string_view a, std::string_view b);
std::vector<std::string_view> Split(std::string_view text, char separator);
// A whole decimal number of seconds; none for anything else.
std::optional<int64_t> ParseSeconds(std::string_view text);

}  // namespace signin::signing
