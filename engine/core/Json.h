/*
 * Converts values by choosing a branch on their static type at compile time. Read and Write
 * recurse through containers, and hand a record a visitor that calls them again for its fields.
 * One ReadContext travels through a whole read with the path to the current value and the first
 * error, after which further Read calls return at once. Kinds must be registered before values of
 * their base are read or written, because an empty registry makes shared pointers behave as plain
 * values of the base.
 */
#pragma once
// One lenient JSON mapping for every record of the system.
//
// A record lists its fields once, in order:
//   struct Map {
//     std::string name;
//     int id = 0;
//     template <class V> void Fields(V& v) { v("name", name); v("id", id); }
//   };
// Reading: exact field names; a missing key (or null) keeps the field's declared value (the
// empty value for most fields); unknown keys are ignored; enumerations are numbers; a wrong
// type or a malformed document is an error that names the source and the key. Writing:
// compact, keys in field order, floats in their shortest form.
// Lists of several kinds of one base carry the kind's name under "$type" (see PolyRegistry);
// an object without one reads as the base when the base itself is a registered kind.
// A type with its own form has ReadJson(json, context) and WriteJson(json) members instead
// of Fields (see AssetRef).

#include <charconv>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/JsonFwd.h"

namespace engine::json {

// Registry of the concrete kinds of a polymorphic base, by the name stored under "$type".
template <class Base>
class PolyRegistry {
 public:
  // The functions hide the concrete type. read and write cast the Base reference straight to the
  // registered type, so they must be given an object of exactly the kind this entry stands for.
  struct Entry {
    std::string name;
    std::type_index type;
    std::function<std::shared_ptr<Base>()> make;
    std::function<void(const Json&, Base&, ReadContext&)> read;
    std::function<void(Json&, const Base&)> write;
  };
  // Each Base has its own registry, created on first use.
  static PolyRegistry& Get() {
    static PolyRegistry r;
    return r;
  }
  template <class Derived>
  void Register(std::string name);
  // The result points into entries_, so a later Register may invalidate it; use it at once.
  const Entry* ByName(std::string_view name) const {
    for (auto& e : entries_)
      if (e.name == name) return &e;
    return nullptr;
  }
  // Compares the exact type: a class derived from a registered kind is not found through that
  // kind's entry.
  const Entry* ByType(std::type_index t) const {
    for (auto& e : entries_)
      if (e.type == t) return &e;
    return nullptr;
  }
  bool empty() const { return entries_.empty(); }

 private:
  std::vector<Entry> entries_;
};

// ---- reading ---------------------------------------------------------------------------------

template <class T>
void Read(const Json& j, T& out, ReadContext& ctx);

namespace detail {

// The phrases are worded to follow "found " in an error message.
inline const char* KindName(const Json& j) {
  switch (j.type()) {
    case Json::value_t::null:
      return "null";
    case Json::value_t::boolean:
      return "a boolean";
    case Json::value_t::string:
      return "a string";
    case Json::value_t::array:
      return "a list";
    case Json::value_t::object:
      return "an object";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
      return "an integer";
    case Json::value_t::number_float:
      return "a number";
    default:
      return "something else";
  }
}

struct ReadVisitor {
  const Json& j;
  ReadContext& ctx;
  template <class F>
  void operator()(const char* key, F& field) {
    auto it = j.find(key);
    // Null stops here, so the null cases in Read serve list elements, map values and top-level
    // documents. An optional field that has a declared value therefore keeps it when the key is
    // null.
    if (it == j.end() || it->is_null()) return;
    // The key must be on the path while the value is read, since Fail builds its message from the
    // path at that moment.
    ctx.path.emplace_back(key);
    Read(*it, field, ctx);
    ctx.path.pop_back();
  }
};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
// Matches maps keyed by std::string only; a map with another key type ends at the record assertion
// and does not compile.
template <class T>
struct IsStringMap : std::false_type {};
template <class T, class C, class A>
struct IsStringMap<std::map<std::string, T, C, A>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};

// Accepts a whole number written as a float: 3.0 reads as 3, while 3.5 fails with "expected an
// integer, found a number".
template <class T>
void ReadInteger(const Json& j, T& out, ReadContext& ctx) {
  long double v;
  if (j.is_number_integer())
    v = static_cast<long double>(j.get<int64_t>());
  else if (j.is_number_unsigned())
    v = static_cast<long double>(j.get<uint64_t>());
  else if (j.is_number_float() && std::floor(j.get<double>()) == j.get<double>())
    v = j.get<double>();
  else
    return ctx.Fail(std::string("expected an integer, found ") + KindName(j));
  // The range is checked before the cast, because converting a floating value that the target
  // cannot hold is undefined. 300 for a uint8_t stops here and leaves out unchanged.
  if (v < static_cast<long double>(std::numeric_limits<T>::min()) ||
      v > static_cast<long double>(std::numeric_limits<T>::max()))
    return ctx.Fail("integer out of range");
  out = static_cast<T>(v);
}

}  // namespace detail

