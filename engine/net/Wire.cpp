/*
 * Turns messages into packets and back. An Encode writes the header and fields through a Writer,
 * whose Finish accepts the buffer or empties it and hands out the first error. Decoding mirrors
 * this: ReadHeader finds the kind, a lambda reads that kind's fields from a Reader, and the Finish
 * template checks the end. Writer and Reader record a failure and let later calls run on, so the
 * field lists need few checks of their own. The field order stands in both encoder and decoder and
 * must change in both together.
 */
#include "engine/net/Wire.h"

#include <cmath>
#include <cstring>

namespace engine::wire {
namespace {

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsUtf8(const uint8_t* s, size_t n) {
  size_t i = 0;
  while (i < n) {
    // Eight ASCII bytes at a time: the common case of names and JSON texts.
    if (n - i >= 8) {
      // Copying into a word avoids a misaligned read, as s + i can be any address.
      uint64_t word;
      std::memcpy(&word, s + i, 8);
      // The mask holds the top bit of each byte, so host byte order does not matter. If one is
      // set, the code below takes a single character and the next round tries eight bytes again.
      if ((word & 0x8080808080808080ull) == 0) {
        i += 8;
        continue;
      }
    }
    uint8_t c = s[i];
    if (c < 0x80) {
      ++i;
      continue;
    }
    size_t extra;
    uint32_t cp, min;
    // The lead byte gives the number of continuation bytes, its own payload bits and the smallest
    // code point that needs this length. For C3 A9, cp starts at 3 and becomes (3 << 6) | 0x29 =
    // 0xE9, above the minimum of 0x80.
    if ((c & 0xE0) == 0xC0)
      extra = 1, cp = c & 0x1F, min = 0x80;
    else if ((c & 0xF0) == 0xE0)
      extra = 2, cp = c & 0x0F, min = 0x800;
    else if ((c & 0xF8) == 0xF0)
      extra = 3, cp = c & 0x07, min = 0x10000;
    else
      return false;
    // n - i counts the lead byte too, hence <= and not <: two bytes left are enough for extra = 1.
    if (n - i <= extra) return false;
    for (size_t k = 1; k <= extra; ++k) {
      if ((s[i + k] & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (s[i + k] & 0x3F);
    }
    // min catches overlong forms: C0 AF decodes to 0x2F, which is below 0x80 and belongs in one
    // byte.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += extra + 1;
  }
  return true;
}

// Appends fields; remembers the first field that broke a limit.
class Writer {
 public:
  // Writes straight into the caller's vector, which must outlive the writer; what it held before
  // is dropped even if encoding fails.
  explicit Writer(std::vector<uint8_t>& out) : out_(out) { out_.clear(); }

  void Header(Kind kind) {
    out_.push_back(kMagic0);
    out_.push_back(kMagic1);
    out_.push_back(kVersion);
    out_.push_back(uint8_t(kind));
  }
  void U8(uint8_t v) { out_.push_back(v); }
  void U16(uint16_t v) {
    // Shifting fixes the byte order whatever the host's is: 0x1234 goes out as 34 12.
    out_.push_back(uint8_t(v));
    out_.push_back(uint8_t(v >> 8));
  }
  void U32(uint32_t v) {
    for (int i = 0; i < 4; ++i) out_.push_back(uint8_t(v >> (8 * i)));
  }
  void U64(uint64_t v) {
    for (int i = 0; i < 8; ++i) out_.push_back(uint8_t(v >> (8 * i)));
  }
  void I32(int32_t v) { U32(uint32_t(v)); }
  void F32(float v) {
    // Fail does not stop the write; the bytes still go in and Finish throws the whole buffer away.
    if (!std::isfinite(v)) Fail("a float is not finite");
    uint32_t bits;
    std::memcpy(&bits, &v, 4);
    U32(bits);
  }
  void F64(double v) {
    if (!std::isfinite(v)) Fail("a time is not finite");
    uint64_t bits;
    std::memcpy(&bits, &v, 8);
    U64(bits);
  }
  void Vec3(Vector3 v) {
    F32(v.x);
    F32(v.y);
    F32(v.z);
  }
  void Str(const std::string& s, size_t limit, const char* what) {
    // The limit has to be checked before the length is cast to 16 bits below. A new limit above
    // 65535 would let the length wrap.
    if (s.size() > limit) return Fail(std::string(what) + " is too long");
    if (!IsUtf8(reinterpret_cast<const uint8_t*>(s.data()), s.size()))
      return Fail(std::string(what) + " is not UTF-8");
    U16(uint16_t(s.size()));
    out_.insert(out_.end(), s.begin(), s.end());
  }
  void Name(const std::string& s) {
    if (s.empty()) return Fail("the call name is empty");
    Str(s, kMaxNameBytes, "the call name");
  }
  void ViewId(int32_t id) {
    if (id <= 0) Fail("a view id is not positive");
    I32(id);
  }
  // Seven bits a byte, the low ones first; the top bit says that more follow.
  void VarU32(uint32_t v) {
    while (v >= 0x80) {
      // The cast keeps the low eight bits: 300 (0x12C) gives 0xAC, then 300 >> 7 = 2 ends the loop
      // and goes out as 02.
      out_.push_back(uint8_t(v | 0x80));
      v >>= 7;
    }
    out_.push_back(uint8_t(v));
  }
  // Ids below 128 take one byte here instead of the four of ViewId. The two forms are not
  // interchangeable: the decoder must use the matching read.
  void ShortViewId(int32_t id) {
    if (id <= 0) Fail("a view id is not positive");
    VarU32(uint32_t(id));
  }
  // Server time in whole milliseconds (about 49 days fit).
  void Milliseconds(double seconds) {
    // Precision below a millisecond is lost: 12.3456 s is sent as 12346 and read back as 12.346.
    const double ms = std::round(seconds * 1000);
    // Written as a negated range so that a NaN, which fails both comparisons, is refused too. It
    // must precede the cast, since converting an out-of-range double to an integer is undefined.
    if (!(ms >= 0 && ms <= double(UINT32_MAX))) return Fail("a time stamp is out of range");
    VarU32(uint32_t(ms));
  }
  void Values(const NetValues& values) {
    if (values.size() > kMaxValues) return Fail("too many values");
    U8(uint8_t(values.size()));
    for (const NetValue& v : values) {
      U8(uint8_t(TypeOf(v)));
      Payload(v);
    }
  }
  void Payload(const NetValue& v) {
    // Writes the value without its type, which Values and StateValues each store in their own way.
    // The last branch takes whatever type is left, so a new kind of value needs a branch here and
    // a case in Reader::Payload.
    std::visit(
        [this](const auto& x) {
          using T = std::decay_t<decltype(x)>;
          if constexpr (std::is_same_v<T, int32_t>)
            I32(x);
          else if constexpr (std::is_same_v<T, bool>)
            U8(x ? 1 : 0);
          else if constexpr (std::is_same_v<T, std::string>)
            Str(x, kMaxStringBytes, "a string");
          else if constexpr (std::is_same_v<T, float>)
            F32(x);
          else if constexpr (std::is_same_v<T, Vector2>) {
            F32(x.x);
            F32(x.y);
          } else
            Vec3(x);
        },
        v);
  }
  // The count, the types two to a byte (the first in the low half), then the values.
  void StateValues(const NetValues& values) {
    if (values.size() > kMaxValues) return Fail("too many values");
    U8(uint8_t(values.size()));
    for (size_t i = 0; i < values.size(); i += 2) {
      uint8_t types = uint8_t(TypeOf(values[i]));
      // Type codes must fit in four bits. With three values the second type byte holds the third
      // type low and zero high, and the reader insists on that zero.
      if (i + 1 < values.size()) types |= uint8_t(uint8_t(TypeOf(values[i + 1])) << 4);
      U8(types);
    }
    for (const NetValue& v : values) Payload(v);
  }
  bool Finish(std::string* error) {
    // The total length is known only now. It is tested just when no field has failed, so an
    // earlier error keeps its text.
    if (error_.empty() && out_.size() > kMaxMessageBytes) Fail("the message is too long");
    if (!error_.empty()) {
      out_.clear();
      if (error) *error = error_;
      return false;
    }
    return true;
  }

 private:
  void Fail(std::string why) {
    // The first failure is the cause; later ones may only follow from it.
    if (error_.empty()) error_ = std::move(why);
  }
  std::vector<uint8_t>& out_;
  std::string error_;
};

// Reads fields; every read checks the bytes left first and fails the whole message once.
class Reader {
 public:
  // Holds a view, not a copy: the bytes must stay alive while the reader is in use.
  explicit Reader(std::span<const uint8_t> bytes) : b_(bytes) {}

  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  void Fail(std::string why) {
    // The position is where reading stood when the check failed: past a number that was read and
    // refused, but at the first text byte of a refused string.
    if (error_.empty()) error_ = std::move(why) + " at byte " + std::to_string(pos_);
  }
  bool Need(size_t n) {
    // After a failure each read returns zero or an empty value and moves nothing, which is what
    // lets the decoders read field after field unchecked.
    if (!ok()) return false;
    // pos_ never passes the size, so the subtraction cannot wrap.
    if (b_.size() - pos_ < n) {
      Fail("the message ends early");
      return false;
    }
    return true;
  }
  uint8_t U8() {
    if (!Need(1)) return 0;
    return b_[pos_++];
  }
  uint16_t U16() {
    if (!Need(2)) return 0;
    uint16_t v = uint16_t(b_[pos_] | (b_[pos_ + 1] << 8));
    pos_ += 2;
    return v;
  }
  uint32_t U32() {
    if (!Need(4)) return 0;
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= uint32_t(b_[pos_ + i]) << (8 * i);
    pos_ += 4;
    return v;
  }
  uint64_t U64() {
    if (!Need(8)) return 0;
    uint64_t v = 0;
    for (int i = 0; i < 8; ++i) v |= uint64_t(b_[pos_ + i]) << (8 * i);
    pos_ += 8;
    return v;
  }
  int32_t I32() { return int32_t(U32()); }
  float F32() {
    uint32_t bits = U32();
    float v;
    std::memcpy(&v, &bits, 4);
    if (ok() && !std::isfinite(v)) {
      Fail("a float is not finite");
      return 0;
    }
    return v;
  }
  double F64() {
    uint64_t bits = U64();
    double v;
    std::memcpy(&v, &bits, 8);
    if (ok() && !std::isfinite(v)) {
      Fail("a time is not finite");
      return 0;
    }
    return v;
  }
  Vector3 Vec3() {
    // Declarators are initialised left to right, which fixes the order x, y, z; as arguments of a
    // function call the reads would have no set order.
    float x = F32(), y = F32(), z = F32();
    return {x, y, z};
  }
  bool Bool() {
    uint8_t v = U8();
    if (v > 1) Fail("a bool is neither 0 nor 1");
    return v == 1;
  }
  std::string Str(size_t limit, const char* what) {
    uint16_t n = U16();
    if (!ok()) return {};
    // Tested before the bytes left, so an oversized length is reported as such even in a short
    // packet.
    if (n > limit) {
      Fail(std::string(what) + " is too long");
      return {};
    }
    if (!Need(n)) return {};
    if (!IsUtf8(b_.data() + pos_, n)) {
      Fail(std::string(what) + " is not UTF-8");
      return {};
    }
    std::string s(reinterpret_cast<const char*>(b_.data() + pos_), n);
    pos_ += n;
    return s;
  }
  std::string Name() {
    std::string s = Str(kMaxNameBytes, "the call name");
    if (ok() && s.empty()) Fail("the call name is empty");
    return s;
  }
  int32_t ViewId() {
    int32_t id = I32();
    if (ok() && id <= 0) Fail("a view id is not positive");
    return id;
  }
  uint32_t VarU32() {
    uint32_t v = 0;
    for (int shift = 0; shift < 35; shift += 7) {
      const uint8_t b = U8();
      if (!ok()) return 0;
      // The fifth byte has room for four bits only, 28 + 4 = 32. The test also refuses a set top
      // bit, so no sixth byte is read; FF FF FF FF 0F is the largest number accepted.
      if (shift == 28 && b > 0x0F) {
        Fail("a variable-length number is too large");
        return 0;
      }
      v |= uint32_t(b & 0x7F) << shift;
      if (!(b & 0x80)) return v;
    }
    return v;  // not reached: the fifth byte has no top bit
  }
  int32_t ShortViewId() {
    const uint32_t id = VarU32();
    // Ids above INT32_MAX would turn negative in the cast below.
    if (ok() && (id == 0 || id > uint32_t(INT32_MAX))) Fail("a view id is not positive");
    return int32_t(id);
  }
  double Milliseconds() { return double(VarU32()) / 1000; }
  NetValues Values() {
    NetValues out;
    uint8_t n = U8();
    if (!ok()) return out;
    if (n > kMaxValues) {
      Fail("too many values");
      return out;
    }
    // Each value takes at least two bytes, so a count the bytes cannot hold fails here.
    if (!Need(size_t(n) * 2)) return out;
    out.reserve(n);
    // Any byte can be cast to NetType; Payload refuses the ones it does not know, and ok() then
    // ends the loop.
    for (int i = 0; i < n && ok(); ++i) Payload(NetType(U8()), out);
    return out;
  }
  NetValues StateValues() {
    NetValues out;
    const uint8_t n = U8();
    if (!ok()) return out;
    if (n > kMaxValues) {
      Fail("too many values");
      return out;
    }
    // The types, then at least a byte for each value: a count the bytes cannot hold fails here.
    const size_t typeBytes = (size_t(n) + 1) / 2;
    // One check covers both parts: three values need two type bytes and at least three value
    // bytes, five in all.
    if (!Need(typeBytes + n)) return out;
    uint8_t types[(kMaxValues + 1) / 2];
    for (size_t i = 0; i < typeBytes; ++i) types[i] = U8();
    // An odd n is at least 1, so typeBytes - 1 is a valid index.
    if ((n % 2) && (types[typeBytes - 1] >> 4)) {
      Fail("unused type bits are set");
      return out;
    }
    out.reserve(n);
    for (int i = 0; i < n && ok(); ++i)
      Payload(NetType(i % 2 ? types[i / 2] >> 4 : types[i / 2] & 0x0F), out);
    return out;
  }
  // Appends a value even when its read failed. That is harmless because the Finish template drops
  // the message once the reader has failed.
  void Payload(NetType type, NetValues& out) {
    switch (type) {
      case NetType::Int:
        out.emplace_back(I32());
        break;
      case NetType::Bool:
        out.emplace_back(Bool());
        break;
      case NetType::String:
        out.emplace_back(Str(kMaxStringBytes, "a string"));
        break;
      case NetType::Float:
        out.emplace_back(F32());
        break;
      case NetType::Vector2: {
        float x = F32(), y = F32();
        out.emplace_back(Vector2{x, y});
        break;
      }
      case NetType::Vector3:
        out.emplace_back(Vec3());
        break;
      default:
        if (ok()) Fail("unknown value type");
    }
  }
  void End() {
    if (ok() && pos_ != b_.size()) Fail("extra bytes after the message");
  }

 private:
  std::span<const uint8_t> b_;
  size_t pos_ = 0;
  std::string error_;
};

// Checks the header; the message kind, or nothing.
std::optional<Kind> ReadHeader(Reader& r, size_t size) {
  if (size > kMaxMessageBytes) {
    r.Fail("the message is too long");
    return std::nullopt;
  }
  uint8_t m0 = r.U8(), m1 = r.U8(), version = r.U8(), kind = r.U8();
  if (!r.ok()) return std::nullopt;
  if (m0 != kMagic0 || m1 != kMagic1) {
    r.Fail("not a game message");
    return std::nullopt;
  }
  if (version != kVersion) {
    r.Fail("unsupported format version " + std::to_string(version));
    return std::nullopt;
  }
  // The kind is not checked here: unknown ones reach the default case of the decoders' switches,
  // as do kinds of the other direction.
  return Kind(kind);
}

// Runs fill, then requires that the bytes are used up, and only then looks at the reader's state.
// A half-read message is therefore dropped here, and error is written only on failure.
template <class Message, class Fill>
std::optional<Message> Finish(Reader& r, std::string& error, Fill&& fill) {
  auto m = fill();
  r.End();
  if (!r.ok()) {
    error = r.error();
    return std::nullopt;
  }
  return Message(std::move(m));
}

}  // namespace

bool Encode(const Login& m, std::vector<uint8_t>& out, std::string* error) {
  Writer w(out);
  w.Header(Kind::Login);
  w.Str(m.password, kMaxPasswordBytes, "the password");
  w.Values(m.values);
  return w.Finish(error);
}

bool Encode(const Welcome& m, std::vector<uint8_t>& out, std::string* error) {
  Writer w(out);
  w.Header(Kind::Welcome);
  w.I32(m.playerId);
  w.F64(m.serverTime);
  return w.Finish(error);
}

bool Encode(const CallToServer& m, std::vector<uint8_t>& out, std::string* error) {
  Writer w(out);
  w.Header(Kind::CallToServer);
  w.ViewId(m.viewId);
  w.Name(m.name);
  w.Values(m.args);
  return w.Finish(error);
}

bool Encode(const CallToClient& m, std::vector<uint8_t>& out, std::string* error) {
  Writer w(out);
  w.Header(Kind::CallToClient);
  w.ViewId(m.viewId);
  w.Name(m.name);
  w.F64(m.timestamp);
  w.I32(m.sender);
  w.Values(m.args);
  return w.Finish(error);
}

bool Encode(const Instantiate& m, std::vector<uint8_t>& out, std::string* error) {
  Writer w(out);
  w.Header(Kind::Instantiate);
  // Writer::Str lets an empty string pass, so this is tested here. The header is already in out
  // and has to be cleared by hand, since this return bypasses w.Finish.
  if (m.templatePath.empty()) {
    if (error) *error = "the template path is empty";
    out.clear();
    return false;
  }
  w.Str(m.templatePath, kMaxTemplateBytes, "the template path");
  w.I32(m.ownerId);
  // Returns at once, so this text is reported even if w has already recorded a template path that
  // is too long. The bound also keeps the count within its byte.
  if (m.viewIds.empty() || m.viewIds.size() > kMaxViewIds) {
    if (error) *error = "an instantiation needs 1 to 16 view ids";
    out.clear();
    return false;
  }
  w.U8(uint8_t(m.viewIds.size()));
  for (int32_t id : m.viewIds) w.ViewId(id);
  w.Vec3(m.position);
  w.F64(m.timestamp);
  w.Values(m.data);
  return w.Finish(error);
}

bool Encode(const Destroy& m, std::vector<uint8_t>& out, std::string* error) {
  Writer w(out);
  w.Header(Kind::Destroy);
  w.ViewId(m.viewId);
  return w.Finish(error);
}

bool Encode(const StateToServer& m, std::vector<uint8_t>& out, std::string* error) {
  Writer w(out);
  w.Header(Kind::StateToServer);
  w.ShortViewId(m.viewId);
  w.VarU32(m.sequence);
  w.StateValues(m.values);
  return w.Finish(error);
}

bool Encode(const StateToClient& m, std::vector<uint8_t>& out, std::string* error) {
  Writer w(out);
  w.Header(Kind::StateToClient);
  w.ShortViewId(m.viewId);
  w.VarU32(m.sequence);
  // Takes at most five bytes where the F64 of the other messages takes eight.
  w.Milliseconds(m.timestamp);
  w.StateValues(m.values);
  return w.Finish(error);
}

bool Encode(const Ping& m, std::vector<uint8_t>& out, std::string* error) {
  Writer w(out);
  w.Header(Kind::Ping);
  w.F64(m.clientTime);
  return w.Finish(error);
}

bool Encode(const Pong& m, std::vector<uint8_t>& out, std::string* error) {
  Writer w(out);
  w.Header(Kind::Pong);
  w.F64(m.clientTime);
  w.F64(m.serverTime);
  return w.Finish(error);
}

std::optional<ClientMessage> DecodeClientMessage(std::span<const uint8_t> bytes,
                                                 std::string& error) {
  Reader r(bytes);
  auto kind = ReadHeader(r, bytes.size());
  if (!kind) {
    error = r.error();
    return std::nullopt;
  }
  switch (*kind) {
    case Kind::Login:
      return Finish<ClientMessage>(r, error, [&] {
        Login m;
        m.password = r.Str(kMaxPasswordBytes, "the password");
        m.values = r.Values();
        return m;
      });
    case Kind::CallToServer:
      return Finish<ClientMessage>(r, error, [&] {
        CallToServer m;
        m.viewId = r.ViewId();
        m.name = r.Name();
        m.args = r.Values();
        return m;
      });
    case Kind::StateToServer:
      return Finish<ClientMessage>(r, error, [&] {
        StateToServer m;
        m.viewId = r.ShortViewId();
        m.sequence = r.VarU32();
        m.values = r.StateValues();
        return m;
      });
    case Kind::Ping:
      return Finish<ClientMessage>(r, error, [&] { return Ping{r.F64()}; });
    // Reached by server kinds such as Welcome as well as by unknown numbers; the fields are not
    // read at all.
    default:
      error = "message kind " + std::to_string(int(*kind)) + " is not one a client sends";
      return std::nullopt;
  }
}

std::optional<ServerMessage> DecodeServerMessage(std::span<const uint8_t> bytes,
                                                 std::string& error) {
  Reader r(bytes);
  auto kind = ReadHeader(r, bytes.size());
  if (!kind) {
    error = r.error();
    return std::nullopt;
  }
  switch (*kind) {
    case Kind::Welcome:
      return Finish<ServerMessage>(r, error, [&] {
        Welcome m;
        m.playerId = r.I32();
        m.serverTime = r.F64();
        return m;
      });
    case Kind::CallToClient:
      return Finish<ServerMessage>(r, error, [&] {
        CallToClient m;
        m.viewId = r.ViewId();
        m.name = r.Name();
        m.timestamp = r.F64();
        m.sender = r.I32();
        m.args = r.Values();
        return m;
      });
    case Kind::Instantiate:
      return Finish<ServerMessage>(r, error, [&] {
        Instantiate m;
        m.templatePath = r.Str(kMaxTemplateBytes, "the template path");
        if (r.ok() && m.templatePath.empty()) r.Fail("the template path is empty");
        m.ownerId = r.I32();
        uint8_t n = r.U8();
        // Failing the reader also keeps the loop below from running: a count of 200 reads no ids.
        if (r.ok() && (n == 0 || n > kMaxViewIds))
          r.Fail("an instantiation needs 1 to 16 view ids");
        for (int i = 0; i < n && r.ok(); ++i) m.viewIds.push_back(r.ViewId());
        m.position = r.Vec3();
        m.timestamp = r.F64();
        m.data = r.Values();
        return m;
      });
    case Kind::Destroy:
      return Finish<ServerMessage>(r, error, [&] { return Destroy{r.ViewId()}; });
    case Kind::StateToClient:
      return Finish<ServerMessage>(r, error, [&] {
        StateToClient m;
        m.viewId = r.ShortViewId();
        m.sequence = r.VarU32();
        m.timestamp = r.Milliseconds();
        m.values = r.StateValues();
        return m;
      });
    case Kind::Pong:
      return Finish<ServerMessage>(r, error, [&] {
        Pong m;
        m.clientTime = r.F64();
        m.serverTime = r.F64();
        return m;
      });
    default:
      error = "message kind " + std::to_string(int(*kind)) + " is not one the server sends";
      return std::nullopt;
  }
}

}  // namespace engine::wire
