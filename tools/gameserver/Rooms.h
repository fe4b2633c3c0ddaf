#pragma once
// The stand-in's rooms: preset open rooms in memory and those players create, the room lists
// by filter, joining a room
// and its player group, the fighters' spawns with their thirteen values, death reports and
// the kill feed, respawns and leaving, and watching a room as a spectator. It answers on the
// scene channels of the lobby and the arena and logs one line per room event.
//
// What a client asserts is checked against the server's own state: a player joins only the
// room it was admitted to, spawns only inside its room and only while it has no live fighter,
// and a death counts once per fighter, with a killer only when that player is in the room, on
// another team, and was seen hitting the victim a short while before (a death report names its
// killer, but the report is the victim's own word). A fighter is respawned no sooner than
// kRespawnCooldown after its death.
//
// A spectator is in the room's group, so it sees the fighters and the room's calls, but it is
// no fighter: it does not count as a player, cannot spawn, chat or take pickups. Rooms with a
// password cannot be watched (the spectator join carries no password), so the spectator list
// leaves them out. The spectator leave takes out a spectator, and also a member
// without a live fighter (a client that took its room for a watched one), so that no member
// stays that nobody plays; a fighter leaves only by leaving the match.

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/net/NetValue.h"

namespace gameserver {

class GameServer;

// The lists a room appears in, besides the spectator list (every room). The seasonal event
// room is in none: it is entered by asking for it ("CreateDirectRoom").
enum class RoomKind { Open, Bet, Beast, Mini, Event };

struct RoomPreset {
  std::string name;
  std::string password;
  int map = 0;
  int maxPlayers = 8;
  std::string gameType = "FFA";
  bool direct = false;
  bool team = false;
  RoomKind kind = RoomKind::Open;
};

// The rooms every stand-in starts with.
std::vector<RoomPreset> DefaultRooms();

class Rooms {
 public:
  // Fighter templates the server instantiates: the owner's and everyone else's copy.
  static constexpr const char* kOwnerTemplate = "Fighter/Player";
  static constexpr const char* kRemoteTemplate = "Fighter/Proxy";
  // Longest JSON text accepted in a respawn request.
  static constexpr size_t kMaxSpawnText = 4096;
  // Bounds of a room a player creates.
  static constexpr size_t kMinRoomName = 3, kMaxRoomName = 12, kMaxRoomPassword = 16;
  static constexpr int kMaxRoomPlayers = 16, kMaxCreatedRooms = 32;
  // Longest arena chat line relayed, in characters.
  static constexpr size_t kMaxChat = 40;
  // Spectators a room takes at once.
  static constexpr int kMaxSpectators = 16;
  // Seconds of the fight clock between a counted death and the next spawn.
  static constexpr double kRespawnCooldown = 0.5;

  Rooms(GameServer& server, std::vector<RoomPreset> presets = DefaultRooms());
  ~Rooms();
  Rooms(const Rooms&) = delete;
  Rooms& operator=(const Rooms&) = delete;

  // The group id of each room, in preset order (the first is 1).
  std::vector<int> GroupIds() const;
  // The room's record as the room lists carry it; with the password or without.
  std::string RoomJson(int groupID, bool withPassword = true) const;
  int PlayersIn(int groupID) const;
  // The team scores of a room (team 1, team 2).
  std::pair<int, int> Scores(int groupID) const;
  // The room a player is in or being admitted to; 0 for none.
  int RoomOf(int player) const;
  // The view id of a player's current fighter; 0 for none.
  int FighterOf(int player) const;
  // The fighters in a room's group, and its spectators (admitted or in the group).
  std::vector<int> MembersOf(int groupID) const;
  int SpectatorsIn(int groupID) const;
  // The name, tag and colour a room's lines show for a player, from the server's own records.
  struct Identity {
    std::string name, tag;
    int colour = 0;
  };
  Identity IdentityOf(int player) const;
  // A call on the room channel of everyone in a room's group, fighters and spectators.
  void SendToRoom(int groupID, const std::string& name, const engine::NetValues& args);

  // Every death report ("Death" on the room channel) as it arrived, counted or not: who
  // reported it, the killer it named and the server's time.
  struct DeathReport {
    int player = 0;
    int killer = 0;
    double time = 0;
  };
  const std::vector<DeathReport>& DeathReports() const { return deathReports_; }

  // Test hooks: a system line to a room's kill feed, and the beast-form room event.
  void SendRoomLog(int groupID, const std::string& senderName, const std::string& senderTag,
                   const std::string& message, int messageColor);
  void BeastEvent(int groupID, bool on);

 private:
  struct Room {
    RoomPreset preset;
    int groupID = 0;
    std::set<int> admitted;    // told "Tavok_ConnectedToRoom", not yet in the group
    std::set<int> members;     // in the room's group
    std::set<int> spectators;  // watching: admitted, or in the group
    int scoreTeam1 = 0, scoreTeam2 = 0;
    int nextSpawn = 0;
    bool created = false;  // by a player: closed once the last one leaves
  };
  struct Member {
    int room = 0;
    std::string team = "NT";
    int layer = 0;
    int fighter = 0;  // first view id of the current fighter
    bool alive = false;
    double diedAt = -1e9;  // fight clock
    int colour = 0;
    int kills = 0;
    bool spectator = false;
    bool inGroup = false;  // a spectator who has joined the group
  };

  void RegisterHandlers();
  void SendList(int player, const std::string& filter);
  void ConnectRoom(int player, int groupID);
  void CreateRoom(int player, const engine::NetValues& args);
  // Admits the player to the first event room ("Error" "#02" when there is none, "#01" full).
  void EnterEventRoom(int player);
  // Why a room cannot be created, or null.
  const char* Refusal(const RoomPreset& room) const;
  void JoinGroup(int player);
  void ConnectAsSpectator(int player, int groupID);
  void JoinAsSpectator(int player, Room& room);
  void LeaveSpectatorMode(int player);
  // A created room closes: its spectators are told their watching has ended.
  void CloseRoom(Room& room);
  void Respawn(int player, const engine::NetValues& args);
  void Death(int player, int killerID);
  void Chat(int player, const std::string& message);
  void Leave(int player);
  void LeaveRoom(int player);
  void SendToRoom(const Room& room, const std::string& name, const engine::NetValues& args);
  Room* FindRoom(int groupID);
  const Room* FindRoom(int groupID) const;
  std::string LoginText(int player, size_t index) const;
  int LoginInt(int player, size_t index) const;
  std::string TeamFor(const Room& room) const;
  int FreeLayer(const Room& room) const;
  engine::Vector3 SpawnPoint(Room& room);

  GameServer& server_;
  std::vector<Room> rooms_;
  int nextGroup_ = 1;
  int leftListener_ = 0;
  std::map<int, Member> members_;
  std::vector<DeathReport> deathReports_;
};

}  // namespace gameserver
