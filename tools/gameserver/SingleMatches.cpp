/*
 * Pairs players into two-seat matches and referees them from request to result. A create or search
 * request either waits in waiting_ or meets a waiting one in Pair, which seats both players and
 * adds the match to matches_. Each round climbs the same steps per player: scene loaded, spawn
 * request, spawn report. Once both have reported, the phase goes from Starting to Fighting, and a
 * defeat report then opens the next round or ends the match. A player is either waiting or seated,
 * not both, and an ended match stays in matches_ until both seats have gone through Detach.
 */
#include "tools/gameserver/SingleMatches.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/core/Log.h"
#include "tools/gameserver/GameServer.h"
#include "tools/gameserver/Rooms.h"

namespace gameserver {

using engine::NetType;
using engine::NetValues;
namespace log = engine::log;

namespace {

// Positions in a player's login values, as LoginText and LoginInt take them.
constexpr size_t kUserName = 1, kUserTag = 2, kColour = 3, kClanName = 4, kClanColor = 6;
// Indexed by seat: seat 0 starts at x = -6 and seat 1 at x = 6, so the two begin 12 apart.
const engine::Vector3 kSeatSpawn[] = {{-6, 1, 0}, {6, 1, 0}};

// Counts UTF-8 characters by skipping continuation bytes (binary 10xxxxxx): "é" is the bytes C3 A9
// and counts as 1, so limits are in characters rather than bytes.
size_t Letters(const std::string& text) {
  size_t n = 0;
  for (unsigned char c : text) n += (c & 0xC0) != 0x80;
  return n;
}

// Refuses ASCII control bytes only. Bytes from 0x80 up pass, so accented and other non-ASCII text
// is accepted, and so is an empty string.
bool Printable(const std::string& text) {
  return std::none_of(text.begin(), text.end(),
                      [](unsigned char c) { return c < 0x20 || c == 0x7f; });
}

// The length limit here is in bytes, unlike the password's, which is in characters.
bool ValidCharacter(const std::string& id) {
  return !id.empty() && id.size() <= SingleMatches::kMaxCharacterId && Printable(id);
}

// An empty password is valid: it is what makes a created match public.
bool ValidPassword(const std::string& password) {
  return Letters(password) <= SingleMatches::kMaxPassword && Printable(password);
}

}  // namespace

SingleMatches::SingleMatches(GameServer& server, std::vector<int> mapIds)
    : server_(server), mapIds_(std::move(mapIds)) {
  // Search takes mapIds_.front(), so the list must hold at least one map.
  if (mapIds_.empty()) mapIds_ = {0};
  RegisterHandlers();
  leftListener_ = server_.AddLeftListener([this](int player) { Left(player); });
}

SingleMatches::~SingleMatches() {
  // The listener captures this, so it must not outlive the object.
  server_.RemoveLeftListener(leftListener_);
}

// Handlers read their arguments by index with std::get, which throws on a different type, so a
// type list here and the reads in its handler must change together.
void SingleMatches::RegisterHandlers() {
  using enum NetType;
  server_.OnCall(kMenuServerView, "CreateSingleMode", {String, Int, Bool, Int, String},
                 [this](int player, const NetValues& args) { Create(player, args); });
  server_.OnCall(kMenuServerView, "SearchMatch", {String, Bool, Int},
                 [this](int player, const NetValues& args) { Search(player, args); });
  server_.OnCall(kMenuServerView, "SearchPrivateMatch", {String, String},
                 [this](int player, const NetValues& args) { SearchPrivate(player, args); });
  server_.OnCall(kMenuServerView, "StopSearchMatch", {},
                 [this](int player, const NetValues&) { Cancel(player); });
  // On the menu view this name cancels, exactly like "StopSearchMatch". The same name on the
  // network client view goes to LeaveMatch, which answers with a different call.
  server_.OnCall(kMenuServerView, "LeaveSingleMode", {},
                 [this](int player, const NetValues&) { Cancel(player); });
  server_.OnCall(kNetworkClientView, "LeaveSingleMode", {},
                 [this](int player, const NetValues&) { LeaveMatch(player); });
  server_.OnCall(kRoomSingleView, "ReadyForGame", {},
                 [this](int player, const NetValues&) { Ready(player); });
  server_.OnCall(kRoomSingleView, "OnSceneLoaded", {},
                 [this](int player, const NetValues&) { SceneLoaded(player); });
  server_.OnCall(kRoomSingleView, "RespawPlayer", {String, String, Int, Int},
                 [this](int player, const NetValues& args) { Respawn(player, args); });
  server_.OnCall(kRoomSingleView, "PlayerSpawned", {},
                 [this](int player, const NetValues&) { Spawned(player); });
  server_.OnCall(kRoomSingleView, "Defeated", {},
                 [this](int player, const NetValues&) { Defeated(player); });
  server_.OnCall(
      kRoomSingleView, "UpdateChat", {String},
      [this](int player, const NetValues& args) { Chat(player, std::get<std::string>(args[0])); });
}

// ---- lookups -------------------------------------------------------------------------------

SingleMatches::Match* SingleMatches::FindMatch(int player, Seat** seat) {
  // A seat its player has left is skipped, so that player can sit in a new match while the old one
  // still holds the opponent. The returned pointers are good only until the match is erased, which
  // Detach may do.
  for (auto& [group, match] : matches_)
    for (Seat& s : match.seats)
      if (s.player == player && !s.left) {
        if (seat) *seat = &s;
        return &match;
      }
  return nullptr;
}

// The const_cast is sound because the lookup changes nothing, and the result goes back out as
// const.
const SingleMatches::Match* SingleMatches::FindMatch(int player) const {
  return const_cast<SingleMatches*>(this)->FindMatch(player);
}

// Still gives the group after the match has ended, until the player is detached; Playing tells the
// two apart.
int SingleMatches::MatchOf(int player) const {
  const Match* m = FindMatch(player);
  return m ? m->group : 0;
}

bool SingleMatches::Playing(int player) const {
  const Match* m = FindMatch(player);
  return m && m->phase != Phase::Ended;
}

bool SingleMatches::IsWaiting(int player) const {
  return std::any_of(waiting_.begin(), waiting_.end(),
                     [player](const Request& r) { return r.player == player; });
}

int SingleMatches::Wins(int player) const {
  const Match* m = FindMatch(player);
  if (!m) return 0;
  for (const Seat& s : m->seats)
    if (s.player == player) return s.wins;
  return 0;
}

void SingleMatches::Send(int player, const char* name, NetValues args) {
  server_.CallOnClient(player, kRoomSingleView, name, std::move(args));
}

void SingleMatches::SendMenu(int player, const char* name, NetValues args) {
  server_.CallOnClient(player, kMenuServerView, name, std::move(args));
}

// ---- matchmaking ---------------------------------------------------------------------------

bool SingleMatches::MayRequest(int player, const std::string& characterId) {
  // A finished match does not block a new request: the player is detached from it first, even if
  // the request is then refused for its character code.
  if (Match* m = FindMatch(player); m && m->phase == Phase::Ended) Detach(player);
  if (IsWaiting(player) || FindMatch(player)) {
    log::Warning(log::Cat("single: player ", player, " is already waiting or playing"));
    return false;
  }
  if (!ValidCharacter(characterId)) {
    log::Warning(log::Cat("single: player ", player, " sent an unusable character code"));
    return false;
  }
  return true;
}

void SingleMatches::Fail(int player, int code) {
  // The code tells the client why: kFailRefused for a request that breaks the rules,
  // kFailNoPrivateMatch when no creation has the password.
  SendMenu(player, "OnMatchFail", {int32_t(code)});
}

void SingleMatches::Create(int player, const NetValues& args) {
  Request r;
  r.player = player;
  r.characterId = std::get<std::string>(args[0]);
  r.mapId = std::get<int32_t>(args[1]);
  r.direct = std::get<bool>(args[2]);
  r.rounds = std::get<int32_t>(args[3]);
  r.password = std::get<std::string>(args[4]);
  r.create = true;
  if (!MayRequest(player, r.characterId)) return Fail(player, kFailRefused);
  if (r.mapId < 0 || r.mapId > kMaxMapId || r.rounds < 0 || r.rounds > kMaxRoundsIndex ||
      !ValidPassword(r.password)) {
    log::Warning(log::Cat("single: player ", player, " sent a creation out of bounds"));
    return Fail(player, kFailRefused);
  }
  log::Info(log::Cat("single: player ", player, " creates a ",
                     r.password.empty() ? "public" : "private", " match on map ", r.mapId));
  // A public creation takes the longest-waiting searcher at once. It does not meet another
  // creation, as each has settings of its own, so two creators both wait. A private one waits for
  // SearchPrivate.
  if (r.password.empty()) {
    auto search =
        std::find_if(waiting_.begin(), waiting_.end(), [](const Request& w) { return !w.create; });
    if (search != waiting_.end()) {
      // Copied before the erase, which destroys the element the iterator points to.
      Request other = *search;
      waiting_.erase(search);
      // The creator goes first because Pair takes map, rounds and mode from its first argument.
      return Pair(r, other);
    }
  }
  waiting_.push_back(std::move(r));
}

void SingleMatches::Search(int player, const NetValues& args) {
  Request r;
  r.player = player;
  r.characterId = std::get<std::string>(args[0]);
  r.direct = std::get<bool>(args[1]);
  r.rounds = std::get<int32_t>(args[2]);
  // A searcher names no map, so the first configured one stands in; it is used only when two
  // searchers meet.
  r.mapId = mapIds_.front();
  if (!MayRequest(player, r.characterId)) return Fail(player, kFailRefused);
  if (r.rounds < 0 || r.rounds > kMaxRoundsIndex) {
    log::Warning(log::Cat("single: player ", player, " sent a search out of bounds"));
    return Fail(player, kFailRefused);
  }
  // Open creations come before other searchers, each in order of arrival, so a waiting creator is
  // served even if a searcher has waited longer.
  auto open = std::find_if(waiting_.begin(), waiting_.end(),
                           [](const Request& w) { return w.create && w.password.empty(); });
  if (open == waiting_.end())
    open =
        std::find_if(waiting_.begin(), waiting_.end(), [](const Request& w) { return !w.create; });
  if (open == waiting_.end()) {
    log::Info(log::Cat("single: player ", player, " waits for a match"));
    waiting_.push_back(std::move(r));
    return;
  }
  Request other = *open;
  waiting_.erase(open);
  // The one who waited sets the terms: if a searcher with rounds 0 waits and one with rounds 1
  // arrives, the match is played with rounds 0.
  Pair(other, r);
}

void SingleMatches::SearchPrivate(int player, const NetValues& args) {
  Request r;
  r.player = player;
  r.characterId = std::get<std::string>(args[0]);
  const std::string& password = std::get<std::string>(args[1]);
  if (!MayRequest(player, r.characterId)) return Fail(player, kFailRefused);
  // If several creators chose the same password, the one waiting longest is met.
  auto match = std::find_if(waiting_.begin(), waiting_.end(), [&](const Request& w) {
    return w.create && !w.password.empty() && w.password == password;
  });
  if (password.empty() || match == waiting_.end()) {
    log::Info(log::Cat("single: player ", player, " found no private match"));
    return Fail(player, kFailNoPrivateMatch);
  }
  // Only the player and character of the joining request are filled in; the creator's request,
  // passed first, supplies the rest.
  Request creator = *match;
  waiting_.erase(match);
  Pair(creator, r);
}

// Covers both stages: a waiting request is dropped, while a seated player forfeits. Only an ended
// match is excluded, so a cancel during a fight also hands the opponent the win. The client gets
// its answer in every case, even with nothing to cancel.
void SingleMatches::Cancel(int player) {
  const size_t before = waiting_.size();
  std::erase_if(waiting_, [player](const Request& r) { return r.player == player; });
  if (waiting_.size() != before) {
    log::Info(log::Cat("single: player ", player, " stops waiting"));
  } else if (Match* m = FindMatch(player); m && m->phase != Phase::Ended) {
    // Paired already: the cancel leaves the match before it is played.
    Abandon(*m, player);
    Detach(player);
  }
  SendMenu(player, "OnLeaveSingleMode");
}

// The argument order matters: the first request supplies map, mode and rounds and gets seat 0, the
// second contributes only its player and character. Callers must have taken the waiting one out of
// waiting_ already.
void SingleMatches::Pair(const Request& first, const Request& second) {
  Match m;
  m.group = nextGroup_++;
  m.mapId = first.mapId;
  m.direct = first.direct;
  m.rounds = first.rounds;
  m.seats[0].player = first.player;
  m.seats[0].characterId = first.characterId;
  m.seats[1].player = second.player;
  m.seats[1].characterId = second.characterId;
  // The list is in seat order and identical for both clients; the names come from the server's
  // login data, the character codes from the requests.
  nlohmann::ordered_json users = nlohmann::ordered_json::array();
  for (const Seat& s : m.seats)
    users.push_back(
        {{"userName", server_.LoginText(s.player, kUserName)}, {"characterId", s.characterId}});
  const std::string participants = users.dump();
  log::Info(log::Cat("single ", m.group, ": players ", first.player, " and ", second.player,
                     " meet on map ", m.mapId));
  for (const Seat& s : m.seats) {
    server_.SetGroup(s.player, m.group);
    SendMenu(s.player, "OnFindMatch");
    Send(s.player, "StartGame", {participants, int32_t(m.rounds), int32_t(m.mapId)});
  }
  matches_[m.group] = std::move(m);
}

// ---- the match -----------------------------------------------------------------------------

void SingleMatches::Ready(int player) {
  Match* m = FindMatch(player);
  if (!m || m->phase == Phase::Ended) {
    log::Info(log::Cat("single: \"ReadyForGame\" from player ", player,
                       " outside a single match; ignored"));
    return;
  }
  // Changes no state, so a client may ask again in either phase before the end and gets the same
  // answer.
  Send(player, "ConfigureGame", {int32_t(m->mapId), m->direct});
}

void SingleMatches::SceneLoaded(int player) {
  Seat* seat = nullptr;
  Match* m = FindMatch(player, &seat);
  // Accepted once per round: Defeated clears loaded for the next one.
  if (!m || m->phase != Phase::Starting || seat->loaded) {
    log::Info(log::Cat("single: a scene load from player ", player, " out of turn; ignored"));
    return;
  }
  seat->loaded = true;
  Send(player, "DoRespaw", {});
}

void SingleMatches::Respawn(int player, const NetValues& args) {
  Seat* seat = nullptr;
  Match* m = FindMatch(player, &seat);
  // The player must have reported its scene for this round and have no live fighter, so a repeated
  // request cannot produce a second one.
  if (!m || m->phase != Phase::Starting || !seat->loaded || seat->alive) {
    log::Warning(log::Cat("single: a spawn request from player ", player, " out of turn"));
    return;
  }
  const auto& props = std::get<std::string>(args[0]);
  const auto& upgrades = std::get<std::string>(args[1]);
  // Checked before anything is destroyed, so a refused request leaves the seat as it was.
  if (props.size() > kMaxSpawnText || upgrades.size() > kMaxSpawnText) {
    log::Warning(log::Cat("single: player ", player, " sent an oversized spawn request"));
    return;
  }
  // After a defeat the seat keeps its old fighter's id, for the winner as well as the loser; that
  // fighter is removed here, just before its replacement is made.
  if (seat->fighter) server_.DestroyObject(seat->fighter);
  const int index = seat == &m->seats[0] ? 0 : 1;
  Spawn spawn;
  spawn.owner = player;
  spawn.ownerTemplate = Rooms::kOwnerTemplate;
  spawn.remoteTemplate = Rooms::kRemoteTemplate;
  spawn.position = kSeatSpawn[index];
  // Thirteen values whose order is fixed by position. The two integers from the request go in
  // swapped, args[3] before args[2]. Name, tag, clan and privilege come from the server rather
  // than the request, and the last value is the seat number, 1 or 2.
  spawn.initialData = {server_.LoginText(player, kUserName),
                       int32_t(player),
                       std::string("NT"),
                       props,
                       std::get<int32_t>(args[3]),
                       server_.LoginText(player, kUserTag),
                       std::get<int32_t>(args[2]),
                       upgrades,
                       server_.LoginText(player, kClanName),
                       int32_t(server_.LoginInt(player, kClanColor)),
                       int32_t(server_.Privilege(player)),
                       std::string(),
                       int32_t(index + 1)};
  seat->fighter = server_.Instantiate(spawn);
  // If no fighter was created the id is 0 and the seat stays not alive, so the client may send its
  // request again.
  seat->alive = seat->fighter != 0;
  seat->spawned = false;
}

void SingleMatches::Spawned(int player) {
  Seat* seat = nullptr;
  Match* m = FindMatch(player, &seat);
  if (!m || m->phase != Phase::Starting || !seat->alive || seat->spawned) {
    log::Info(log::Cat("single: a spawn report from player ", player, " out of turn; ignored"));
    return;
  }
  seat->spawned = true;
  // The first report only marks its seat; the second starts the round, so neither player is set
  // ready before both fighters are in.
  if (!std::all_of(m->seats.begin(), m->seats.end(), [](const Seat& s) { return s.spawned; }))
    return;
  m->phase = Phase::Fighting;
  log::Info(log::Cat("single ", m->group, ": round ", m->round, " starts"));
  for (const Seat& s : m->seats) Send(s.player, "SetReady", {});
}

// The loser reports its own defeat and the other seat gets the win. Leaving the Fighting phase at
// once means that when both fighters fall together, only the first report to arrive counts.
void SingleMatches::Defeated(int player) {
  Seat* seat = nullptr;
  Match* m = FindMatch(player, &seat);
  if (!m || m->phase != Phase::Fighting || !seat->alive) {
    log::Info(log::Cat("single: a defeat from player ", player, " out of turn; ignored"));
    return;
  }
  const int winner = seat == &m->seats[0] ? 1 : 0;
  Seat& w = m->seats[size_t(winner)];
  ++w.wins;
  // With rounds 0 the first defeat decides the match. Otherwise it goes on until a seat has
  // kRoundsToWin wins, or round 3 is over; the winner of that last round is then the match winner.
  const bool over = m->rounds == 0 || w.wins >= kRoundsToWin || m->round >= 3;
  if (over) return Finish(*m, winner);
  ++m->round;
  m->phase = Phase::Starting;
  for (Seat& s : m->seats) {
    // Both seats start over, the survivor included, and must load and spawn again. The fighter id
    // is kept on purpose so that Respawn can destroy the old one.
    s.loaded = s.spawned = s.alive = false;
    Send(s.player, "SetRound", {int32_t(m->round)});
  }
}

// Only announces the result. The seats stay occupied, so the two can still chat until each one
// leaves or asks for another match.
void SingleMatches::Finish(Match& match, int winnerSeat) {
  match.phase = Phase::Ended;
  const Seat& winner = match.seats[size_t(winnerSeat)];
  const Seat& loser = match.seats[size_t(1 - winnerSeat)];
  log::Info(log::Cat("single ", match.group, ": player ", winner.player, " wins"));
  if (!winner.left) Send(winner.player, "Winner", {});
  if (!loser.left) Send(loser.player, "LoseGame", {});
}

void SingleMatches::Abandon(Match& match, int leaver) {
  // Leaving after the result must not announce a second winner.
  if (match.phase == Phase::Ended) return;
  const int winner = match.seats[0].player == leaver ? 1 : 0;
  match.phase = Phase::Ended;
  const Seat& w = match.seats[size_t(winner)];
  log::Info(
      log::Cat("single ", match.group, ": player ", leaver, " leaves; player ", w.player, " wins"));
  if (!w.left) Send(w.player, "Winner", {});
}

// Call Abandon first if the match is still running: this frees the seat without telling the
// opponent. When the second seat leaves, the match is erased, so no Match or Seat pointer may be
// used afterwards.
void SingleMatches::Detach(int player) {
  Seat* seat = nullptr;
  Match* m = FindMatch(player, &seat);
  if (!m) return;
  seat->left = true;
  if (seat->fighter) server_.DestroyObject(seat->fighter);
  seat->fighter = 0;
  seat->alive = false;
  // Left also comes through here, and by then the server may no longer know the player.
  if (server_.FindPlayer(player)) server_.SetGroup(player, 0);
  if (std::all_of(m->seats.begin(), m->seats.end(), [](const Seat& s) { return s.left; }))
    matches_.erase(m->group);
}

void SingleMatches::LeaveMatch(int player) {
  if (Match* m = FindMatch(player)) {
    Abandon(*m, player);
    Detach(player);
  } else {
    log::Info(log::Cat("single: player ", player, " leaves without a match"));
  }
  // Sent with or without a match, so the client is not left waiting for its answer.
  server_.CallOnClient(player, kNetworkClientView, "LeaveSingleModeCallback", {int32_t(0)});
}

// Clears both places a player can be, the waiting list and a seat. Without it a later request
// could be paired with someone who is gone.
void SingleMatches::Left(int player) {
  std::erase_if(waiting_, [player](const Request& r) { return r.player == player; });
  if (Match* m = FindMatch(player)) {
    Abandon(*m, player);
    Detach(player);
  }
}

void SingleMatches::Chat(int player, const std::string& message) {
  Match* m = FindMatch(player);
  const size_t letters = Letters(message);
  // The phase is not checked, so chat works before, during and after the fight. An empty line is
  // dropped.
  if (!m || letters == 0 || letters > kMaxChat) {
    log::Info(log::Cat("single: a chat line of ", letters, " characters from player ", player,
                       " dropped"));
    return;
  }
  // Name, tag and colour come from the login data, so a client chooses only its text. The sender
  // gets its own line back too.
  const NetValues line = {server_.LoginText(player, kUserName), server_.LoginText(player, kUserTag),
                          message, int32_t(server_.LoginInt(player, kColour))};
  for (const Seat& s : m->seats)
    if (!s.left) Send(s.player, "UpdateChat", line);
}

}  // namespace gameserver
