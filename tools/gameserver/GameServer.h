#pragma once
// The game server stand-in: accepts connections with their login values, places players in
// groups, instantiates objects over the network, relays the fighters' calls and state
// samples to the other copies, and lets tests call any handler on any client.
//
// Started with a ticket key, it knows each connection's player from the ticket its password
// carries and from what the web backend says of that player (Identity); login strings are
// bounded as the backend bounds them. Without a key it takes the login values at their word.
//
// It runs on the thread that polls it: the program's loop, or a test's.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/net/NetServer.h"
#include "engine/net/SceneViews.h"
#include "tools/gameserver/FighterWatch.h"
#include "tools/gameserver/Identity.h"

namespace gameserver {

// View ids of the scene channels, fixed in the client's scenes.
inline constexpr int kNetworkClientView = engine::sceneviews::kNetworkClient;
inline constexpr int kMenuServerView = engine::sceneviews::kMenuServer;
inline constexpr int kRoomView = engine::sceneviews::kRoom;
// A teleport lands this far beside the other fighter.
inline constexpr float kTeleportBeside = 1.5f;
inline constexpr int kRoomSingleView = engine::sceneviews::kRoomSingle;
// Ids the server gives to views of instantiated objects start here.
inline constexpr int kFirstInstantiatedView = engine::sceneviews::kFirstInstantiatedView;

// Refusal codes of a login; the client shows its "connection failed" for all but the first.
inline constexpr int kRefusedFull = 71;
inline constexpr int kRefusedPassword = 72;  // the password is no valid ticket
inline constexpr int kRefusedLoginValues = 73;

// The login values: game version, user name, user tag, colour id, clan name, clan id, clan
// colour, user id, privilege level.
inline constexpr size_t kLoginUserName = 1, kLoginUserTag = 2, kLoginClanName = 4, kLoginClanId = 5,
                        kLoginClanColour = 6, kLoginUserId = 7;
const std::vector<engine::NetType>& LoginTypes();

// How long the stand-in holds relayed state samples back, so that the samples of several
// fighters reach a player in one datagram: a frame at 60 a second.
inline constexpr double kStateFlushSeconds = 1.0 / 60;

struct GameServerOptions {
  uint16_t port = 0;
  int maxPlayers = 16;
  int coinRate = 1;
  // Shared with the web backend: every login's password must be a ticket it signed. Empty: the
  // password is not read and the login values are taken at their word.
  std::string ticketKey;
  // How long a peer may hold a slot without logging in (the server keeps slots beyond the
  // players for peers on their way in or out).
  engine::NetServer::Limits limits;
  // The server's own privilege levels, by user id; everyone else has the backend's level, or
  // 0. (The level a client sends at login is its own claim and is not used.)
  std::map<std::string, int> privileges;
  // The web backend ("http://127.0.0.1:PORT/"), asked who ticketed players are.
  std::string backendUrl;
  // The fight clock, by which fighters' speed, strikes, kills and respawns are bounded, follows
  // the server's time; with a step above 0 it advances by that step at every poll instead, for
  // tests that step their clients by hand and poll once a frame.
  double fightClockStep = 0;
};

struct Player {
  int id = 0;
  engine::NetValues login;
  std::string userName;
  // The ticket's player when verified, else the login's claim.
  std::string userId;
  bool verified = false;
  // Told "ConectadoComSucesso": until then nothing the connection sends is read.
  bool accepted = false;
  std::optional<PlayerRecord> record;  // verified players only
  int group = 0;
};

// What to instantiate: the owner gets ownerTemplate, every other member of the group the
// remoteTemplate, all with the same view ids and initial data.
struct Spawn {
  int owner = 0;
  std::string ownerTemplate;
  std::string remoteTemplate;
  engine::Vector3 position;
  engine::NetValues initialData;
  int viewCount = 1;
  // A fighter: its calls are relayed under the handler names and every copy is told
  // "OnSpawnComplete" once it is built.
  bool fighter = true;
  // An object of the server's own (owner 0) goes to this group.
  int group = 0;
};

class GameServer {
 public:
  using ServerHandler = std::function<void(int sender, const engine::NetValues& args)>;
  using ObjectHandler = std::function<void(int sender, int viewId, const engine::NetValues& args)>;

  explicit GameServer(GameServerOptions options = {});

  bool Start();
  uint16_t port() const { return net_.port(); }
  // Receives and handles what has arrived, then runs the timers that are due.
  void Poll(uint32_t waitMs = 0);
  engine::NetServer& net() { return net_; }
  double Time() const { return net_.Time(); }
  double FightTime() const { return options_.fightClockStep > 0 ? fightTime_ : Time(); }
  // The attacker's fighter was seen hitting the victim's fighter a short while ago.
  bool Struck(int attacker, int victim) const {
    return watch_.Struck(attacker, victim, FightTime());
  }

  // Any connection that logged in; PlayerIds lists the accepted ones, ConnectedIds all.
  const Player* FindPlayer(int id) const;
  std::vector<int> PlayerIds() const;
  std::vector<int> ConnectedIds() const;
  // The accepted connection of a user id, or 0.
  int PlayerOfUser(const std::string& userId) const;
  // What the backend says of a verified player; null for a player taken at its word.
  const PlayerRecord* Record(int player) const;
  bool Keyed() const { return identity_->Keyed(); }