// The order of the branches matters: bool also counts as integral, so it has to be tested before
// the integers.
template <class T>
void Read(const Json& j, T& out, ReadContext& ctx) {
  if (!ctx.ok()) return;
  if constexpr (std::is_same_v<T, bool>) {
    if (!j.is_boolean())
      return ctx.Fail(std::string("expected a boolean, found ") + detail::KindName(j));
    out = j.get<bool>();
  } else if constexpr (std::is_enum_v<T>) {
    // The range check is that of the underlying type. A number that matches no enumerator is still
    // accepted, so code that switches on the value must expect it.
    std::underlying_type_t<T> raw{};
    detail::ReadInteger(j, raw, ctx);
    if (ctx.ok()) out = static_cast<T>(raw);
  } else if constexpr (std::is_integral_v<T>) {
    detail::ReadInteger(j, out, ctx);
  } else if constexpr (std::is_floating_point_v<T>) {
    if (!j.is_number())
      return ctx.Fail(std::string("expected a number, found ") + detail::KindName(j));
    const double v = j.get<double>();
    // Narrowing a value the type cannot hold is undefined.
    if (std::fabs(v) > static_cast<double>(std::numeric_limits<T>::max()))
      return ctx.Fail("number out of range");
    out = static_cast<T>(v);
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (j.is_null()) return out.clear();
    if (!j.is_string())
      return ctx.Fail(std::string("expected a string, found ") + detail::KindName(j));
    out = j.get<std::string>();
  } else if constexpr (detail::IsOptional<T>::value) {
    if (j.is_null()) return out.reset();
    // Read into a temporary, so a failure leaves the optional as it was.
    typename T::value_type v{};
    Read(j, v, ctx);
    if (ctx.ok()) out = std::move(v);
  } else if constexpr (detail::IsVector<T>::value) {
    // The document's list replaces the declared one; the two are not merged. The same holds for
    // maps below.
    out.clear();
    if (j.is_null()) return;
    if (!j.is_array())
      return ctx.Fail(std::string("expected a list, found ") + detail::KindName(j));
    out.reserve(j.size());
    // The loop stops at the first error. The element that failed has already been appended by
    // then, so after an error the list holds a partial result.
    for (size_t i = 0; i < j.size() && ctx.ok(); ++i) {
      ctx.path.push_back("[" + std::to_string(i) + "]");
      typename T::value_type v{};
      Read(j[i], v, ctx);
      out.push_back(std::move(v));
      ctx.path.pop_back();
    }
  } else if constexpr (detail::IsStringMap<T>::value) {
    out.clear();
    if (j.is_null()) return;
    if (!j.is_object())
      return ctx.Fail(std::string("expected an object, found ") + detail::KindName(j));
    for (auto it = j.begin(); it != j.end() && ctx.ok(); ++it) {
      ctx.path.push_back(it.key());
      typename T::mapped_type v{};
      Read(it.value(), v, ctx);
      out.emplace(it.key(), std::move(v));
      ctx.path.pop_back();
    }
  } else if constexpr (detail::IsSharedPtr<T>::value) {
    using E = typename T::element_type;
    if (j.is_null()) return out.reset();
    auto& reg = PolyRegistry<E>::Get();
    if (!reg.empty()) {
      if (!j.is_object()) return ctx.Fail("expected an object with a \"$type\"");
      // Looks up the base itself, which gives null when only derived kinds are registered.
      const auto* e = reg.ByType(typeid(E));  // a registered base needs no "$type"
      // A name in the document takes precedence over the base's entry, which serves only objects
      // that carry none.
      if (j.contains("$type") || !e) {
        if (!j.contains("$type") || !j["$type"].is_string())
          return ctx.Fail("expected an object with a \"$type\"");
        e = reg.ByName(j["$type"].template get<std::string>());
      }
      // A missing entry here means that "$type" was present and a string, so reading it for the
      // message cannot fail.
      if (!e) return ctx.Fail("unknown \"$type\" " + j["$type"].template get<std::string>());
      // A new object replaces whatever out pointed to, so missing keys take the defaults of the
      // kind, not the values of the earlier object.
      out = e->make();
      e->read(j, *out, ctx);
    } else {
      // With no registered kinds, E is created directly and read by its own mapping, with no
      // "$type" asked for.
      out = std::make_shared<E>();
      Read(j, *out, ctx);
    }
  } else if constexpr (std::is_same_v<T, Json> || std::is_same_v<T, nlohmann::json>) {
    out = j;
  } else if constexpr (requires { out.ReadJson(j, ctx); }) {
    // Tested before the record case, so a type with both ReadJson and Fields is read through
    // ReadJson.
    out.ReadJson(j, ctx);
  } else {
    static_assert(Record<T>, "a record type needs a Fields(visitor) member");
    if (!j.is_object())
      return ctx.Fail(std::string("expected an object, found ") + detail::KindName(j));
    // After a failure the visitor still walks the remaining fields, but each nested Read returns
    // at once; fields read before the error keep their new values.
    detail::ReadVisitor v{j, ctx};
    out.Fields(v);
  }
}

