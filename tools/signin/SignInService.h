#pragma once
// The desktop platform's sign-in, as a stand-in service beside the web backend. A device proves
// itself with the secret it made on its first start; the service answers with the player
// signed in on that device and, on request, a one-time server code for that player, signed
// with a key that never leaves this process.
//
// A well-formed secret never seen before enrols its device with a new player. Only a hash of
// each secret is kept. Not thread-safe by itself: the server serialises its handlers.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;

namespace signin {

struct Device {
  std::string playerId;
  std::string deviceId;
};

class SignInService {
 public:
  // A secret is 64 lower-case hexadecimal characters (32 random bytes).
  static constexpr size_t kSecretLength = 64;
  static bool IsWellFormedSecret(std::string_view secret);

  // Keeps the devices in a table of the SQLite file; null with a log line when it cannot be
  // used. A statement waits up to busyTimeoutMs for a lock another connection holds.
  static std::unique_ptr<SignInService> Open(const std::string& path, std::string key,
                                             int busyTimeoutMs);
  ~SignInService();
  SignInService(const SignInService&) = delete;
  SignInService& operator=(const SignInService&) = delete;

  // What a request came to: its answer, or why there is none (Unavailable: the database is
  // busy or failing; nothing was changed and the same request may be tried again).
  enum class Outcome { Done, BadSecret, UnknownDevice, Unavailable };

  // The device of the secret, enrolled with a new player when the secret is new.
  Outcome Authenticate(std::string_view secret, Device& device);
  // A fresh one-time server code for the player of a known device.
  Outcome MintCode(std::string_view secret, int64_t nowSeconds, std::string& code);

 private:
  SignInService(sqlite3* db, std::string key) : db_(db), key_(std::move(key)) {}
  Outcome Find(std::string_view secret, Device& device);

  sqlite3* db_;
  std::string key_;
};

}  // namespace signin
