#pragma once
// Who each connection of the game server stand-in is. With a ticket key, a connection's
// password must be a ticket the web backend minted for its player, unexpired and not used
// before; the player's id comes from the ticket, never from the login values, and a second
// connection of the same player replaces the first (which is told and closed). With the
// backend's address as well, the server asks the backend (with the shared key) for the
// player's name, tag, clan, role, friends and privilege before it accepts the connection, and
// follows the backend's changes while the player stays, so that a member who leaves or is
// removed from a clan stops hearing it within a fraction of a second, without reconnecting.
//
// Without a key the stand-in takes the login values at their word, as a bare test server.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace engine {
class HttpClient;
struct HttpRequest;
}  // namespace engine

namespace gameserver {

class GameServer;

// What the backend says of a player.
struct PlayerRecord {
  std::string nickname;
  std::string tag;
  std::string clanId;  // empty: no clan
  std::string clanName;
  int clanColor = 0;
  int clanOffice = 0;
  int privilege = 0;
  std::set<std::string> friends;  // user ids
};

struct IdentityOptions {
  std::string ticketKey;   // empty: no tickets are asked for
  std::string backendUrl;  // "http://127.0.0.1:PORT/"; empty: no records are asked for
  // How often the backend is asked what changed.
  double followSeconds = 0.25;
  // How long the backend may take to answer.
  long answerMs = 5000;
};

class Identity {
 public:
  static constexpr const char* kTicketKeySetting = "GAME_TICKET_KEY";

  Identity(GameServer& server, IdentityOptions options);
  ~Identity();
  Identity(const Identity&) = delete;
  Identity& operator=(const Identity&) = delete;

  bool Keyed() const { return !options_.ticketKey.empty(); }
  // The player a login's password names: true with the id when it is a valid ticket never
  // taken before (it is taken now); false, logged, otherwise.
  bool TakeTicket(const std::string& password, std::string* userId);
  // A connection of a verified player was accepted by the transport: closes the player's
  // other connection, then accepts this one once the player's record is known.
  void Admit(int player, const std::string& userId);
  // Runs the backend's answers and asks what changed when it is time; from the server's poll.
  void Poll(double now);
  // Asks the backend again for a verified player's record, when in doubt of it (a friend or a
  // clan the server has not heard of yet), and runs then once it is applied; at once when there
  // is no backend to ask or the player was asked after in the last kReloadSeconds.
  void Reload(int player, std::function<void()> then);

  static constexpr double kReloadSeconds = 1;

 private:
  using Records = std::map<std::string, PlayerRecord>;
  // A question to the backend's game-server paths, with the shared key.
  engine::HttpRequest Ask(const std::string& pathAndQuery) const;
  void Fetch(const std::vector<std::string>& userIds,
             std::function<void(bool answered, const Records& records)> done);
  void FollowChanges();
  // Fetches the players again; when an answer fails, the changes after `previous` are asked
  // for again.
  void Refresh(const std::vector<std::string>& userIds, int64_t previous);
  std::vector<int> PlayersOf(const std::string& userId) const;

  GameServer& server_;
  IdentityOptions options_;
  std::unique_ptr<engine::HttpClient> http_;
  // Tickets taken, by nonce, until they expire.
  std::map<std::string, int64_t> taken_;
  std::map<int, double> reloaded_;  // when each player was last asked after
  int64_t seenChange_ = 0;
  bool following_ = false;
  bool backendSilent_ = false;  // the last question of changes went unanswered
  double nextFollow_ = 0;
};

}  // namespace gameserver
