#pragma once
// The wire format between the client and the game server.
//
// Every ENet packet carries exactly one message: a four-byte header ('G', 'N', the format
// version, the message kind) followed by the kind's fields, little-endian. Strings carry a
// 16-bit byte length and must be UTF-8; lists carry an 8-bit count. Every length and count is
// bounded by the limits below, floats and doubles must be finite, and a message must end
// exactly where its last field ends. The decoders check all of that before they read, so a
// malformed packet yields an error text, never a crash.
//
// State samples, many times a second for every fighter, are kept short: the view id, the
// sequence and the time stamp (whole milliseconds) are variable-length integers (seven bits a
// byte, the low ones first, at most five bytes), and the values' types travel two to a byte
// after their count instead of one byte before each value.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Math.h"
#include "engine/net/NetValue.h"

namespace engine::wire {

inline constexpr uint8_t kMagic0 = 'G';
inline constexpr uint8_t kMagic1 = 'N';
inline constexpr uint8_t kVersion = 2;

inline constexpr size_t kHeaderBytes = 4;
inline constexpr size_t kMaxMessageBytes = 256 * 1024;
inline constexpr size_t kMaxNameBytes = 64;       // call names
inline constexpr size_t kMaxTemplateBytes = 128;  // template paths
inline constexpr size_t kMaxPasswordBytes = 192;  // a ticket onto the game server
inline constexpr size_t kMaxStringBytes = 60000;  // string values (JSON texts included)
inline constexpr size_t kMaxValues = 64;          // arguments, login values, initial data
inline constexpr size_t kMaxViewIds = 16;         // views of one instantiated object

// ENet channels.
inline constexpr uint8_t kReliableChannel = 0;  // login, calls, instantiation
inline constexpr uint8_t kStateChannel = 1;     // state samples: unreliable, sequenced
inline constexpr uint8_t kClockChannel = 2;     // clock pings: unreliable
inline constexpr size_t kChannelCount = 3;

// The 32-bit data of an ENet disconnection says why the other side ended the connection.
inline constexpr uint32_t kDisconnectClosed = 1;
inline constexpr uint32_t kDisconnectRedirect = 2;
// The server has too many connections from the address on their way in: try again shortly.
inline constexpr uint32_t kDisconnectBusy = 3;
// A refused login: kRefusalBase plus the refusal code.
inline constexpr uint32_t kRefusalBase = 0x10000;

enum class Kind : uint8_t {
  Login = 1,
  Welcome,
  CallToServer,
  CallToClient,
  Instantiate,
  Destroy,
  StateToServer,
  StateToClient,
  Ping,
  Pong,
};

// Client to server: the first message of a connection.
struct Login {
  std::string password;
  NetValues values;
};
// Server to client: the login was accepted.
struct Welcome {
  int32_t playerId = 0;
  double serverTime = 0;
};
struct CallToServer {
  int32_t viewId = 0;
  std::string name;
  NetValues args;
};
struct CallToClient {
  int32_t viewId = 0;
  std::string name;
  double timestamp = 0;  // server time, seconds
  int32_t sender = 0;    // network player id the call is attributed to; 0 the server
  NetValues args;
};
struct Instantiate {
  std::string templatePath;
  int32_t ownerId = 0;
  std::vector<int32_t> viewIds;
  Vector3 position;
  double timestamp = 0;
  NetValues data;
};
struct Destroy {
  int32_t viewId = 0;
};
struct StateToServer {
  int32_t viewId = 0;
  uint32_t sequence = 0;
  NetValues values;
};
// A sample relayed from the view's owner (the server relays only the owner's samples, so the
// sender is the view's owner and does not travel).
struct StateToClient {
  int32_t viewId = 0;
  uint32_t sequence = 0;
  double timestamp = 0;  // server time, seconds, sent in whole milliseconds
  NetValues values;
};
struct Ping {
  double clientTime = 0;
};
struct Pong {
  double clientTime = 0;
  double serverTime = 0;
};

using ClientMessage = std::variant<Login, CallToServer, StateToServer, Ping>;
using ServerMessage =
    std::variant<Welcome, CallToClient, Instantiate, Destroy, StateToClient, Pong>;

// Each encoder replaces out with the message; false (out left empty, error set) when a field
// is over its limit, so nothing the other side would reject is ever sent.
bool Encode(const Login& m, std::vector<uint8_t>& out, std::string* error = nullptr);
bool Encode(const Welcome& m, std::vector<uint8_t>& out, std::string* error = nullptr);
bool Encode(const CallToServer& m, std::vector<uint8_t>& out, std::string* error = nullptr);
bool Encode(const CallToClient& m, std::vector<uint8_t>& out, std::string* error = nullptr);
bool Encode(const Instantiate& m, std::vector<uint8_t>& out, std::string* error = nullptr);
bool Encode(const Destroy& m, std::vector<uint8_t>& out, std::string* error = nullptr);
bool Encode(const StateToServer& m, std::vector<uint8_t>& out, std::string* error = nullptr);
bool Encode(const StateToClient& m, std::vector<uint8_t>& out, std::string* error = nullptr);
bool Encode(const Ping& m, std::vector<uint8_t>& out, std::string* error = nullptr);
bool Encode(const Pong& m, std::vector<uint8_t>& out, std::string* error = nullptr);

// The messages a server accepts from a client, and those a client accepts from the server.
std::optional<ClientMessage> DecodeClientMessage(std::span<const uint8_t> bytes,
                                                 std::string& error);
std::optional<ServerMessage> DecodeServerMessage(std::span<const uint8_t> bytes,
                                                 std::string& error);

}  // namespace engine::wire
