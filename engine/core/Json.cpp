/*
 * Turns the JSON library's parse exceptions into an error text and a discarded value, and builds
 * the key path shown in read errors.
 */
#include "engine/core/Json.h"

namespace engine::json {

std::string ReadContext::PathText() const {
  std::string out;
  for (auto& p : path) {
    // List indices join without a dot: "maps", "[2]", "name" becomes maps[2].name.
    if (!out.empty() && p[0] != '[') out += '.';
    out += p;
  }
  return out.empty() ? "(root)" : out;
}

void ReadContext::Fail(std::string_view what) {
  if (!error.empty()) return;
  error = source + ": key '" + PathText() + "': " + std::string(what);
}

Json Parse(std::string_view text, std::string* error, std::string_view source) {
  try {
    Json j = Json::parse(text.begin(), text.end());
    if (error) error->clear();
    return j;
  } catch (const std::exception& e) {
    if (error) *error = std::string(source) + ": malformed JSON: " + e.what();
    return Json(Json::value_t::discarded);
  }
}

}  // namespace engine::json
