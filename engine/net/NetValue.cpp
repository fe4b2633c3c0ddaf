/*
 * Names network value types for log lines and checks a list of values against an expected
 * signature.
 */
#include "engine/net/NetValue.h"

namespace engine {

const char* TypeName(NetType type) {
  switch (type) {
    case NetType::Int:
      return "int";
    case NetType::Bool:
      return "bool";
    case NetType::String:
      return "string";
    case NetType::Float:
      return "float";
    case NetType::Vector2:
      return "Vector2";
    case NetType::Vector3:
      return "Vector3";
  }
  // Reached by a number outside the enum, which a cast can produce.
  return "?";
}

std::string DescribeTypes(const std::vector<NetType>& types) {
  std::string out = "(";
  for (size_t i = 0; i < types.size(); ++i) {
    if (i) out += ", ";
    out += TypeName(types[i]);
  }
  return out + ")";
}

// Reduces the values to their types and leaves the formatting to the other overload.
std::string DescribeTypes(const NetValues& values) {
  std::vector<NetType> types;
  types.reserve(values.size());
  for (auto& v : values) types.push_back(TypeOf(v));
  return DescribeTypes(types);
}

bool TypesMatch(const NetValues& values, const std::vector<NetType>& types) {
  // Equal lengths are established first, so indexing types below stays in range.
  if (values.size() != types.size()) return false;
  for (size_t i = 0; i < values.size(); ++i)
    if (TypeOf(values[i]) != types[i]) return false;
  return true;
}

}  // namespace engine
