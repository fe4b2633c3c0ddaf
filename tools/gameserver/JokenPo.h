#pragma once
// The stand-in's rock-paper-scissors event: a connection registers ("RegisterOnEvent"), plays
// hands ("DoJokenPo" with 1 scissors, 2 paper or 3 rock) against a hand the server draws, and
// leaves ("DeregisterOnEvent"). The server decides every round and keeps each player's tally;
// the client is sent nothing. A hand from a connection that is not registered, or a number
// that is no hand, is refused and logged.

#include <map>
#include <random>

namespace gameserver {

class GameServer;

class JokenPo {
 public:
  enum class Outcome { Draw, Win, Loss };
  struct Round {
    int hand = 0;
    int serverHand = 0;
    Outcome outcome = Outcome::Draw;
  };
  struct Tally {
    int wins = 0, losses = 0, draws = 0;
    Round last;
  };

  explicit JokenPo(GameServer& server);

  bool Registered(int player) const { return players_.count(player) != 0; }
  // The player's tally while registered; null otherwise.
  const Tally* Find(int player) const;
  // The outcome for the player's hand against the server's.
  static Outcome Decide(int hand, int serverHand);

 private:
  void Register(int player);
  void Deregister(int player);
  void Play(int player, int hand);

  GameServer& server_;
  std::map<int, Tally> players_;
  std::mt19937 random_{std::random_device{}()};
};

}  // namespace gameserver
