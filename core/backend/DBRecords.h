#pragma once
// The records that travel with the REST backend: request fields, the user of a login reply,
// news, the patcher reply, lucky wheels, per-character statistics and the failure record.

#include <optional>
#include <string>
#include <vector>

struct DBForm {
  std::string FieldName;
  std::string FieldValue;
  DBForm() = default;
  DBForm(std::string name, std::string value)
      : FieldName(std::move(name)), FieldValue(std::move(value)) {}
  template <class V>
  void Fields(V& v) {
    v("FieldName", FieldName);
    v("FieldValue", FieldValue);
  }
};

struct DBUser {
  std::string nickname;
  std::string token;
  std::string tag;
  int enable = 0;
  template <class V>
  void Fields(V& v) {
    v("nickname", nickname);
    v("token", token);
    v("tag", tag);
    v("enable", enable);
  }
};

struct DBNew {
  std::string message;
  std::string created_at;
  template <class V>
  void Fields(V& v) {
    v("message", message);
    v("created_at", created_at);
  }
};

struct DBPatcher {
  int version = 0;
  std::vector<DBNew> news;
  template <class V>
  void Fields(V& v) {
    v("version", version);
    v("news", news);
  }
};

struct DBLuckyWheel {
  std::string name;
  int wheelId = 0;
  int probability = 0;
  template <class V>
  void Fields(V& v) {
    v("name", name);
    v("wheelId", wheelId);
    v("probability", probability);
  }
};

struct DBCharacter {
  int characterId = 0;
  int kill = 0;
  int death = 0;
  int experience = 0;
  template <class V>
  void Fields(V& v) {
    v("characterId", characterId);
    v("kill", kill);
    v("death", death);
    v("experience", experience);
  }
};

struct DBRequestErrorParam {
  std::string field;
  int code = 0;
  template <class V>
  void Fields(V& v) {
    v("field", field);
    v("code", code);
  }
};

// A failed request: networkStatus is -1 for no reply or a plain status (then in code), else
// the HTTP status of a reply whose body carried this record.
struct DBRequestError {
  int networkStatus = -1;
  int code = 0;
  std::string message;
  std::vector<DBRequestErrorParam> errors;

  DBRequestError() = default;
  DBRequestError(std::string nMessage, int nCode) : code(nCode), message(std::move(nMessage)) {}

  // The first field error of that field (exact name), or none.
  std::optional<DBRequestErrorParam> GetErrorParam(const std::string& field) const;
  std::optional<DBRequestErrorParam> GetErrorParam(const std::string& field, int nCode) const;
  bool HasError(const std::string& field) const { return GetErrorParam(field).has_value(); }

  template <class V>
  void Fields(V& v) {
    v("networkStatus", networkStatus);
    v("code", code);
    v("message", message);
    v("errors", errors);
  }
};
