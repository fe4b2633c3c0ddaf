#pragma once
// What the backend's endpoints share: reading a URL-encoded form, checking field values and
// building the error record that failed requests carry.

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace backend {

using Json = nlohmann::ordered_json;

// Reasons of a field error, as the client reads them.
enum FieldCode {
  kPattern = 1,
  kRequired = 2,
  kUnique = 3,
  kTooLong = 4,
  kTooShort = 5,
};

// Fields of a URL-encoded body ("+" is a space, bad escapes stay as written); the first of
// several fields with one name wins.
using FormFields = std::map<std::string, std::string>;
FormFields ParseForm(std::string_view body);

// 0 when the value is a good nickname (3 to 16 of A-Z, a-z, 0-9, "_", "."), else its code.
int CheckNickname(std::string_view value);
// 0 when the value is a good tag (2 to 4 of A-Z, a-z, 0-9), else its code.
int CheckTag(std::string_view value);
// A decimal integer of at most nine digits with an optional leading "-".
std::optional<int> ParseDecimal(std::string_view text);

// {"code", "message", "errors": [{"field", "code"}]}; field empty: no field error.
Json ErrorRecord(int code, std::string_view message, std::string_view field = {},
                 int fieldCode = 0);
// The record of a validation failure: code 422 and one field error.
Json FieldError(std::string_view field, int fieldCode);

// Compact JSON; text that is not UTF-8 is replaced, never thrown over.
std::string Dump(const Json& json);

}  // namespace backend
