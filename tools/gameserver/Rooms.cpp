/*
 * Keeps the rooms of the game server and moves players through them: listing, joining, watching,
 * fighting, chatting and leaving. Entering takes two calls: ConnectRoom or ConnectAsSpectator
 * reserves a place, then JoinGroup puts the player in the network group, and a fighter appears
 * only on Respawn. Each room holds three id sets (admitted, members, spectators) while members_
 * holds the per-player state, and the two must change together. LeaveRoom is the common way out,
 * used by explicit leaves, room switches and lost connections alike. Match events and chat go out
 * through SendToRoom.
 */
#include "tools/gameserver/Rooms.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "tools/gameserver/GameServer.h"

namespace gameserver {

using engine::NetType;
using engine::NetValues;
namespace log = engine::log;

namespace {

// Positions of the login values.
constexpr size_t kUserName = 1, kUserTag = 2, kClanName = 4, kClanColor = 6;

// Shared by all rooms; each room walks through the list with its own counter, see SpawnPoint.
const engine::Vector3 kSpawnPoints[] = {{-6, 1, 0}, {6, 1, 0}, {-3, 1, 0}, {3, 1, 0}};

}  // namespace

// EnterEventRoom takes the first room of kind Event, so one such preset is needed for that call to
// succeed. Preset rooms are not marked as created and therefore stay open when empty.
std::vector<RoomPreset> DefaultRooms() {
  return {
      {"Kael's Plains", "", 0, 8, "FFA", false, false, RoomKind::Open},
      {"Mira's Ruins", "", 1, 6, "TM", true, true, RoomKind::Open},
      {"Torv's Den", "torv", 0, 4, "FFA", false, false, RoomKind::Open},
      {"Night of Fangs", "", 1, 8, "GV", false, false, RoomKind::Beast},
      {"Ember Wager", "", 0, 4, "FFA", false, false, RoomKind::Bet},
      {"Sparring Ring", "", 0, 2, "FFA", false, false, RoomKind::Mini},
      {"Night Vigil", "", 1, 8, "FFA", true, false, RoomKind::Event},
  };
}

// Group ids are handed out in list order and from the same counter as rooms created later, so no
// two rooms share one.
Rooms::Rooms(GameServer& server, std::vector<RoomPreset> presets) : server_(server) {
  for (RoomPreset& p : presets) {
    Room room;
    room.preset = std::move(p);
    room.groupID = nextGroup_++;
    rooms_.push_back(std::move(room));
  }
  RegisterHandlers();
  // LeaveRoom must run before the erase, because it reads the player's entry to find the room and
  // the fighter to clean up.
  leftListener_ = server_.AddLeftListener([this](int player) {
    LeaveRoom(player);
    members_.erase(player);
  });
}

Rooms::~Rooms() {
  // The listener captures this, so it must be gone before the object is.
  server_.RemoveLeftListener(leftListener_);
}

// Binds client calls to methods. The type list given with each call has to match what its handler
// takes out with std::get, by position and type, since std::get throws on a mismatch.
void Rooms::RegisterHandlers() {
  const struct {
    const char* call;
    const char* filter;
  } lists[] = {{"OpenServerList", "Open"},     {"PrivateServerList", "Private"},
               {"SpectatorList", "Spectator"}, {"BetServerList", "Aposta"},
               {"BeastServerList", "Beast"},   {"MiniServerList", "Kid"}};
  for (const auto& l : lists) {
    std::string filter = l.filter;
    server_.OnCall(kNetworkClientView, l.call, {},
                   [this, filter](int player, const NetValues&) { SendList(player, filter); });
  }
  server_.OnCall(kMenuServerView, "ConnectRoom", {NetType::Int},
                 [this](int player, const NetValues& args) {
                   ConnectRoom(player, std::get<int32_t>(args[0]));
                 });
  server_.OnCall(kMenuServerView, "CreateRoom",
                 {NetType::String, NetType::String, NetType::Int, NetType::Int, NetType::Bool,
                  NetType::String, NetType::Bool},
                 [this](int player, const NetValues& args) { CreateRoom(player, args); });
  server_.OnCall(kMenuServerView, "CreateDirectRoom", {},
                 [this](int player, const NetValues&) { EnterEventRoom(player); });
  server_.OnCall(kMenuServerView, "JoinPlayerToGroup", {},
                 [this](int player, const NetValues&) { JoinGroup(player); });
  server_.OnCall(kMenuServerView, "ConnectAsSpectator", {NetType::Int},
                 [this](int player, const NetValues& args) {
                   ConnectAsSpectator(player, std::get<int32_t>(args[0]));
                 });
  server_.OnCall(kNetworkClientView, "LeaveSpectatorMode", {},
                 [this](int player, const NetValues&) { LeaveSpectatorMode(player); });
  server_.OnCall(kRoomView, "RespawPlayer",
                 {NetType::String, NetType::String, NetType::Int, NetType::Int, NetType::String},
                 [this](int player, const NetValues& args) { Respawn(player, args); });
  server_.OnCall(kRoomView, "Death", {NetType::Int}, [this](int player, const NetValues& args) {
    Death(player, std::get<int32_t>(args[0]));
  });
  server_.OnCall(
      kRoomView, "UpdateChat", {NetType::String},
      [this](int player, const NetValues& args) { Chat(player, std::get<std::string>(args[0])); });
  server_.OnCall(kNetworkClientView, "AbandonarPartida", {},
                 [this](int player, const NetValues&) { Leave(player); });
  // Echoes of the server's own calls, and a rate the server sets itself: never answered.
  server_.OnCall(kNetworkClientView, "UpdateTagOnServer", {NetType::String},
                 [](int, const NetValues&) {});
  server_.OnCall(kNetworkClientView, "SetEvent", {NetType::Int}, [](int, const NetValues&) {});
}

// ---- rooms ---------------------------------------------------------------------------------

Rooms::Room* Rooms::FindRoom(int groupID) {
  // The pointer leads into rooms_ itself, so it must not be used after CloseRoom has erased the
  // room. Null means no room has this id.
  for (Room& r : rooms_)
    if (r.groupID == groupID) return &r;
  return nullptr;
}

const Rooms::Room* Rooms::FindRoom(int groupID) const {
  for (const Room& r : rooms_)
    if (r.groupID == groupID) return &r;
  return nullptr;
}

std::vector<int> Rooms::GroupIds() const {
  std::vector<int> out;
  for (const Room& r : rooms_) out.push_back(r.groupID);
  return out;
}

// Players admitted but not yet in the group count as well, which holds their place between
// ConnectRoom and JoinGroup. Spectators do not count. With 2 admitted and 5 members the room shows
// 7.
int Rooms::PlayersIn(int groupID) const {
  const Room* r = FindRoom(groupID);
  return r ? int(r->admitted.size() + r->members.size()) : 0;
}

std::pair<int, int> Rooms::Scores(int groupID) const {
  const Room* r = FindRoom(groupID);
  return r ? std::pair{r->scoreTeam1, r->scoreTeam2} : std::pair{0, 0};
}

// Zero means no room, both for a player without an entry and for one whose entry was reset by
// LeaveRoom.
int Rooms::RoomOf(int player) const {
  auto it = members_.find(player);
  return it == members_.end() ? 0 : it->second.room;
}

int Rooms::FighterOf(int player) const {
  auto it = members_.find(player);
  return it == members_.end() ? 0 : it->second.fighter;
}

std::vector<int> Rooms::MembersOf(int groupID) const {
  const Room* r = FindRoom(groupID);
  return r ? std::vector<int>(r->members.begin(), r->members.end()) : std::vector<int>{};
}

int Rooms::SpectatorsIn(int groupID) const {
  const Room* r = FindRoom(groupID);
  return r ? int(r->spectators.size()) : 0;
}

// Name and tag come from the login, but the colour is the one stored at the latest Respawn, so it
// holds the default until the player has spawned in the room.
Rooms::Identity Rooms::IdentityOf(int player) const {
  auto it = members_.find(player);
  return {LoginText(player, kUserName), LoginText(player, kUserTag),
          it == members_.end() ? 0 : it->second.colour};
}

// An unknown room gives the JSON text null. The ordered type keeps the keys in the order they are
// set here. Without withPassword the password key is missing altogether, not empty.
std::string Rooms::RoomJson(int groupID, bool withPassword) const {
  const Room* r = FindRoom(groupID);
  if (!r) return "null";
  nlohmann::ordered_json j;
  j["roomName"] = r->preset.name;
  if (withPassword) j["roomPassword"] = r->preset.password;
  j["roomMap"] = r->preset.map;
  j["groupID"] = r->groupID;
  j["roomMaxPlayers"] = r->preset.maxPlayers;
  j["roomCurrentPlayers"] = PlayersIn(groupID);
  j["roomGameType"] = r->preset.gameType;
  j["roomDirect"] = r->preset.direct;
  j["roomTeam"] = r->preset.team;
  return j.dump();
}

void Rooms::SendList(int player, const std::string& filter) {
  std::string out = "[";
  for (const Room& r : rooms_) {
    const RoomPreset& p = r.preset;
    // Spectator and Private go by the password whatever the kind of room, while the other filters
    // go by kind and ignore the password. A room of kind Open with a password thus appears under
    // both Open and Private. Any filter not named here falls through to the Mini rooms.
    const bool listed = filter == "Spectator" ? p.password.empty()
                        : filter == "Private" ? !p.password.empty()
                        : filter == "Open"    ? p.kind == RoomKind::Open
                        : filter == "Aposta"  ? p.kind == RoomKind::Bet
                        : filter == "Beast"   ? p.kind == RoomKind::Beast
                                              : p.kind == RoomKind::Mini;
    if (!listed) continue;
    // The opening bracket alone has size 1, so a larger size means an entry is already there and a
    // comma is due.
    if (out.size() > 1) out += ",";
    out += RoomJson(r.groupID, filter != "Spectator");
  }
  out += "]";
  server_.CallOnClient(player, kNetworkClientView, "ServerList", {out});
}

// ---- joining -------------------------------------------------------------------------------

void Rooms::ConnectRoom(int player, int groupID) {
  // Leaving comes before the lookup because it can close a room the player created and was the
  // last one in. Asking for that same room again therefore ends in the unknown room error. The old
  // place is given up even when the new room then refuses the player.
  if (RoomOf(player)) LeaveRoom(player);
  Room* room = FindRoom(groupID);
  if (!room) {
    log::Info(log::Cat("room: player ", player, " asked for the unknown room ", groupID));
    server_.CallOnClient(player, kMenuServerView, "Error", {std::string("#02")});
    return;
  }
  if (PlayersIn(groupID) >= room->preset.maxPlayers) {
    log::Info(log::Cat("room ", groupID, ": full, player ", player, " refused"));
    server_.CallOnClient(player, kMenuServerView, "Error", {std::string("#01")});
    return;
  }
  // This only reserves a place; the player gets no room messages until JoinGroup moves the id to
  // members. The fresh Member also clears kills, team and fighter from an earlier room.
  room->admitted.insert(player);
  members_[player] = Member{};
  members_[player].room = groupID;
  log::Info(log::Cat("room ", groupID, ": player ", player, " admitted"));
  server_.CallOnClient(player, kMenuServerView, "Tavok_ConnectedToRoom", {RoomJson(groupID)});
}

void Rooms::EnterEventRoom(int player) {
  // The return leaves the loop at once, which matters because ConnectRoom may close the player's
  // old room and so change rooms_ during the walk.
  for (const Room& r : rooms_)
    if (r.preset.kind == RoomKind::Event) return ConnectRoom(player, r.groupID);
  log::Info(log::Cat("room: player ", player, " asked for the event room; there is none"));
  server_.CallOnClient(player, kMenuServerView, "Error", {std::string("#02")});
}

// The sender, its privilege and its colour come from the server's own records of the
// connection, never from the message.
void Rooms::Chat(int player, const std::string& message) {
  auto it = members_.find(player);
  Room* room = it == members_.end() ? nullptr : FindRoom(it->second.room);
  // Speaking needs full membership, so spectators and players who are merely admitted are turned
  // away here.
  if (!room || !room->members.count(player)) {
    log::Info(log::Cat("room: player ", player, " chats outside a room; dropped"));
    return;
  }
  size_t letters = 0;
  // Counts characters, not bytes, by skipping UTF-8 continuation bytes, which have the form
  // 10xxxxxx. An é is the bytes C3 A9: C3 counts, A9 does not, so it is one letter.
  for (unsigned char c : message) letters += (c & 0xC0) != 0x80;
  if (letters == 0 || letters > kMaxChat) {
    log::Info(
        log::Cat("room ", room->groupID, ": a chat line of ", letters, " characters dropped"));
    return;
  }
  SendToRoom(*room, "UpdateChat",
             {LoginText(player, kUserName), LoginText(player, kUserTag),
              int32_t(server_.Privilege(player)), message, int32_t(it->second.colour)});
}

// Returns the reason for the log, or null when the room may be created. The name is measured in
// UTF-8 characters, while the password and the game type are measured in bytes.
const char* Rooms::Refusal(const RoomPreset& room) const {
  size_t letters = 0;
  for (unsigned char c : room.name) {
    if (c < 0x20 || c == 0x7f) return "a control character in the name";
    letters += (c & 0xC0) != 0x80;
  }
  if (letters < kMinRoomName || letters > kMaxRoomName) return "a name of the wrong length";
  if (room.password.size() > kMaxRoomPassword) return "a password too long";
  if (room.map < 0 || room.map > 255) return "a map out of range";
  if (room.maxPlayers < 1 || room.maxPlayers > kMaxRoomPlayers)
    return "a player limit out of range";
  if (room.gameType.empty() || room.gameType.size() > 8) return "a game type of the wrong length";
  // The unsigned type matters: isalnum is undefined for negative values, which a plain char may
  // hold for bytes above 7F.
  for (unsigned char c : room.gameType)
    if (!std::isalnum(c)) return "a game type that is not a key";
  int created = 0;
  // Only rooms made by players count towards the limit; the presets take nothing from it.
  for (const Room& r : rooms_) created += r.created;
  if (created >= kMaxCreatedRooms) return "too many rooms";
  return nullptr;
}

void Rooms::CreateRoom(int player, const NetValues& args) {
  RoomPreset p;
  p.name = std::get<std::string>(args[0]);
  p.password = std::get<std::string>(args[1]);
  p.map = std::get<int32_t>(args[2]);
  p.maxPlayers = std::get<int32_t>(args[3]);
  p.direct = std::get<bool>(args[4]);
  p.gameType = std::get<std::string>(args[5]);
  p.team = std::get<bool>(args[6]);
  // The client does not send a kind, so it is derived from the game type: GV gives a Beast room
  // and everything else an Open one. This decides which list shows the room.
  p.kind = p.gameType == "GV" ? RoomKind::Beast : RoomKind::Open;
  if (const char* why = Refusal(p)) {
    log::Info(log::Cat("room: player ", player, "'s new room refused: ", why));
    server_.CallOnClient(player, kMenuServerView, "OnCreateRoomError", {});
    return;
  }
  Room room;
  room.preset = std::move(p);
  room.groupID = nextGroup_++;
  // This mark lets LeaveRoom close the room once nobody is admitted or playing.
  room.created = true;
  rooms_.push_back(std::move(room));
  log::Info(log::Cat("room ", rooms_.back().groupID, ": created by player ", player));
  // The creator enters like any other player, so an earlier room is left first and JoinGroup must
  // still follow. The id is passed by value, so it stays good even if that leave erases another
  // room.
  ConnectRoom(player, rooms_.back().groupID);
}

// Picks the smaller team, and T1 on a tie: 2 against 1 gives T2, 2 against 2 gives T1. Rooms
// without teams use NT, which Death reads as having no teammates.
std::string Rooms::TeamFor(const Room& room) const {
  if (!room.preset.team) return "NT";
  int t1 = 0, t2 = 0;
  for (int m : room.members) {
    auto it = members_.find(m);
    if (it == members_.end()) continue;
    t1 += it->second.team == "T1";
    t2 += it->second.team == "T2";
  }
  return t1 <= t2 ? "T1" : "T2";
}

// Finds the lowest layer from 1 up that no member holds: with 1 and 3 taken it gives 2. The loop
// ends because n members can block at most n layers.
int Rooms::FreeLayer(const Room& room) const {
  for (int layer = 1;; ++layer) {
    bool used = false;
    for (int m : room.members) {
      auto it = members_.find(m);
      used = used || (it != members_.end() && it->second.layer == layer);
    }
    if (!used) return layer;
  }
}

void Rooms::JoinGroup(int player) {
  auto it = members_.find(player);
  Room* room = it == members_.end() ? nullptr : FindRoom(it->second.room);
  // A player who has already joined is no longer in admitted, so a repeated call ends here and
  // does not assign a new team or layer.
  if (!room || (!room->admitted.count(player) && !room->spectators.count(player))) {
    log::Warning(log::Cat("room: player ", player, " joins a group without being admitted"));
    return;
  }
  Member& member = it->second;
  if (member.spectator) {
    // A spectator stays in the spectators set after joining, so inGroup is what makes a second
    // call do nothing.
    if (!member.inGroup) JoinAsSpectator(player, *room);
    return;
  }
  member.team = TeamFor(*room);
  member.layer = FreeLayer(*room);
  room->admitted.erase(player);
  room->members.insert(player);
  server_.SetGroup(player, room->groupID);
  log::Info(log::Cat("room ", room->groupID, ": player ", player, " joined team ", member.team));
  // Team 2's score is sent before team 1's; JoinAsSpectator uses the same order, and the two
  // should stay alike.
  server_.CallOnClient(player, kMenuServerView, "Tavok_PlayerJoinedGroup",
                       {int32_t(room->scoreTeam2), int32_t(room->scoreTeam1)});
  server_.CallOnClient(player, kRoomView, "UpdateSpectator", {int32_t(room->spectators.size())});
}

// ---- spectators ----------------------------------------------------------------------------

void Rooms::ConnectAsSpectator(int player, int groupID) {
  if (RoomOf(player)) LeaveRoom(player);
  Room* room = FindRoom(groupID);
  // The order of the tests matters: the later ones dereference room and so rely on the null test
  // before them. A locked room cannot be watched, even by someone who knows its password.
  const char* refusal = !room                                            ? "#02"
                        : !room->preset.password.empty()                 ? "#03"
                        : int(room->spectators.size()) >= kMaxSpectators ? "#01"
                                                                         : nullptr;
  if (refusal) {
    log::Info(log::Cat("room ", groupID, ": player ", player, " may not watch (", refusal, ")"));
    server_.CallOnClient(player, kMenuServerView, "Error", {std::string(refusal)});
    return;
  }
  room->spectators.insert(player);
  Member& member = members_[player] = Member{};
  member.room = groupID;
  member.spectator = true;
  log::Info(log::Cat("room ", groupID, ": player ", player, " admitted as a spectator"));
  server_.CallOnClient(player, kMenuServerView, "Tavok_ConnectedToRoom",
                       {RoomJson(groupID, false)});
}

void Rooms::JoinAsSpectator(int player, Room& room) {
  // Set before the broadcast below, because SendToRoom skips spectators outside the group and the
  // newcomer would miss the count.
  members_[player].inGroup = true;
  server_.SetGroup(player, room.groupID);
  log::Info(log::Cat("room ", room.groupID, ": player ", player, " watches"));
  server_.CallOnClient(player, kMenuServerView, "Tavok_PlayerJoinedGroup",
                       {int32_t(room.scoreTeam2), int32_t(room.scoreTeam1)});
  SendToRoom(room, "UpdateSpectator", {int32_t(room.spectators.size())});
}

void Rooms::LeaveSpectatorMode(int player) {
  auto it = members_.find(player);
  // A player with a living fighter is refused, so this call cannot be used to walk out of a
  // running fight; a dead fighter's owner may go.
  if (it == members_.end() || !it->second.room || it->second.alive) {
    log::Info(log::Cat("room: player ", player, " leaves spectating without watching; ignored"));
    return;
  }
  // A member without a fighter whose client believes it watches has left the room on its
  // side: it leaves here too, rather than stay as a member nobody plays.
  if (!it->second.spectator)
    log::Info(log::Cat("room ", it->second.room, ": player ", player,
                       " leaves as a spectator without watching; it leaves the room"));
  LeaveRoom(player);
  server_.CallOnClient(player, kNetworkClientView, "LeaveSpectator", {int32_t(0)});
}

// ---- the match -----------------------------------------------------------------------------

std::string Rooms::LoginText(int player, size_t index) const {
  return server_.LoginText(player, index);
}

int Rooms::LoginInt(int player, size_t index) const {
  return server_.LoginInt(player, index);
}

engine::Vector3 Rooms::SpawnPoint(Room& room) {
  const size_t count = std::size(kSpawnPoints);
  // Goes round the four points in turn: counter values 0 to 3 use each once, and 4 starts again at
  // the first.
  return kSpawnPoints[size_t(room.nextSpawn++) % count];
}

void Rooms::Respawn(int player, const NetValues& args) {
  auto it = members_.find(player);
  Room* room = it == members_.end() ? nullptr : FindRoom(it->second.room);
  if (!room || !room->members.count(player)) {
    log::Warning(log::Cat("room: player ", player, " asks for a spawn outside a room"));
    return;
  }
  Member& member = it->second;
  if (member.alive) {
    log::Warning(log::Cat("room ", room->groupID, ": player ", player,
                          " asks for a spawn while its fighter lives; refused"));
    return;
  }
  // diedAt is taken from FightTime in Death, so the same clock must be used here.
  if (server_.FightTime() - member.diedAt < kRespawnCooldown) {
    log::Warning(log::Cat("room ", room->groupID, ": player ", player,
                          " asks for a spawn right after its death; refused"));
    return;
  }
  const auto& props = std::get<std::string>(args[0]);
  const auto& upgrades = std::get<std::string>(args[1]);
  const auto& equipment = std::get<std::string>(args[4]);
  // Checked before anything changes, so a refused request leaves the old fighter and the colour as
  // they were.
  if (props.size() > kMaxSpawnText || upgrades.size() > kMaxSpawnText ||
      equipment.size() > kMaxSpawnText) {
    log::Warning(log::Cat("room: player ", player, " sent an oversized spawn request; refused"));
    return;
  }
  // Death only marks the fighter as dead; its object stays until it is replaced here or the player
  // leaves.
  if (member.fighter) server_.DestroyObject(member.fighter);
  member.colour = std::get<int32_t>(args[2]);
  Spawn spawn;
  spawn.owner = player;
  spawn.ownerTemplate = kOwnerTemplate;
  spawn.remoteTemplate = kRemoteTemplate;
  spawn.position = SpawnPoint(*room);
  // The values are positional, so their order and types are part of the protocol. Name, tag, clan
  // and privilege come from the server's side; the props, upgrades, equipment, colour and one
  // integer are the client's own.
  spawn.initialData = {LoginText(player, kUserName),
                       int32_t(player),
                       member.team,
                       props,
                       std::get<int32_t>(args[3]),
                       LoginText(player, kUserTag),
                       int32_t(member.colour),
                       upgrades,
                       LoginText(player, kClanName),
                       int32_t(LoginInt(player, kClanColor)),
                       int32_t(server_.Privilege(player)),
                       equipment,
                       int32_t(member.layer)};
  member.fighter = server_.Instantiate(spawn);
  // An id of 0 means no object was made; the player then counts as not alive and may ask again.
  member.alive = member.fighter != 0;
  log::Info(log::Cat("room ", room->groupID, ": player ", player, " spawned"));
}

void Rooms::Death(int player, int killerID) {
  // Recorded before any check, so reports that are refused below are kept too. The time is the
  // server's Time, not the FightTime used for the respawn wait.
  deathReports_.push_back({player, killerID, server_.Time()});
  auto it = members_.find(player);
  Room* room = it == members_.end() ? nullptr : FindRoom(it->second.room);
  // Requiring a living fighter makes a repeated report harmless: the first one clears alive, and
  // the next stops here without scoring again.
  if (!room || !room->members.count(player) || !it->second.alive) {
    log::Warning(log::Cat("room: a death from player ", player, ", who has no live fighter"));
    return;
  }
  Member& victim = it->second;
  victim.alive = false;
  victim.diedAt = server_.FightTime();
  auto killer = members_.find(killerID);
  // The victim's client names its killer, so the claim is tested: it must be another member of the
  // same room, not a teammate, and one that Struck confirms as having hit the victim. In NT rooms
  // the teammate test is off, since everyone there shares that team name.
  const bool named =
      killerID != player && room->members.count(killerID) && killer != members_.end();
  const bool teammate = named && victim.team != "NT" && killer->second.team == victim.team;
  const bool pvp = named && !teammate && server_.Struck(killerID, player);
  if (named && !pvp)
    log::Warning(log::Cat("room ", room->groupID, ": player ", player, " names player ", killerID,
                          teammate ? ", a teammate," : ", who was not seen hitting it,",
                          " as its killer; no kill credited"));
  if (pvp) {
    Member& k = killer->second;
    ++k.kills;
    // The point goes to the side opposite the victim: a fallen T1 player raises team 2's score. A
    // victim of team NT changes neither, and just the killer's own count goes up.
    if (victim.team == "T1") ++room->scoreTeam2;
    if (victim.team == "T2") ++room->scoreTeam1;
    SendToRoom(*room, "UpdateLogPVP",
               {LoginText(killerID, kUserName), LoginText(killerID, kUserTag), int32_t(killerID),
                int32_t(k.colour), LoginText(player, kUserName), LoginText(player, kUserTag),
                int32_t(victim.colour), victim.team, k.team});
    log::Info(log::Cat("room ", room->groupID, ": player ", killerID, " defeated ", player));
  } else {
    // Also reached when a killer was named but not confirmed, so the room then sees the death as
    // the player's own.
    SendToRoom(*room, "UpdateLogSelf",
               {LoginText(player, kUserName), LoginText(player, kUserTag), int32_t(victim.colour)});
    log::Info(log::Cat("room ", room->groupID, ": player ", player, " defeated itself"));
  }
  server_.CallOnClient(player, kRoomView, "SetRespawEnabled", {int32_t(0)});
  SendToRoom(*room, "UpdateSpectator", {int32_t(room->spectators.size())});
}

// Reaches the members, the one who caused the message included, and those spectators who have
// joined the group. Players still between admission and JoinGroup get nothing.
void Rooms::SendToRoom(const Room& room, const std::string& name, const NetValues& args) {
  for (int member : room.members) server_.CallOnClient(member, kRoomView, name, args);
  for (int spectator : room.spectators) {
    auto it = members_.find(spectator);
    if (it != members_.end() && it->second.inGroup)
      server_.CallOnClient(spectator, kRoomView, name, args);
  }
}

void Rooms::SendToRoom(int groupID, const std::string& name, const NetValues& args) {
  // A group id without a room is silently ignored, so callers need not check whether the room is
  // still open.
  if (const Room* room = FindRoom(groupID)) SendToRoom(*room, name, args);
}

void Rooms::SendRoomLog(int groupID, const std::string& senderName, const std::string& senderTag,
                        const std::string& message, int messageColor) {
  if (const Room* room = FindRoom(groupID))
    SendToRoom(*room, "UpdateLog", {senderName, senderTag, message, int32_t(messageColor)});
}

void Rooms::BeastEvent(int groupID, bool on) {
  if (const Room* room = FindRoom(groupID))
    SendToRoom(*room, on ? "GorvathEventOn" : "GorvathEventOff", {});
}

// ---- leaving -------------------------------------------------------------------------------

void Rooms::Leave(int player) {
  auto it = members_.find(player);
  // The kills must be read before LeaveRoom, which resets the entry; afterwards the score would be
  // lost. A player without an entry is still answered, with 0.
  const int score = it == members_.end() ? 0 : it->second.kills;
  LeaveRoom(player);
  server_.CallOnClient(player, kNetworkClientView, "AbandonarPartidaCallback", {int32_t(score)});
}

void Rooms::LeaveRoom(int player) {
  auto it = members_.find(player);
  if (it == members_.end()) return;
  // Both values are copied because the entry is reset further down, while they are needed after
  // that to find the room and pick the message.
  const bool watched = it->second.spectator;
  const int group = it->second.room;
  if (it->second.fighter) server_.DestroyObject(it->second.fighter);
  server_.SetGroup(player, 0);
  // The entry is reset, not erased, so the player stays known as someone without a room; the left
  // listener does the erasing when the connection ends.
  it->second = Member{};
  if (Room* room = FindRoom(group)) {
    room->admitted.erase(player);
    room->members.erase(player);
    room->spectators.erase(player);
    log::Info(log::Cat("room ", room->groupID, ": player ", player, " left"));
    // Spectators do not keep a created room open. CloseRoom erases the room, so the reference must
    // not be used after it, and the spectator count is sent only when the room remains.
    if (room->created && room->admitted.empty() && room->members.empty())
      CloseRoom(*room);
    else if (watched)
      SendToRoom(*room, "UpdateSpectator", {int32_t(room->spectators.size())});
  }
}

void Rooms::CloseRoom(Room& room) {
  log::Info(log::Cat("room ", room.groupID, ": closed"));
  // The spectators and the id are taken out first, since erasing the room leaves the parameter
  // dangling.
  const std::set<int> watching = std::move(room.spectators);
  const int group = room.groupID;
  std::erase_if(rooms_, [group](const Room& r) { return r.groupID == group; });
  // Everyone watching is sent out, including those admitted who had not joined the group yet.
  // Their entries are reset so that none points to a room that is gone.
  for (int spectator : watching) {
    server_.SetGroup(spectator, 0);
    members_[spectator] = Member{};
    server_.CallOnClient(spectator, kNetworkClientView, "LeaveSpectator", {int32_t(0)});
  }
}

}  // namespace gameserver
