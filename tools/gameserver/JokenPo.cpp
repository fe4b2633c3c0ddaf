/*
 * Runs a small hand game in which the server draws its own hand and scores the round. The
 * constructor binds three client calls to Register, Deregister and Play, and all of them work on
 * players_, where having an entry is what being registered means. A player must register before
 * playing; Play then checks the hand, draws, asks Decide and updates the tally.
 */
#include "tools/gameserver/JokenPo.h"

#include "engine/core/Log.h"
#include "tools/gameserver/GameServer.h"

namespace gameserver {

namespace log = engine::log;
using engine::NetType;
using engine::NetValues;

namespace {
constexpr int kScissors = 1, kPaper = 2, kRock = 3;
}

// The handlers capture this, and DoJokenPo declares one Int because its handler reads args[0] as
// int32_t.
JokenPo::JokenPo(GameServer& server) : server_(server) {
  server_.OnCall(kNetworkClientView, "RegisterOnEvent", {},
                 [this](int player, const NetValues&) { Register(player); });
  server_.OnCall(kNetworkClientView, "DeregisterOnEvent", {},
                 [this](int player, const NetValues&) { Deregister(player); });
  server_.OnCall(
      kNetworkClientView, "DoJokenPo", {NetType::Int},
      [this](int player, const NetValues& args) { Play(player, std::get<int32_t>(args[0])); });
}

const JokenPo::Tally* JokenPo::Find(int player) const {
  auto it = players_.find(player);
  return it == players_.end() ? nullptr : &it->second;
}

// Expects two valid hands: anything unequal that is not a listed win counts as a loss, so Play
// checks the range first. Hand 3 against 1 is a win, 1 against 3 a loss.
JokenPo::Outcome JokenPo::Decide(int hand, int serverHand) {
  if (hand == serverHand) return Outcome::Draw;
  const bool wins = (hand == kRock && serverHand == kScissors) ||
                    (hand == kScissors && serverHand == kPaper) ||
                    (hand == kPaper && serverHand == kRock);
  return wins ? Outcome::Win : Outcome::Loss;
}

void JokenPo::Register(int player) {
  // Players who have left since are dropped here: the ids of a run are never given again.
  std::erase_if(players_, [this](const auto& entry) { return !server_.FindPlayer(entry.first); });
  if (!server_.FindPlayer(player)) return;
  // emplace leaves an existing entry alone, so registering twice keeps the tally, while
  // deregistering discards it.
  if (players_.emplace(player, Tally{}).second)
    log::Info(log::Cat("jokenpo: player ", player, " registered"));
}

void JokenPo::Deregister(int player) {
  if (players_.erase(player)) log::Info(log::Cat("jokenpo: player ", player, " left"));
}

void JokenPo::Play(int player, int hand) {
  auto it = players_.find(player);
  if (it == players_.end()) {
    log::Info(log::Cat("jokenpo: player ", player, " is not registered; the hand is refused"));
    return;
  }
  if (hand < kScissors || hand > kRock) {
    log::Info(log::Cat("jokenpo: player ", player, " sent ", hand, ", which is no hand; refused"));
    return;
  }
  Round round;
  round.hand = hand;
  // Both bounds are included, so each of the three hands is equally likely.
  round.serverHand = std::uniform_int_distribution<int>(kScissors, kRock)(random_);
  round.outcome = Decide(hand, round.serverHand);
  Tally& tally = it->second;
  tally.last = round;
  const char* said = "draw";
  switch (round.outcome) {
    case Outcome::Win:
      ++tally.wins;
      said = "win";
      break;
    case Outcome::Loss:
      ++tally.losses;
      said = "loss";
      break;
    case Outcome::Draw:
      ++tally.draws;
      break;
  }
  log::Info(log::Cat("jokenpo: player ", player, " played ", hand, " against ", round.serverHand,
                     ": ", said));
}

}  // namespace gameserver
