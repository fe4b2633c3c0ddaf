/*
 * Turns what the network layer receives into players, groups and shared objects, and passes
 * fighters' calls and samples on to the rest of their group. Poll drives it: the network callbacks
 * run Login, then Joined, and Accept opens the connection for calls and state. An incoming view id
 * is resolved through viewToObject_ to an entry of objects_, whose owner and kind decide whether a
 * call goes to an object handler, to the fighter relay or to a registered view handler. Fighters
 * are also entered in watch_ under the same first view id, and it judges their calls and samples
 * before anything is relayed or stored.
 */
#include "tools/gameserver/GameServer.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "tools/gameserver/FighterCalls.h"

namespace gameserver {

using engine::NetType;
using engine::NetValues;
namespace log = engine::log;
namespace wire = engine::wire;

namespace {

// The longest login strings, as the web backend bounds them (its nicknames, tags, clan names
// and ids), and the game version.
struct LoginBound {
  // Has to point at a String entry of LoginTypes(), since OverLimit reads it with std::get, which
  // throws on another type.
  size_t index;
  // Counted in bytes, so a character encoded in several bytes uses up several. The limit itself
  // passes: a tag of 4 bytes is accepted, one of 5 is not.
  size_t maxBytes;
  const char* what;
};
constexpr LoginBound kLoginBounds[] = {
    {0, 32, "game version"},       {kLoginUserName, 16, "user name"},
    {kLoginUserTag, 4, "tag"},     {kLoginClanName, 16, "clan name"},
    {kLoginClanId, 20, "clan id"}, {kLoginUserId, 64, "user id"}};

// Returns the name of the first value in table order that is too long, or null. It indexes and
// reads the values unchecked, so they must have passed the type check first.
const char* OverLimit(const NetValues& values) {
  for (const LoginBound& b : kLoginBounds)
    if (std::get<std::string>(values[b.index]).size() > b.maxBytes) return b.what;
  return nullptr;
}

}  // namespace

// The order here is what the kLogin... indexes and kLoginBounds refer to, so a change of order has
// to be made in all of them.
const std::vector<NetType>& LoginTypes() {
  static const std::vector<NetType> types = {NetType::String, NetType::String, NetType::String,
                                             NetType::Int,    NetType::String, NetType::String,
                                             NetType::Int,    NetType::String, NetType::Int};
  return types;
}

// options_ is declared before identity_ and so is ready when the key and address are read from it.
// Identity gets a reference to a server still under construction: players_ and the handler maps do
// not exist yet while its constructor runs.
GameServer::GameServer(GameServerOptions options)
    : options_(std::move(options)),
      identity_(std::make_unique<Identity>(
          *this, IdentityOptions{options_.ticketKey, options_.backendUrl})) {
  engine::NetServer::Callbacks callbacks;
  callbacks.login = [this](const std::string& password, const NetValues& values) {
    return Login(password, values);
  };
  callbacks.joined = [this](int player, const NetValues& values) { Joined(player, values); };
  callbacks.left = [this](int player) { Left(player); };
  callbacks.call = [this](int player, const wire::CallToServer& call) {
    ReceiveCall(player, call);
  };
  callbacks.state = [this](int player, const wire::StateToServer& state) {
    ReceiveState(player, state);
  };
  net_.SetCallbacks(std::move(callbacks));
}

bool GameServer::Start() {
  // Slots beyond the players: a full server can still say why it refuses, and peers on their
  // way in (each bounded in time and per address) cannot take the players' places.
  net_.SetLimits(options_.limits);
  // With 16 players this asks for 48 slots. A negative maxPlayers counts as 0 and gives 16, where
  // the bare cast would wrap to a huge number.
  return net_.Start(options_.port, size_t(std::max(options_.maxPlayers, 0)) * 2 + 16);
}

void GameServer::Poll(uint32_t waitMs) {
  // Stepped before the network is read, so that the calls and samples handled in this poll are
  // judged at the new fight time.
  fightTime_ += options_.fightClockStep;
  net_.Poll(waitMs);
  const double now = Time();
  identity_->Poll(now);
  // By index: a timer may add another.
  for (size_t i = 0; i < timers_.size(); ++i) {
    if (now < timers_[i].due) continue;
    // Counted from now and not from the missed due time, so a late poll causes no burst: a 20
    // second timer due at 100 but reached at 105 runs once and is next due at 125.
    timers_[i].due = now + timers_[i].interval;
    // Runs from a copy, because a callback that calls Every may make timers_ reallocate and move
    // the function that is running.
    auto fn = timers_[i].fn;
    fn();
  }
}

void GameServer::Every(double seconds, std::function<void()> fn) {
  // The floor keeps an interval of 0 or less from being stored; such a timer still runs at most
  // once per poll.
  const double interval = std::max(seconds, 0.001);
  timers_.push_back({interval, Time() + interval, std::move(fn)});
}

// Returns 0 to let the connection in, or a refusal code. The ticket's user is left in ticketUser_
// for Joined to pick up, so Joined has to run before the next Login, which clears it.
int GameServer::Login(const std::string& password, const NetValues& values) {
  ticketUser_.clear();
  if (!engine::TypesMatch(values, LoginTypes())) {
    log::Warning(log::Cat("server: login values ", engine::DescribeTypes(values), " refused"));
    return kRefusedLoginValues;
  }
  if (const char* what = OverLimit(values)) {
    log::Warning(log::Cat("server: a login was refused: its ", what, " is too long"));
    return kRefusedLoginValues;
  }
  if (identity_->Keyed() && !identity_->TakeTicket(password, &ticketUser_)) return kRefusedPassword;
  // A player's new connection takes the place of its old one, also on a full server.
  int others = 0;
  // With maxPlayers 16 and 16 players present, a ticket for one of them counts 15 others and gets
  // in, while a new user counts 16 and is refused. Without a key nobody is verified, so everybody
  // counts.
  for (const auto& [id, p] : players_)
    if (!(p.verified && p.userId == ticketUser_)) ++others;
  if (others >= options_.maxPlayers) return kRefusedFull;
  return 0;
}

// Without a key the player is accepted at once under its claimed id. With one, the ticket's user
// replaces the claim both in userId and in the login values, and acceptance waits until Accept is
// called for it.
void GameServer::Joined(int player, const NetValues& values) {
  Player& p = players_[player];
  p.id = player;
  p.login = values;
  p.userName = std::get<std::string>(values[kLoginUserName]);
  p.userId = std::get<std::string>(values[kLoginUserId]);
  if (!identity_->Keyed()) return Accept(player);
  p.verified = true;
  // The exchange empties ticketUser_, so one ticket's user cannot be given to a second connection.
  p.userId = std::exchange(ticketUser_, {});
  p.login[kLoginUserId] = p.userId;
  identity_->Admit(player, p.userId);
}

void GameServer::Accept(int player) {
  auto it = players_.find(player);
  // An answer about a player may come after it has left, and a repeated one must not send the
  // greeting twice; both end here.
  if (it == players_.end() || it->second.accepted) return;
  it->second.accepted = true;
  net_.SendCall(player, kNetworkClientView, "ConectadoComSucesso", {int32_t(options_.coinRate)}, 0);
}

void GameServer::SetRecord(int player, const PlayerRecord& record) {
  auto it = players_.find(player);
  if (it == players_.end() || !it->second.verified) return;
  Player& p = it->second;
  p.record = record;
  // A player the backend does not know keeps its login's name and tag, but no clan.
  if (!record.nickname.empty()) {
    p.userName = record.nickname;
    p.login[kLoginUserName] = record.nickname;
    p.login[kLoginUserTag] = record.tag;
  }
  // Written even when the record is empty, which clears whatever clan the login claimed. The
  // colour is cast to int32_t because LoginInt looks for exactly that type.
  p.login[kLoginClanName] = record.clanName;
  p.login[kLoginClanId] = record.clanId;
  p.login[kLoginClanColour] = int32_t(record.clanColor);
}

// The pointer leads into the player's own entry: it is invalid once the player leaves, and a later
// SetRecord changes what it shows.
const PlayerRecord* GameServer::Record(int player) const {
  const Player* p = FindPlayer(player);
  return p && p->record ? &*p->record : nullptr;
}

int GameServer::PlayerOfUser(const std::string& userId) const {
  // Several players may have an empty user id, so an empty one must not match the first of them.
  if (userId.empty()) return 0;
  for (const auto& [id, p] : players_)
    if (p.accepted && p.userId == userId) return id;
  return 0;
}

// Comparing the variant indexes keeps each value at the type LoginTypes() gives it, which the
// readers rely on. The userName and userId fields of Player are separate and stay as they are.
void GameServer::SetLoginValue(int player, size_t index, engine::NetValue value) {
  auto it = players_.find(player);
  if (it == players_.end() || index >= it->second.login.size() ||
      it->second.login[index].index() != value.index())
    return;
  it->second.login[index] = std::move(value);
}

void GameServer::SendCoinEvent(int coinRate) {
  options_.coinRate = coinRate;
  for (int id : PlayerIds())
    net_.SendCall(id, kNetworkClientView, "CoinEventFeedback", {int32_t(coinRate)}, 0);
}

void GameServer::Left(int player) {
  // The player goes first, so that GroupMembers no longer lists it when its objects are destroyed
  // for the group.
  players_.erase(player);
  std::vector<int> owned;
  for (auto& [first, object] : objects_)
    if (object.owner == player) owned.push_back(first);
  // The ids were collected beforehand because DestroyObject erases from objects_, which would
  // invalidate a loop running over it.
  for (int first : owned) DestroyObject(first);
  // Walks a copy, so a listener may add or remove listeners, itself included. One removed during
  // this round is still called in it.
  for (auto& [id, listener] : std::map(leftListeners_)) listener(player);
}

const Player* GameServer::FindPlayer(int id) const {
  auto it = players_.find(id);
  return it == players_.end() ? nullptr : &it->second;
}

std::vector<int> GameServer::PlayerIds() const {
  std::vector<int> out;
  for (auto& [id, p] : players_)
    if (p.accepted) out.push_back(id);
  return out;
}

std::vector<int> GameServer::ConnectedIds() const {
  std::vector<int> out;
  for (auto& [id, p] : players_) out.push_back(id);
  return out;
}

// Going from group 3 to 5 destroys group 3's objects on this client and sends group 5's; from 0 to
// 5 there is nothing to destroy. Objects keep the group they were instantiated in, so the player's
// own do not move along.
void GameServer::SetGroup(int player, int group) {
  auto it = players_.find(player);
  if (it == players_.end() || it->second.group == group) return;
  const int old = it->second.group;
  it->second.group = group;
  // The leaver no longer sees the objects of its old group; a newcomer gets those of its new.
  for (auto& [first, object] : objects_) {
    if (object.owner == player) continue;
    if (old != 0 && object.group == old) net_.SendDestroy(player, first);
    if (group != 0 && object.group == group) SendObject(player, object, object.remoteTemplate);
  }
}

std::string GameServer::LoginText(int player, size_t index) const {
  const Player* p = FindPlayer(player);
  if (!p || index >= p->login.size()) return {};
  const auto* s = std::get_if<std::string>(&p->login[index]);
  return s ? *s : std::string();
}

int GameServer::LoginInt(int player, size_t index) const {
  const Player* p = FindPlayer(player);
  if (!p || index >= p->login.size()) return 0;
  const auto* i = std::get_if<int32_t>(&p->login[index]);
  return i ? *i : 0;
}

int GameServer::Privilege(int player) const {
  const Player* p = FindPlayer(player);
  if (!p) return 0;
  auto it = options_.privileges.find(p->userId);
  // An entry in the options wins even when it is lower: 0 there against 3 in the backend's record
  // gives 0.
  if (it != options_.privileges.end()) return it->second;
  return p->record ? p->record->privilege : 0;
}

void GameServer::SendObject(int member, const Object& object, const std::string& templatePath) {
  wire::Instantiate message;
  message.templatePath = templatePath;
  message.ownerId = object.owner;
  message.viewIds = object.viewIds;
  // The last accepted position and not the spawn point, so a member who joins later sees the
  // object where it is now.
  message.position = object.lastPosition;
  message.timestamp = Time();
  message.data = object.initialData;
  net_.SendInstantiate(member, message);
  if (!object.fighter) return;
  net_.SendCall(member, object.viewIds.front(), std::string(kSpawnComplete), {true}, 0);
  // Comes after the instantiation and the spawn call, since the handlers belong to the object
  // those set up. The owner is named as sender, as in the live relay.
  for (const auto& [handler, args] : object.buffered)
    net_.SendCall(member, object.viewIds.front(), handler, args, object.owner);
}

std::vector<int> GameServer::GroupMembers(int group) const {
  std::vector<int> out;
  for (auto& [id, p] : players_)
    if (p.group == group) out.push_back(id);
  return out;
}

bool GameServer::Accepted(int player) {
  const Player* p = FindPlayer(player);
  if (p && p->accepted) return true;
  net_.Warn(player, "not accepted",
            log::Cat("server: player ", player, " sent before it was accepted; dropped"));
  return false;
}

// Finds an object by any of its views: one with views 12 to 14 is stored under 12, and 13 leads to
// it. The pointer holds until the object is destroyed.
GameServer::Object* GameServer::FindObject(int viewId) {
  auto it = viewToObject_.find(viewId);
  if (it == viewToObject_.end()) return nullptr;
  auto obj = objects_.find(it->second);
  return obj == objects_.end() ? nullptr : &obj->second;
}

int GameServer::Instantiate(const Spawn& spawn) {
  const Player* owner = FindPlayer(spawn.owner);
  // A player's object takes its owner's current group and ignores spawn.group. The server's own
  // object needs a group other than 0 and is turned away below without one.
  const int group = spawn.owner == 0 ? spawn.group : owner ? owner->group : 0;
  if ((spawn.owner != 0 && !owner) || (spawn.owner == 0 && group == 0) || spawn.viewCount < 1 ||
      size_t(spawn.viewCount) > wire::kMaxViewIds) {
    log::Warning(log::Cat("server: cannot instantiate for player ", spawn.owner));
    return 0;
  }
  Object object;
  object.owner = spawn.owner;
  object.group = group;
  object.fighter = spawn.fighter;
  object.lastPosition = spawn.position;
  object.remoteTemplate = spawn.remoteTemplate;
  object.initialData = spawn.initialData;
  // Ids are consecutive and the counter does not go back, so a late call for a destroyed object
  // cannot reach a newer one. From 500, three views take 500 to 502 and the next object starts at
  // 503.
  for (int i = 0; i < spawn.viewCount; ++i) object.viewIds.push_back(nextViewId_++);
  const int first = object.viewIds.front();
  for (int member : GroupMembers(object.group))
    SendObject(member, object, member == spawn.owner ? spawn.ownerTemplate : spawn.remoteTemplate);
  for (int id : object.viewIds) viewToObject_[id] = first;
  if (object.fighter)
    watch_.Add(first, object.owner, object.group, object.lastPosition, FightTime());
  // The move comes last because the sends and the watch above still read the object.
  objects_[first] = std::move(object);
  return first;
}

// Accepts any of the object's view ids and ignores an unknown one. Clients are told while the
// group and view list can still be read; the final erase frees both, so callers must not use a
// reference to the object afterwards.
void GameServer::DestroyObject(int viewId) {
  Object* object = FindObject(viewId);
  if (!object) return;
  const int first = object->viewIds.front();
  for (int member : GroupMembers(object->group)) net_.SendDestroy(member, first);
  for (int id : object->viewIds) viewToObject_.erase(id);
  watch_.Remove(first);
  objects_.erase(first);
}

bool GameServer::CallOnClient(int player, int viewId, std::string name, NetValues args,
                              int sender) {
  return net_.SendCall(player, viewId, std::move(name), std::move(args), sender);
}

void GameServer::OnCall(int viewId, std::string name, std::vector<NetType> types,
                        ServerHandler handler) {
  handlers_[{viewId, std::move(name)}] = {std::move(types), std::move(handler)};
}

void GameServer::OnObjectCall(std::string name, std::vector<NetType> types, ObjectHandler handler) {
  // Keyed by name alone: one handler serves all of the server's own objects and tells them apart
  // by the view id it is passed. Registering a name again replaces its handler.
  objectHandlers_[std::move(name)] = {std::move(types), std::move(handler)};
}

void GameServer::ReceiveObjectCall(int player, const Object& object,
                                   const wire::CallToServer& call) {
  const Player* sender = FindPlayer(player);
  if (!sender || sender->group != object.group) {
    net_.Warn(player, "not in group",
              log::Cat("server: player ", player, " called '", call.name, "' on view ", call.viewId,
                       " outside its group; dropped"));
    return;
  }
  auto it = objectHandlers_.find(call.name);
  if (it == objectHandlers_.end() || !engine::TypesMatch(call.args, it->second.first)) {
    net_.Warn(player, "object call",
              log::Cat("server: '", call.name, "' ", engine::DescribeTypes(call.args),
                       " is not a call of the server's objects; dropped"));
    return;
  }
  // Copied so that the handler may register itself anew while running. It may also destroy the
  // object, as Gadgets::Take does, so object must not be read after the call.
  auto handler = it->second.second;
  handler(player, call.viewId, call.args);
}

void GameServer::ReceiveCall(int player, const wire::CallToServer& call) {
  if (!Accepted(player)) return;
  if (Object* object = FindObject(call.viewId)) {
    if (object->owner == 0) return ReceiveObjectCall(player, *object, call);
    // Calls on an instantiated object come from its owner only.
    if (object->owner != player) {
      net_.Warn(player, "not owned",
                log::Cat("server: player ", player, " called '", call.name, "' on view ",
                         call.viewId, " it does not own; dropped"));
      return;
    }
    if (object->fighter) return RelayFighterCall(player, *object, call);
  }
  // Reached by views without an object and by a player's own object that is no fighter. The key is
  // the pair of view and name, so the same name on two views means two handlers.
  auto it = handlers_.find(std::pair<int, std::string>{call.viewId, call.name});
  if (it == handlers_.end()) {
    net_.Warn(
        player, "handler",
        log::Cat("server: no handler for '", call.name, "' on view ", call.viewId, "; dropped"));
    return;
  }
  if (!engine::TypesMatch(call.args, it->second.first)) {
    net_.Warn(player, "call types",
              log::Cat("server: '", call.name, "' takes ", engine::DescribeTypes(it->second.first),
                       " but came with ", engine::DescribeTypes(call.args), "; dropped"));
    return;
  }
  auto handler = it->second.second;
  handler(player, call.args);
}

// The order of the checks matters: watch_.Call expects arguments of the right types, and a call it
// refuses must not be buffered, answered or relayed.
void GameServer::RelayFighterCall(int player, Object& object, const wire::CallToServer& call) {
  const FighterCall* relay = FindFighterCall(call.name);
  if (!relay) {
    net_.Warn(player, "types",
              log::Cat("server: a fighter does not send '", call.name, "'; dropped"));
    return;
  }
  if (!engine::TypesMatch(call.args, relay->args)) {
    net_.Warn(player, "relay types",
              log::Cat("server: '", call.name, "' takes ", engine::DescribeTypes(relay->args),
                       " but came with ", engine::DescribeTypes(call.args), "; dropped"));
    return;
  }
  const int first = object.viewIds.front();
  std::string why;
  if (!watch_.Call(first, call.name, call.args, FightTime(), why)) {
    net_.Warn(player, why,
              log::Cat("server: '", call.name, "' of player ", player,
                       "'s fighter past its bounds (", why, "); dropped"));
    return;
  }
  NetValues args = call.args;
  if (call.name == kTeleport) {
    // The answer carries where the fighter goes, beside the first other fighter of its group
    // (where it is when alone), and who asked: the sending connection's own name, whatever
    // name the request carried.
    const Player* sender = FindPlayer(player);
    const engine::Vector3 target = TeleportTarget(object);
    // The watch has to know the target before the answer goes out, or the fighter's first sample
    // from there would be judged as a move from its old place.
    watch_.Teleported(first, target);
    args = {target, sender ? sender->userName : std::string()};
  }
  if (relay->buffered) {
    const std::string handler(relay->handler);
    auto kept = std::find_if(object.buffered.begin(), object.buffered.end(),
                             [&](const auto& b) { return b.first == handler; });
    if (kept == object.buffered.end())
      object.buffered.emplace_back(handler, args);
    else
      kept->second = args;
  }
  for (int member : GroupMembers(object.group)) {
    if (member == player && !relay->toEveryCopy) continue;
    net_.SendCall(member, call.viewId, std::string(relay->handler), args, player);
  }
}

// Objects are walked by first view id, so the earliest instantiated fighter of another owner is
// chosen. One at x 10 gives a target at x 11.5; one at 39.5 would give 41, which is past the
// arena's edge at 40 and so is clamped.
engine::Vector3 GameServer::TeleportTarget(const Object& fighter) const {
  for (const auto& [first, other] : objects_)
    if (other.fighter && other.group == fighter.group && other.owner != fighter.owner)
      return kArena.Clamp(other.lastPosition + engine::Vector3{kTeleportBeside, 0, 0});
  return kArena.Clamp(fighter.lastPosition);
}

void GameServer::ReceiveState(int player, const wire::StateToServer& state) {
  if (!Accepted(player)) return;
  Object* object = FindObject(state.viewId);
  if (!object || object->owner != player) {
    net_.Warn(player, "relay",
              log::Cat("server: state for view ", state.viewId, " from player ", player,
                       ", who does not own it; dropped"));
    return;
  }
  // A copy, because Sample cuts the values in place and the cut ones are what the others receive.
  // A refused sample leaves lastPosition untouched.
  NetValues values = state.values;
  if (object->fighter) {
    std::string why;
    const auto verdict = watch_.Sample(object->viewIds.front(), values, FightTime(), why);
    if (verdict != FighterWatch::Verdict::Accepted)
      net_.Warn(
          player, verdict == FighterWatch::Verdict::Cut ? "sample cut" : why,
          log::Cat("server: a state sample of player ", player, "'s fighter past its bounds (", why,
                   ")", verdict == FighterWatch::Verdict::Cut ? "; cut to them" : "; dropped"));
    if (verdict == FighterWatch::Verdict::Refused) return;
  }
  // The first value of a sample is taken as the position if it is a vector. It has to be read
  // before the values are moved into the message below; later spawns and teleport targets use it.
  if (!values.empty())
    if (auto* position = std::get_if<engine::Vector3>(&values.front()))
      object->lastPosition = *position;
  std::vector<int> others = GroupMembers(object->group);
  std::erase(others, player);
  net_.SendState(others,
                 wire::StateToClient{state.viewId, state.sequence, Time(), std::move(values)});
}

}  // namespace gameserver
