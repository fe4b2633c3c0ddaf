#pragma once
// The names of the JSON mapping (Json.h) for headers that only mention them: the document
// type, the read context, what a record is, and the mapping's entry points for templates.
// A source that reads or writes documents includes Json.h; this header keeps the JSON
// library's full header out of every source that only declares such members.

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine::json {

using Json = nlohmann::ordered_json;

struct ReadContext {
  std::string source = "json";
  std::vector<std::string> path;
  std::string error;  // the first error met
  bool ok() const { return error.empty(); }
  void Fail(std::string_view what);
  std::string PathText() const;
};

namespace detail {
struct ProbeVisitor {
  template <class F>
  void operator()(const char*, F&) {}
};
}  // namespace detail

template <class T>
concept Record = requires(T& t, detail::ProbeVisitor& v) {
  t.Fields(v);
};

// The entry points (Read, Write, FromText) for templates written where only this header is
// seen: Mapping<Document>::Read(...), with Document a template parameter that is Json.
// Json.h completes it, so such a template used without Json.h fails to compile rather than
// to link.
template <class Document>
struct Mapping;

}  // namespace engine::json