// ---- writing ---------------------------------------------------------------------------------

template <class T>
void Write(Json& out, const T& value);

namespace detail {
struct WriteVisitor {
  Json& j;
  template <class F>
  void operator()(const char* key, const F& field) {
    // Each field is built from a fresh null value. Fields that still hold their default are
    // written as well.
    Json v;
    Write(v, field);
    j[key] = std::move(v);
  }
};
// Goes through the shortest text that gives back the same float. Widening 0.1f directly would
// print as 0.10000000149011612; by way of "0.1" it becomes the double 0.1.
inline double ShortestDouble(float f) {
  // JSON has no form for infinity or NaN, so both are stored as 0 and do not survive a round trip.
  if (!std::isfinite(f)) return 0.0;
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, f);
  double d = 0;
  std::from_chars(buf, r.ptr, d);
  return d;
}
}  // namespace detail

template <class T>
void Write(Json& out, const T& value) {
  if constexpr (std::is_same_v<T, bool>) {
    out = value;
  } else if constexpr (std::is_enum_v<T>) {
    out = static_cast<int64_t>(value);
  } else if constexpr (std::is_integral_v<T>) {
    out = value;
  } else if constexpr (std::is_same_v<T, float>) {
    out = detail::ShortestDouble(value);
  } else if constexpr (std::is_floating_point_v<T>) {
    out = std::isfinite(value) ? double(value) : 0.0;
  } else if constexpr (std::is_same_v<T, std::string>) {
    out = value;
  } else if constexpr (detail::IsOptional<T>::value) {
    if (value)
      Write(out, *value);
    else
      out = nullptr;
  } else if constexpr (detail::IsVector<T>::value) {
    out = Json::array();
    for (const auto& v : value) {
      Json e;
      Write(e, v);
      out.push_back(std::move(e));
    }
  } else if constexpr (detail::IsStringMap<T>::value) {
    out = Json::object();
    for (const auto& [k, v] : value) {
      Json e;
      Write(e, v);
      out[k] = std::move(e);
    }
  } else if constexpr (detail::IsSharedPtr<T>::value) {
    using E = typename T::element_type;
    if (!value) {
      out = nullptr;
      return;
    }
    auto& reg = PolyRegistry<E>::Get();
    // For a polymorphic base, typeid gives the type of the object pointed to. If that type is not
    // registered, the value is written below as a plain E without a "$type".
    if (const auto* e = reg.empty() ? nullptr : reg.ByType(typeid(*value))) {
      out = Json::object();
      // Written before the fields, and so placed first, because the document keeps insertion
      // order.
      out["$type"] = e->name;
      e->write(out, *value);
    } else {
      Write(out, *value);
    }
  } else if constexpr (std::is_same_v<T, Json> || std::is_same_v<T, nlohmann::json>) {
    out = value;
  } else if constexpr (requires { value.WriteJson(out); }) {
    value.WriteJson(out);
  } else {
    static_assert(Record<T>, "a record type needs a Fields(visitor) member");
    // An object already in out is kept and its keys are added to; any other value is replaced.
    if (!out.is_object()) out = Json::object();
    detail::WriteVisitor v{out};
    // Fields is not const because the same member serves reading. The visitor takes each field by
    // const reference, so the cast does not lead it to change the value.
    const_cast<T&>(value).Fields(v);
  }
}

