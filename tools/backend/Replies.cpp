/*
 * Turns a form body into decoded fields, checks names and numbers, and builds the JSON of the
 * answers. The functions share no state, so their order is free. The name checks return 0 for a
 * good value and otherwise a code that callers put in their reply.
 */
#include "tools/backend/Replies.h"

#include <charconv>

namespace backend {

namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A '%' without two hex digits after it stays as it is; "%4a" becomes 4 * 16 + 10 = 74, 'J'.
std::string Decode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '+') {
      out.push_back(' ');
    } else if (c == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 &&
               HexValue(text[i + 2]) >= 0) {
      out.push_back(static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2])));
      i += 2;
    } else {
      out.push_back(c);
    }
  }
  return out;
}

// The pattern comes before the length, so "a!" gets kPattern, not kTooShort; past it every
// character is one ASCII byte.
int CheckName(std::string_view value, size_t min, size_t max, bool allowPunctuation) {
  if (value.empty()) return kRequired;
  for (char c : value) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
              (allowPunctuation && (c == '_' || c == '.'));
    if (!ok) return kPattern;
  }
  if (value.size() < min) return kTooShort;
  if (value.size() > max) return kTooLong;
  return 0;
}

}  // namespace

FormFields ParseForm(std::string_view body) {
  FormFields fields;
  size_t start = 0;
  while (start <= body.size()) {
    size_t end = body.find('&', start);
    if (end == std::string_view::npos) end = body.size();
    std::string_view pair = body.substr(start, end - start);
    if (!pair.empty()) {
      size_t eq = pair.find('=');
      // Split first and decode after, so an encoded '&' or '=' stays inside its value.
      std::string name = Decode(pair.substr(0, eq));
      std::string value = eq == std::string_view::npos ? "" : Decode(pair.substr(eq + 1));
      fields.emplace(std::move(name), std::move(value));
    }
    start = end + 1;
  }
  return fields;
}

int CheckNickname(std::string_view value) {
  return CheckName(value, 3, 16, true);
}
int CheckTag(std::string_view value) {
  return CheckName(value, 2, 4, false);
}

std::optional<int> ParseDecimal(std::string_view text) {
  std::string_view digits = text.starts_with('-') ? text.substr(1) : text;
  // Nine digits at most always fit an int, whatever the sign.
  if (digits.empty() || digits.size() > 9) return std::nullopt;
  int value = 0;
  // from_chars stops at the first non-digit, so the end check refuses "12x"; a leading '+' fails
  // too.
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

Json ErrorRecord(int code, std::string_view message, std::string_view field, int fieldCode) {
  Json errors = Json::array();
  if (!field.empty()) errors.push_back({{"field", field}, {"code", fieldCode}});
  return {{"code", code}, {"message", message}, {"errors", errors}};
}

Json FieldError(std::string_view field, int fieldCode) {
  return ErrorRecord(422, "The given data was invalid.", field, fieldCode);
}

std::string Dump(const Json& json) {
  // Invalid UTF-8 from a client is replaced; the default handler would throw.
  return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace backend
