/*
 * Checks the wire encoder and its two decoders from both sides: valid messages must come back with
 * the same fields, and damaged ones must be refused. Round trips encode a message, decode it and
 * unpack the resulting variant. Refusal tests take a small valid message and spoil a field, or
 * type the bytes by hand where the encoder would not produce them. Most then match a fragment of
 * the error text, so a refusal for the wrong reason fails too. The byte offsets used for spoiling
 * depend on the field layout, so a format change means revisiting them.
 */
#include "engine/net/Wire.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

namespace engine::wire {
namespace {

// A mix of value types with some edge values: an empty string, the largest int32, non-ASCII text
// and both bools. Nine values is an odd count, so the packed type list of a state sample, which
// holds two types a byte, ends in a half-used byte.
const NetValues kEveryType = {
    int32_t(-7),       true,          std::string("çà ok"), 1.5f, Vector2{1, -2},
    Vector3{3, 4, -5}, std::string(), int32_t(2147483647),  false};

// The decode function is passed in because client and server messages have separate decoders.
// Callers unpack the result with std::get, which throws if the message came back as another kind,
// so the kind is checked along with the fields.
template <class Decode>
auto RoundTrip(const auto& message, Decode decode) {
  std::vector<uint8_t> bytes;
  std::string error;
  EXPECT_TRUE(Encode(message, bytes, &error)) << error;
  auto decoded = decode(bytes, error);
  EXPECT_TRUE(decoded.has_value()) << error;
  return decoded;
}

TEST(Wire, EveryMessageSurvivesEncodeAndDecode) {
  auto client = [](auto& b, auto& e) { return DecodeClientMessage(b, e); };
  auto server = [](auto& b, auto& e) { return DecodeServerMessage(b, e); };

  auto login = std::get<Login>(*RoundTrip(Login{"pw", kEveryType}, client));
  EXPECT_EQ(login.password, "pw");
  EXPECT_EQ(login.values, kEveryType);

  auto call =
      std::get<CallToServer>(*RoundTrip(CallToServer{1001, "EnableMelee", kEveryType}, client));
  EXPECT_EQ(call.viewId, 1001);
  EXPECT_EQ(call.name, "EnableMelee");
  EXPECT_EQ(call.args, kEveryType);

  // The sequence 4000000000 is above 2147483647, so it would not survive a field treated as signed
  // 32-bit.
  auto state =
      std::get<StateToServer>(*RoundTrip(StateToServer{5, 4000000000u, kEveryType}, client));
  EXPECT_EQ(state.sequence, 4000000000u);
  EXPECT_EQ(state.values, kEveryType);

  EXPECT_EQ(std::get<Ping>(*RoundTrip(Ping{12.25}, client)).clientTime, 12.25);

  auto welcome = std::get<Welcome>(*RoundTrip(Welcome{3, 99.5}, server));
  EXPECT_EQ(welcome.playerId, 3);
  EXPECT_EQ(welcome.serverTime, 99.5);

  auto toClient = std::get<CallToClient>(
      *RoundTrip(CallToClient{1, "ServerList", 7.75, 4, kEveryType}, server));
  EXPECT_EQ(toClient.name, "ServerList");
  EXPECT_EQ(toClient.timestamp, 7.75);
  EXPECT_EQ(toClient.sender, 4);
  EXPECT_EQ(toClient.args, kEveryType);

  auto inst = std::get<Instantiate>(*RoundTrip(
      Instantiate{"Fighter/Player", 2, {1000, 1001}, {1, 2, 3}, 8.5, kEveryType}, server));
  EXPECT_EQ(inst.templatePath, "Fighter/Player");
  EXPECT_EQ(inst.ownerId, 2);
  EXPECT_EQ(inst.viewIds, (std::vector<int32_t>{1000, 1001}));
  EXPECT_EQ(inst.position, (Vector3{1, 2, 3}));
  EXPECT_EQ(inst.data, kEveryType);

  EXPECT_EQ(std::get<Destroy>(*RoundTrip(Destroy{1000}, server)).viewId, 1000);

  // A state sample's time travels in whole milliseconds, so the value here must be one that comes
  // back exactly: 3.5 s is 3500 ms.
  auto sample =
      std::get<StateToClient>(*RoundTrip(StateToClient{1000, 9, 3.5, kEveryType}, server));
  EXPECT_EQ(sample.sequence, 9u);
  EXPECT_EQ(sample.timestamp, 3.5);
  EXPECT_EQ(sample.values, kEveryType);

  auto pong = std::get<Pong>(*RoundTrip(Pong{1.5, 2.5}, server));
  EXPECT_EQ(pong.clientTime, 1.5);
  EXPECT_EQ(pong.serverTime, 2.5);
}

// Cuts each message at every length from zero to one byte short. No field at the end is optional,
// so no prefix may pass as a complete message.
TEST(Wire, EveryTruncationIsRejected) {
  std::vector<uint8_t> call, inst, up, down;
  ASSERT_TRUE(Encode(CallToServer{1, "UTWCA", kEveryType}, call));
  ASSERT_TRUE(Encode(Instantiate{"T", 1, {1000}, {}, 0, kEveryType}, inst));
  // 100000 and 70000 are both above 16383, the most that two 7-bit groups hold, so each takes
  // three bytes and some cuts land in the middle of a number.
  ASSERT_TRUE(Encode(StateToServer{100000, 70000, kEveryType}, up));
  ASSERT_TRUE(Encode(StateToClient{100000, 70000, 4000.5, kEveryType}, down));
  std::string error;
  for (size_t n = 0; n < call.size(); ++n)
    EXPECT_FALSE(DecodeClientMessage({call.data(), n}, error)) << n;
  for (size_t n = 0; n < up.size(); ++n)
    EXPECT_FALSE(DecodeClientMessage({up.data(), n}, error)) << n;
  for (size_t n = 0; n < inst.size(); ++n)
    EXPECT_FALSE(DecodeServerMessage({inst.data(), n}, error)) << n;
  for (size_t n = 0; n < down.size(); ++n)
    EXPECT_FALSE(DecodeServerMessage({down.data(), n}, error)) << n;
}

// A fighter's sample (its position and displacement) costs its 24 bytes of values and a short
// head; the variable-length fields keep every value of their range and refuse what is out of it.
TEST(Wire, StateSamplesAreShortAndExact) {
  const NetValues fighter = {Vector3{1, 2, 0}, Vector3{0.1f, 0, 0}};
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(Encode(StateToClient{1000, 300, 12.345, fighter}, bytes));
  // View id 1000 and sequence 300 take two bytes each. 12.345 s is sent as 12345 ms, which is
  // below 16384 and so takes two as well. The last two bytes are the value count and one byte
  // holding both value types, for 36 in all. The client's sample below carries no time stamp and
  // is two bytes shorter.
  EXPECT_EQ(bytes.size(), 4u + 2 + 2 + 2 + 2 + 24);
  ASSERT_TRUE(Encode(StateToServer{1000, 300, fighter}, bytes));
  EXPECT_EQ(bytes.size(), 4u + 2 + 2 + 2 + 24);

  auto down = [](auto& b, auto& e) { return DecodeServerMessage(b, e); };
  // The values sit on both sides of the points where a number needs another byte: 127 fits in one
  // and 128 takes two, 16383 fits in two and 16384 takes three. The largest values prove that the
  // whole range is usable.
  for (int32_t view : {1, 127, 128, 16383, 16384, INT32_MAX})
    for (uint32_t sequence : {0u, 1u, 127u, 128u, 0x0FFFFFFFu, UINT32_MAX}) {
      auto m = std::get<StateToClient>(
          *RoundTrip(StateToClient{view, sequence, 86400.0004, {int32_t(1)}}, down));
      EXPECT_EQ(m.viewId, view);
      EXPECT_EQ(m.sequence, sequence);
      EXPECT_EQ(m.timestamp, 86400.0);  // whole milliseconds
    }
  std::string error;
  EXPECT_FALSE(Encode(StateToClient{1, 1, -1, {}}, bytes, &error));
  EXPECT_NE(error.find("time stamp"), std::string::npos) << error;

  // Bytes after the header of a client's sample: view id, sequence, count, types.
  auto sample = [](std::initializer_list<uint8_t> fields) {
    std::vector<uint8_t> b;
    for (uint8_t h : {uint8_t('G'), uint8_t('N'), kVersion, uint8_t(Kind::StateToServer)})
      b.push_back(h);
    for (uint8_t f : fields) b.push_back(f);
    return b;
  };
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* reason;
  };
  // Numbers carry seven bits a byte, lowest group first, with the top bit set while more follow.
  // FF FF FF FF 0F is thus 4294967295, which fits 32 bits but not a positive view id, while 1F as
  // fifth byte would set a 33rd bit. Types are packed two to a byte, the first in the low half:
  // 0x31 with a count of one leaves a 3 in the half that must be zero, and 0x09 puts an unknown
  // type in the half that is used.
  const Case cases[] = {
      {"view id 0", sample({0, 1, 0}), "view id"},
      {"view id past 31 bits", sample({0xFF, 0xFF, 0xFF, 0xFF, 0x0F, 1, 0}), "view id"},
      {"a sixth byte", sample({1, 0x80, 0x80, 0x80, 0x80, 0x80, 0x01, 0}), "too large"},
      {"a fifth byte past 32 bits", sample({1, 0xFF, 0xFF, 0xFF, 0xFF, 0x1F, 0}), "too large"},
      {"a number cut short", sample({1, 0x80}), "ends early"},
      {"unused type bits", sample({1, 1, 1, 0x31, 0, 0, 0, 0}), "unused type bits"},
      {"unknown type", sample({1, 1, 1, 0x09, 0, 0, 0, 0}), "unknown value"},
      {"count beyond the bytes", sample({1, 1, 3, 0x11, 0x01, 0, 0, 0, 0}), "ends early"},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(DecodeClientMessage(c.bytes, error)) << c.name;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
  }
}

// A valid call "A"(one value) on view 1: the count is byte 11, the value's tag byte 12 and
// its payload starts at byte 13.
std::vector<uint8_t> CallWith(NetValue v) {
  std::vector<uint8_t> b;
  Encode(CallToServer{1, "A", {std::move(v)}}, b);
  return b;
}

// Copied bytewise because a payload offset such as 13 is not aligned for a float.
void PutF32(std::vector<uint8_t>& b, size_t at, float f) {
  std::memcpy(&b[at], &f, 4);
}

TEST(Wire, MalformedMessagesAreRejectedWithAReason) {
  struct Case {
    const char* name;
    std::function<std::vector<uint8_t>()> bytes;
    const char* reason;
  };
  // Some reasons also pin the order of the checks. A name length of 65 in a 17-byte message is
  // both over the limit and past the end, and "too long" shows that the limit is tested first. The
  // value count works alike: 65 is "too many", while 60 is within the limit and fails only when
  // the bytes run out.
  const Case cases[] = {
      {"empty", [] { return std::vector<uint8_t>{}; }, "ends early"},
      {"bad magic",
       [] {
         auto b = CallWith(1);
         b[0] = 'X';
         return b;
       },
       "not a game message"},
      {"other version",
       [] {
         auto b = CallWith(1);
         // The expected text contains a version number, so it has to be changed together with
         // kVersion.
         b[2] = kVersion + 1;
         return b;
       },
       "version 3"},
      {"unknown kind",
       [] {
         auto b = CallWith(1);
         b[3] = 200;
         return b;
       },
       "kind 200"},
      {"server kind",
       [] {
         std::vector<uint8_t> b;
         // This message is well formed but belongs to the other direction, so only the choice of
         // decoder makes it wrong.
         Encode(Destroy{1}, b);
         return b;
       },
       "kind"},
      {"view id 0",
       [] {
         auto b = CallWith(1);
         b[4] = 0;
         return b;
       },
       "view id"},
      {"empty name",
       [] {
         // Typed by hand because the encoder refuses an empty name: view id 1 in four bytes, a
         // two-byte name length of 0, then a value count of 0.
         std::vector<uint8_t> b = {'G', 'N', kVersion, uint8_t(Kind::CallToServer), 1, 0, 0, 0,
                                   0,   0,   0};
         return b;
       },
       "name is empty"},
      {"long name",
       [] {
         auto b = CallWith(1);
         b[8] = 65;
         return b;
       },
       "too long"},
      {"bool 2",
       [] {
         auto b = CallWith(true);
         b[13] = 2;
         return b;
       },
       "neither 0 nor 1"},
      {"NaN float",
       [] {
         auto b = CallWith(1.f);
         PutF32(b, 13, std::numeric_limits<float>::quiet_NaN());
         return b;
       },
       "not finite"},
      {"infinite vector",
       [] {
         auto b = CallWith(Vector3{});
         // Byte 17 is the vector's second component, so a check of the first float alone would
         // miss it.
         PutF32(b, 17, std::numeric_limits<float>::infinity());
         return b;
       },
       "not finite"},
      {"unknown value type",
       [] {
         auto b = CallWith(1);
         b[12] = 9;
         return b;
       },
       "unknown value"},
      {"too many values",
       [] {
         auto b = CallWith(1);
         b[11] = 65;
         return b;
       },
       "too many"},
      {"count beyond the bytes",
       [] {
         auto b = CallWith(1);
         b[11] = 60;
         return b;
       },
       "ends early"},
      {"string length beyond the bytes",
       [] {
         auto b = CallWith(std::string("abc"));
         b[13] = 200;
         return b;
       },
       "ends early"},
      {"string over its limit",
       [] {
         auto b = CallWith(std::string("abc"));
         b[13] = 0xFF;
         b[14] = 0xFF;
         return b;
       },
       "too long"},
      {"not UTF-8",
       [] {
         auto b = CallWith(std::string("abc"));
         // 0xC3 opens a two-byte sequence, but the next byte is still 'b', which cannot continue
         // it.
         b[15] = 0xC3;
         return b;
       },
       "UTF-8"},
      {"extra byte",
       [] {
         auto b = CallWith(1);
         b.push_back(0);
         return b;
       },
       "extra bytes"},
      {"oversized",
       [] {
         auto b = CallWith(1);
         // The added zeros would also count as extra bytes; expecting "too long" means the total
         // size is checked before that.
         b.resize(kMaxMessageBytes + 1);
         return b;
       },
       "too long"},
  };
  for (const Case& c : cases) {
    std::string error;
    auto bytes = c.bytes();
    EXPECT_FALSE(DecodeClientMessage(bytes, error)) << c.name;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
  }

  // A one-letter path, owner 1 in four bytes, then a view count of 0. The bytes stop there, before
  // the position, so the count must be refused as soon as it is read or the reason would be a
  // short message.
  std::vector<uint8_t> noViews = {'G', 'N', kVersion, uint8_t(Kind::Instantiate), 1, 0, 'T', 1, 0,
                                  0,   0,   0};
  std::string error;
  EXPECT_FALSE(DecodeServerMessage(noViews, error));
  EXPECT_NE(error.find("view ids"), std::string::npos) << error;
}

TEST(Wire, StringsMustBeStrictUtf8) {
  struct Case {
    const char* text;
    bool valid;
  };
  // The refused texts are, in order, an overlong form of '/', a surrogate, a code point past
  // U+10FFFF, a sequence cut short and a lone continuation byte. The last two cases put multi-byte
  // text after 8 and 16 plain characters, so a decoder that skips ASCII in blocks is tested past
  // the first block.
  const Case cases[] = {
      {"plain", true},
      {"a\xC3\xA7\xC3\xA3o", true},
      {"\xEF\xBF\xBD", true},
      {"\xF0\x9F\x98\x80", true},
      {"\xC0\xAF", false},
      {"\xED\xA0\x80", false},
      {"\xF4\x90\x80\x80", false},
      {"\xE2\x82", false},
      {"\x80", false},
      {"abcdefgh\xC3\xA7\xC3\xA3o12345678", true},
      {"abcdefghijklmnop\xC0\xAF", false},
  };
  for (const Case& c : cases) {
    // Encode a placeholder of the same length, then put the bytes in by hand.
    std::string text = c.text;
    std::vector<uint8_t> b;
    ASSERT_TRUE(Encode(CallToServer{1, "A", {std::string(text.size(), 'x')}}, b));
    // The text starts at byte 15, after its two-byte length at 13; equal lengths keep that length
    // field right.
    std::memcpy(&b[15], text.data(), text.size());
    std::string error;
    EXPECT_EQ(DecodeClientMessage(b, error).has_value(), c.valid) << text << " " << error;
    // The encoder must give the same verdict as the decoder, or one side could send text that the
    // other drops.
    EXPECT_EQ(Encode(CallToServer{1, "A", {text}}, b), c.valid) << text;
  }
}

TEST(Wire, EncoderRefusesWhatTheDecoderWouldReject) {
  // Starts non-empty so that the check after the first refusal proves the buffer is cleared; a
  // caller that ignored the result would then hold no stale bytes.
  std::vector<uint8_t> out{1, 2, 3};
  std::string error;
  EXPECT_FALSE(Encode(CallToServer{1, std::string(65, 'a'), {}}, out, &error));
  EXPECT_TRUE(out.empty());
  EXPECT_FALSE(Encode(CallToServer{1, "", {}}, out, &error));
  EXPECT_FALSE(Encode(CallToServer{0, "A", {}}, out, &error));
  EXPECT_FALSE(Encode(CallToServer{1, "A", NetValues(kMaxValues + 1, int32_t(0))}, out, &error));
  EXPECT_FALSE(Encode(CallToServer{1, "A", {std::numeric_limits<float>::infinity()}}, out, &error));
  EXPECT_FALSE(Encode(CallToServer{1, "A", {std::string(kMaxStringBytes + 1, 'x')}}, out, &error));
  EXPECT_FALSE(Encode(Instantiate{"T", 1, {}, {}, 0, {}}, out, &error));
  // The limit itself is allowed: only one byte more is refused.
  EXPECT_TRUE(Encode(CallToServer{1, "A", {std::string(kMaxStringBytes, 'x')}}, out, &error));
}

}  // namespace
}  // namespace engine::wire
