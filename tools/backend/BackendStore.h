#pragma once
// The web backend's storage: one SQLite file with the players, their sessions, the sign-in
// codes already spent and the news. Every value reaches SQL as a bound parameter.
//
// Not thread-safe by itself; the server serialises its handlers around it.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace backend {

struct UserRecord {
  std::string playerId;
  std::string nickname;
  std::string tag;
  std::string clanId;
  std::string clanName;
  int clanColor = 0;
  int privilege = 0;
  int enable = 1;
};

struct NewsRecord {
  std::string message;
  std::string createdAt;
};

struct LuckyWheelRecord {
  int wheelId = 0;
  std::string name;
  int probability = 0;
};

// A gift code and what it pays: the kind of the client's code result (1 money, 2 character,
// 3 VIP, 4 experience) and its result text.
struct GiftCodeRecord {
  std::string code;
  int kind = 0;
  std::string result;
};

// One player's line of a ranking.
struct RankingRecord {
  std::string playerId;
  std::string nickname;
  int64_t score = 0;
};

// What became of a write that must be unique: done, refused as a duplicate, or failed for
// another reason (the file busy past the wait, a full disk) and worth another try.
enum class Stored { Done, Duplicate, Failed };

// A grant asked again: Now when this asking took it, Before when the same player took it
// before under the same request (a retry whose answer was lost), Taken when it was taken under
// another request or none.
enum class Claimed { Now, Before, Taken, Failed };

class BackendStore {
 public:
  // Opens (creating when needed) the file; null with a log line when it cannot be used. A
  // statement waits up to busyTimeoutMs for a lock another connection holds.
  static std::unique_ptr<BackendStore> Open(const std::string& path, int busyTimeoutMs = 2000);
  ~BackendStore();
  BackendStore(const BackendStore&) = delete;
  BackendStore& operator=(const BackendStore&) = delete;

  std::optional<UserRecord> FindUser(const std::string& playerId);
  // Nicknames are unique without regard to ASCII case.
  bool NicknameTaken(const std::string& nickname, const std::string& exceptPlayerId);
  Stored CreateUser(const std::string& playerId, const std::string& nickname);
  bool SetNickname(const std::string& playerId, const std::string& nickname);
  bool SetTag(const std::string& playerId, const std::string& tag);

  // Records a sign-in code's nonce as spent; Duplicate when it was spent before. Nonces whose
  // codes have expired are forgotten.
  Stored SpendCode(const std::string& nonce, int64_t expiresAt, int64_t now);

  // Sessions are kept by the hash of their bearer token, never by the token itself; a player
  // has one live session per device (a new one revokes the one before), and expired sessions
  // are forgotten when a new one starts.
  bool CreateSession(const std::string& tokenHash, const std::string& playerId,
                     const std::string& deviceId, int64_t expiresAt, int64_t now);
  std::optional<std::string> SessionPlayer(const std::string& tokenHash, int64_t now);

  bool AddNews(int language, const std::string& message, const std::string& createdAt);
  // The newest entries of that language first, at most limit of them.
  std::vector<NewsRecord> News(int language, int limit);

  bool AddLuckyWheel(int wheelId, const std::string& name, int probability);
  std::vector<LuckyWheelRecord> LuckyWheels();

  // Codes are matched without regard to ASCII case.
  bool AddGiftCode(const GiftCodeRecord& code);
  std::optional<GiftCodeRecord> FindGiftCode(const std::string& code);
  // Spends a code for a player under request (the client's id of its asking, empty for none).
  Claimed RedeemGiftCode(const std::string& code, const std::string& playerId,
                         const std::string& request);
  // Takes a player's daily reward of that day (days since the epoch) under request.
  Claimed ClaimDaily(const std::string& playerId, int64_t day, const std::string& request);
  // How many scores the player posted at or after since.
  int ScorePostsSince(const std::string& playerId, int64_t since);

  // The player of a nickname (without regard to ASCII case).
  std::optional<std::string> PlayerByNickname(const std::string& nickname);
  bool AddReport(const std::string& reporter, const std::string& reportedPlayer, int64_t now);
  int ReportCount(const std::string& reportedPlayer);
  // Reports the player made since that time.
  int ReportsBy(const std::string& reporter, int64_t since);

  // A match score posted by a player for the character it played.
  bool AddScore(const std::string& playerId, const std::string& uniqueId, int score, int64_t now);
  // The players with the highest total (or best single) score for that character, or over all
  // characters when uniqueId is empty; highest first, ties by nickname, at most limit.
  std::vector<RankingRecord> Ranking(const std::string& uniqueId, bool best, int limit);

 private:
  explicit BackendStore(sqlite3* db) : db_(db) {}
  bool Exec(const char* sql);
  sqlite3* db_;
};

}  // namespace backend
