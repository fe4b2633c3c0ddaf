/*
 * Edits form fields by name, parses the common reply record, finds interpreter entries and filters
 * typed text. The lookups walk their list and take the first match, so a later duplicate is not
 * reached. Turning a reply into an interpreter entry takes two steps, id and then code, and either
 * can give null.
 */
#include "core/backend/PHPForms.h"

#include "engine/core/Json.h"
#include "engine/core/Log.h"

namespace elog = engine::log;

bool PHPForm::UpdateParam(std::string_view field, std::string value) {
  for (auto& p : formParams)
    if (p.fieldName == field) {
      p.fieldValue = std::move(value);
      return true;
    }
  elog::Error(elog::Cat("form ", url, ": no field \"", field, "\""));
  return false;
}

// The field keeps its value and its place in the list, and so its place in the posted body.
void PHPForm::UpdateRef(std::string_view field, std::string newName) {
  for (auto& p : formParams)
    if (p.fieldName == field) {
      p.fieldName = std::move(newName);
      return;
    }
}

PHPForm ComplexPHPForm::GetForm(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= formParams.size()) {
    elog::Error(elog::Cat("form ", url, ": no field list ", index));
    return PHPForm(url, {});
  }
  return PHPForm(url, formParams[index].formParam);
}

std::optional<PHPResponse> PHPResponse::Read(std::string_view text) {
  if (text.empty()) return std::nullopt;
  PHPResponse r;
  std::string error;
  if (!engine::json::FromText(text, r, &error, "form reply")) {
    elog::Warning(elog::Cat("backend: ", error));
    return std::nullopt;
  }
  return r;
}

// The pointer leads into data, so it holds only until that vector changes or its owner goes; the
// same is true of the lookup by id below.
const PHPInterpreter* PHPInterpreterData::GetData(int nCode) const {
  for (const auto& d : data)
    if (d.code == nCode) return &d;
  return nullptr;
}

const PHPInterpreterData* InterpreterObject::GetData(int id) const {
  for (const auto& d : data)
    if (d.id == id) return &d;
  return nullptr;
}

// Works byte by byte, so a UTF-8 letter outside ASCII loses all its bytes: "Zoé_1!" becomes
// "Zo_1".
std::string StripToNameCharacters(std::string_view text) {
  std::string out;
  for (char c : text)
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
        c == '.')
      out.push_back(c);
  return out;
}

std::string RemoveAngleBrackets(std::string_view text) {
  std::string out;
  for (char c : text)
    if (c != '<' && c != '>') out.push_back(c);
  return out;
}