template <class Base>
template <class Derived>
void PolyRegistry<Base>::Register(std::string name) {
  // Registering a name again replaces the earlier entry. One type under two names is allowed: both
  // can be read, and ByType writes the one registered first.
  std::erase_if(entries_, [&](const Entry& e) { return e.name == name; });
  entries_.push_back(
      Entry{std::move(name), std::type_index(typeid(Derived)),
            [] { return std::static_pointer_cast<Base>(std::make_shared<Derived>()); },
            [](const Json& j, Base& b, ReadContext& ctx) {
              // Calls Fields directly, so a registered kind needs that member even if it also has
              // ReadJson or WriteJson.
              detail::ReadVisitor v{j, ctx};
              static_cast<Derived&>(b).Fields(v);
            },
            [](Json& j, const Base& b) {
              detail::WriteVisitor v{j};
              const_cast<Derived&>(static_cast<const Derived&>(b)).Fields(v);
            }});
}

// ---- entry points ----------------------------------------------------------------------------

// Parses a document; on failure returns a discarded value and sets error.
Json Parse(std::string_view text, std::string* error = nullptr, std::string_view source = "json");

template <class T>
bool FromJson(const Json& j, T& out, std::string* error = nullptr,
              std::string_view source = "json") {
  ReadContext ctx;
  ctx.source = std::string(source);
  // On failure out may already be partly filled; a caller that must keep its old value should read
  // into a temporary.
  Read(j, out, ctx);
  if (error) *error = ctx.error;
  return ctx.ok();
}

// Reads text into out; on any failure returns false with a message naming source and key.
template <class T>
bool FromText(std::string_view text, T& out, std::string* error = nullptr,
              std::string_view source = "json") {
  // A local error text lets a parse failure be noticed even when the caller passed no error
  // pointer. out is untouched in that case.
  std::string err;
  Json j = Parse(text, &err, source);
  if (!err.empty()) {
    if (error) *error = err;
    return false;
  }
  return FromJson(j, out, error, source);
}

template <class T>
Json ToJson(const T& value) {
  Json j;
  Write(j, value);
  return j;
}

// Compact text, keys in field order.
template <class T>
std::string ToText(const T& value) {
  // Invalid UTF-8 in a string is written as the replacement character; the library's default
  // handler would throw.
  return ToJson(value).dump(-1, ' ', false, Json::error_handler_t::replace);
}

// The calls are qualified because the members of the same names hide the namespace's functions; a
// bare Read here would find the member itself.
template <>
struct Mapping<Json> {
  template <class T>
  static void Read(const Json& j, T& out, ReadContext& ctx) {
    json::Read(j, out, ctx);
  }
  template <class T>
  static void Write(Json& out, const T& value) {
    json::Write(out, value);
  }
  template <class T>
  static bool FromText(std::string_view text, T& out, std::string* error, std::string_view source) {
    return json::FromText(text, out, error, source);
  }
};

}  // namespace engine::json
