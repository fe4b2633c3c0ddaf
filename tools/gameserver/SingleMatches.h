#pragma once
// The stand-in's single matches: matchmaking and the round sequence of a duel.
//
// A public "CreateSingleMode" or a "SearchMatch" waits until a "SearchMatch" pairs with it
// (the oldest public creation first, then the oldest search); a private creation waits for
// the "SearchPrivateMatch" that sends its password, and a private search without such a
// creation fails at once. Once paired, both players get "OnFindMatch" and "StartGame", then
// each step of the match answers the player who made it: "ReadyForGame" → "ConfigureGame",
// "OnSceneLoaded" → "DoRespaw", "RespawPlayer" → its fighter, both "PlayerSpawned" →
// "SetReady" to both, "Defeated" → "SetRound" (the next round) or "Winner" and "LoseGame".
// A match of one round ends with its first defeat; one of several rounds when a player has
// won two. A player who leaves or drops out of a match that has not ended hands the other
// the victory.
//
// Every value is bounded and every step is taken only from the player it belongs to, in its
// match's current phase; anything else is logged and dropped. Passwords are never logged.

#include <array>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "engine/net/NetValue.h"

namespace gameserver {

class GameServer;

class SingleMatches {
 public:
  // Player groups of matches start here, far above those of the rooms.
  static constexpr int kFirstGroup = 100000;
  static constexpr size_t kMaxCharacterId = 64, kMaxPassword = 16, kMaxChat = 40;
  static constexpr size_t kMaxSpawnText = 4096;
  static constexpr int kMaxRoundsIndex = 8, kMaxMapId = 9999;
  // A match of several rounds is won by this many rounds (at most three are played).
  static constexpr int kRoundsToWin = 2;
  // Codes of "OnMatchFail": no private match has that password; the request was refused
  // (out of bounds, or the player is already waiting or playing).
  static constexpr int kFailNoPrivateMatch = 1, kFailRefused = 2;

  // mapIds: the single-mode maps a paired search is played on (the first is used).
  explicit SingleMatches(GameServer& server, std::vector<int> mapIds = {0});
  ~SingleMatches();
  SingleMatches(const SingleMatches&) = delete;
  SingleMatches& operator=(const SingleMatches&) = delete;

  // The group of the player's match (ended or not); 0 for none.
  int MatchOf(int player) const;
  bool IsWaiting(int player) const;
  // Whether the player is in a match that has not ended.
  bool Playing(int player) const;
  // Rounds the player has won in its match.
  int Wins(int player) const;

 private:
  struct Request {
    int player = 0;
    std::string characterId;
    int mapId = 0;
    bool direct = false;
    int rounds = 0;
    std::string password;
    bool create = false;
  };
  enum class Phase { Starting, Fighting, Ended };
  struct Seat {
    int player = 0;
    std::string characterId;
    bool loaded = false;  // sent "OnSceneLoaded" this round
    bool spawned = false;
    bool alive = false;
    int fighter = 0;
    int wins = 0;
    bool left = false;
  };
  struct Match {
    int group = 0;
    int mapId = 0;
    bool direct = false;
    int rounds = 0;  // the creator's rounds entry; 0 is one round
    int round = 1;
    Phase phase = Phase::Starting;
    std::array<Seat, 2> seats;
  };

  void RegisterHandlers();
  void Create(int player, const engine::NetValues& args);
  void Search(int player, const engine::NetValues& args);
  void SearchPrivate(int player, const engine::NetValues& args);
  void Cancel(int player);
  void LeaveMatch(int player);
  void Left(int player);
  // Whether a new request may come from the player; a player whose match has ended leaves it.
  bool MayRequest(int player, const std::string& characterId);
  void Fail(int player, int code);
  void Pair(const Request& first, const Request& second);
  void Ready(int player);
  void SceneLoaded(int player);
  void Respawn(int player, const engine::NetValues& args);
  void Spawned(int player);
  void Defeated(int player);
  void Chat(int player, const std::string& message);
  // The other player takes the victory.
  void Abandon(Match& match, int leaver);
  void Finish(Match& match, int winnerSeat);
  void Detach(int player);
  void Send(int player, const char* name, engine::NetValues args);
  void SendMenu(int player, const char* name, engine::NetValues args = {});
  Match* FindMatch(int player, Seat** seat = nullptr);
  const Match* FindMatch(int player) const;

  GameServer& server_;
  std::vector<int> mapIds_;
  std::deque<Request> waiting_;
  std::map<int, Match> matches_;  // by group
  int nextGroup_ = kFirstGroup;
  int leftListener_ = 0;
};

}  // namespace gameserver
