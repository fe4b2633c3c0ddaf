#pragma once
// The typed values that travel in remote calls, login values, initial data and state samples.

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

using NetValue = std::variant<int32_t, bool, std::string, float, Vector2, Vector3>;
using NetValues = std::vector<NetValue>;

// The type of a value; the numbers are the wire tags (the variant index plus one).
enum class NetType : uint8_t { Int = 1, Bool, String, Float, Vector2, Vector3 };

inline NetType TypeOf(const NetValue& v) {
  return NetType(v.index() + 1);
}

template <class T>
constexpr NetType NetTypeOf() {
  if constexpr (std::is_same_v<T, int32_t>)
    return NetType::Int;
  else if constexpr (std::is_same_v<T, bool>)
    return NetType::Bool;
  else if constexpr (std::is_same_v<T, std::string>)
    return NetType::String;
  else if constexpr (std::is_same_v<T, float>)
    return NetType::Float;
  else if constexpr (std::is_same_v<T, Vector2>)
    return NetType::Vector2;
  else {
    static_assert(std::is_same_v<T, Vector3>, "not a network value type");
    return NetType::Vector3;
  }
}

const char* TypeName(NetType type);
// "(int, string)" for log lines.
std::string DescribeTypes(const std::vector<NetType>& types);
std::string DescribeTypes(const NetValues& values);
// True when the values have exactly these types in this order.
bool TypesMatch(const NetValues& values, const std::vector<NetType>& types);

}  // namespace engine
