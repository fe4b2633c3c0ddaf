#pragma once
// The form-post backend's request descriptions and reply records: a form is an address and an
// ordered list of named fields; a complex form is one address with several field lists; the
// common reply is {id, code, type, message}; an interpreter turns a reply's id and code into
// display text.
//
// Forms are values: every request works on its own copy, so a value set for one request never
// leaks into the next.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct FormParam {
  std::string fieldName;
  std::string fieldValue;
  FormParam() = default;
  FormParam(std::string name, std::string value)
      : fieldName(std::move(name)), fieldValue(std::move(value)) {}
  const std::string& Field() const { return fieldName; }
  const std::string& Value() const { return fieldValue; }
  template <class V>
  void Fields(V& v) {
    v("fieldName", fieldName);
    v("fieldValue", fieldValue);
  }
};

struct PHPForm {
  std::string url;
  std::vector<FormParam> formParams;
  PHPForm() = default;
  PHPForm(std::string nUrl, std::vector<FormParam> params)
      : url(std::move(nUrl)), formParams(std::move(params)) {}
  const std::string& Url() const { return url; }
  const std::vector<FormParam>& Params() const { return formParams; }

  void AddParam(std::string field, std::string value) {
    formParams.emplace_back(std::move(field), std::move(value));
  }
  // Sets the first field of that name; false (and a log line) when the list lacks it, and
  // then the request must not be sent.
  bool UpdateParam(std::string_view field, std::string value);
  // Renames the first field of that name; nothing when there is none.
  void UpdateRef(std::string_view field, std::string newName);

  template <class V>
  void Fields(V& v) {
    v("url", url);
    v("formParams", formParams);
  }
};

struct MultipleFormParam {
  std::vector<::FormParam> formParam;
  const std::vector<::FormParam>& FormParam() const { return formParam; }
  template <class V>
  void Fields(V& v) {
    v("formParam", formParam);
  }
};

struct ComplexPHPForm {
  std::string url;
  std::vector<MultipleFormParam> formParams;
  const std::string& Url() const { return url; }
  const std::vector<MultipleFormParam>& Params() const { return formParams; }
  // A form of the address and field list number index, copied; an index outside the lists
  // gives a form without fields (and a log line).
  PHPForm GetForm(int index) const;
  template <class V>
  void Fields(V& v) {
    v("url", url);
    v("formParams", formParams);
  }
};

enum class PHPResponseType { Error = 1, Sucess = 2 };

struct PHPResponse {
  int id = 0;
  int code = 0;
  PHPResponseType type{};  // 0 is no member: a reply without "type" is neither
  std::string message;
  PHPResponse() = default;
  PHPResponse(int nId, int nCode, PHPResponseType nType, std::string nMessage)
      : id(nId), code(nCode), type(nType), message(std::move(nMessage)) {}

  // The reply text read as a record; none for an empty text or one that is not the record.
  static std::optional<PHPResponse> Read(std::string_view text);
  bool IsSucess() const { return type == PHPResponseType::Sucess; }
  bool IsError() const { return type == PHPResponseType::Error; }

  template <class V>
  void Fields(V& v) {
    v("id", id);
    v("code", code);
    v("type", type);
    v("message", message);
  }
};

struct PHPInterpreter {
  int code = 0;
  std::string hash;
  int Code() const { return code; }
  const std::string& Hash() const { return hash; }
  template <class V>
  void Fields(V& v) {
    v("code", code);
    v("hash", hash);
  }
};

struct PHPInterpreterData {
  int id = 0;
  std::vector<PHPInterpreter> data;
  int Id() const { return id; }
  const PHPInterpreter* GetData(int code) const;
  template <class V>
  void Fields(V& v) {
    v("id", id);
    v("data", data);
  }
};

struct InterpreterObject {
  std::vector<PHPInterpreterData> data;
  const PHPInterpreterData* GetData(int id) const;
  const PHPInterpreter* GetData(const PHPInterpreterData* entry, int code) const {
    return entry ? entry->GetData(code) : nullptr;
  }
  const PHPInterpreter* GetData(const PHPResponse& reply) const {
    return GetData(GetData(reply.id), reply.code);
  }
  template <class V>
  void Fields(V& v) {
    v("data", data);
  }
};

// Keeps only A-Z, a-z, 0-9, "_" and "." of a typed name (the rest is dropped).
std::string StripToNameCharacters(std::string_view text);
// The text without any "<" or ">".
std::string RemoveAngleBrackets(std::string_view text);

// Holds nothing; kept for scenes that name it.
class PHPUtils {};