  // For Identity: tells the connection it is accepted (once), and replaces what the login
  // values say of the player (name, tag, clan) by the backend's record.
  void Accept(int player);
  void SetRecord(int player, const PlayerRecord& record);
  // See Identity::Reload: for a verified player the record is asked for again first.
  void ReloadRecord(int player, std::function<void()> then) {
    identity_->Reload(player, std::move(then));
  }

  // Places a player in a group (0: none); instantiations, calls and state reach the members
  // of the object's group only. A player who joins a group is sent the objects already in it.
  void SetGroup(int player, int group);
  // A login value of a player as text or number; empty or 0 for an unknown player, an index
  // past the values or a value of the other type.
  std::string LoginText(int player, size_t index) const;
  int LoginInt(int player, size_t index) const;
  // The server's privilege level of a player, by its user id.
  int Privilege(int player) const;
  // Replaces one of a player's login values (a value the connection updates later, such as
  // its clan); nothing for an unknown player or a value of another type.
  void SetLoginValue(int player, size_t index, engine::NetValue value);

  // Instantiates on every member of the owner's group (for owner 0, the server's own object,
  // of spawn.group); the first view id, or 0.
  int Instantiate(const Spawn& spawn);
  // Destroys an instantiated object on every client that has it.
  void DestroyObject(int viewId);

  // Calls a handler on a client as if the server sent it, attributed to sender.
  bool CallOnClient(int player, int viewId, std::string name, engine::NetValues args,
                    int sender = 0);
  // Handles calls that clients make on a lobby channel view.
  void OnCall(int viewId, std::string name, std::vector<engine::NetType> types,
              ServerHandler handler);
  // Handles calls that clients make on the views of the server's own objects; only members of
  // the object's group reach the handler.
  void OnObjectCall(std::string name, std::vector<engine::NetType> types, ObjectHandler handler);
  // Runs fn every `seconds` of server time, from the polls; the timer lives as long as the
  // server.
  void Every(double seconds, std::function<void()> fn);

  // Changes the coin rate: players who join later are accepted with it, and every connected
  // player is told at once ("CoinEventFeedback"). Any value is sent as given, 0 and below 0
  // included, so that tests can check how the client bounds it.
  void SendCoinEvent(int coinRate);

  // Runs when an accepted player has left (closed, lost or dropped), after the player's
  // objects are destroyed on the others; listeners run in the order they were added. The id
  // removes it.
  int AddLeftListener(std::function<void(int player)> listener) {
    leftListeners_[++lastListener_] = std::move(listener);
    return lastListener_;
  }
  void RemoveLeftListener(int id) { leftListeners_.erase(id); }

  void Disconnect(int player, uint32_t reason) { net_.Disconnect(player, reason); }
  void Drop(int player) { net_.Drop(player); }

 private:
  struct Object {
    int owner = 0;
    int group = 0;
    bool fighter = false;
    std::vector<int32_t> viewIds;
    engine::Vector3 lastPosition;
    std::string remoteTemplate;  // what a member who joins later is sent
    engine::NetValues initialData;
    // The last buffered call of each name (its handler and arguments), in the order first sent.
    std::vector<std::pair<std::string, engine::NetValues>> buffered;
  };
  void SendObject(int member, const Object& object, const std::string& templatePath);
  int Login(const std::string& password, const engine::NetValues& values);
  void Joined(int player, const engine::NetValues& values);
  void Left(int player);
  void ReceiveCall(int player, const engine::wire::CallToServer& call);
  void ReceiveObjectCall(int player, const Object& object, const engine::wire::CallToServer& call);
  void ReceiveState(int player, const engine::wire::StateToServer& state);
  void RelayFighterCall(int player, Object& object, const engine::wire::CallToServer& call);
  // Where a teleport request takes a fighter.
  engine::Vector3 TeleportTarget(const Object& fighter) const;
  Object* FindObject(int viewId);
  // The player was accepted; warns (dropping what it sent) otherwise.
  bool Accepted(int player);
  std::vector<int> GroupMembers(int group) const;

  GameServerOptions options_;
  engine::NetServer net_;
  std::unique_ptr<Identity> identity_;
  std::string ticketUser_;  // the user of the login being checked, for its joining
  std::map<int, Player> players_;
  std::map<int, Object> objects_;  // by first view id
  std::map<int, int> viewToObject_;
  std::map<std::pair<int, std::string>, std::pair<std::vector<engine::NetType>, ServerHandler>,
           std::less<>>
      handlers_;
  std::map<std::string, std::pair<std::vector<engine::NetType>, ObjectHandler>, std::less<>>
      objectHandlers_;
  struct Timer {
    double interval = 0;
    double due = 0;
    std::function<void()> fn;
  };
  std::vector<Timer> timers_;
  int nextViewId_ = kFirstInstantiatedView;
  FighterWatch watch_;
  double fightTime_ = 0;
  std::map<int, std::function<void(int)>> leftListeners_;
  int lastListener_ = 0;
};

}  // namespace gameserver
