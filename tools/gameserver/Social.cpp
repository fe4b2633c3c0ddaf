/*
 * Answers the menu's friend, follow and chat calls: a handler checks the request, then sends the
 * result with CallOnClient to the asker, the addressee or the matching connections. Friend checks
 * and clan chat work in two steps: when the record held for a verified player does not settle the
 * question, ReloadRecord runs first, and the second step, passed as a callback, tests again before
 * it answers. Chat lines must pass Admit, which keeps one rate count per player, shared by all the
 * channels.
 */
#include "tools/gameserver/Social.h"

#include <nlohmann/json.hpp>
#include <set>

#include "engine/core/Log.h"
#include "tools/gameserver/GameServer.h"
#include "tools/gameserver/Rooms.h"

namespace gameserver {

using engine::NetType;
using engine::NetValues;
namespace log = engine::log;

namespace {

// Positions of the login values.
constexpr size_t kUserName = 1, kUserTag = 2, kColour = 3, kClanName = 4, kClanId = 5,
                 kClanColour = 6;

// Where a player is, as the online list says it.
constexpr int kOnMenu = 0, kPlaying = 2;

}  // namespace

// The handlers capture this, so the object must stay alive and at its address for as long as the
// server can deliver calls.
Social::Social(GameServer& server, const Rooms& rooms) : server_(server), rooms_(rooms) {
  RegisterHandlers();
}

void Social::RegisterHandlers() {
  // std::get throws when a value holds another type, so the positions read in a handler have to
  // agree with the type list registered beside it.
  auto text = [](const NetValues& args, size_t i) { return std::get<std::string>(args[i]); };
  server_.OnCall(
      kMenuServerView, "GetOnlineFriends", {NetType::String},
      [this, text](int player, const NetValues& args) { OnlineFriends(player, text(args, 0)); });
  server_.OnCall(
      kMenuServerView, "TryToFollowPlayer", {NetType::String},
      [this, text](int player, const NetValues& args) { Follow(player, text(args, 0)); });
  server_.OnCall(
      kMenuServerView, "GlobalChat", {NetType::String},
      [this, text](int player, const NetValues& args) { GlobalChat(player, text(args, 0)); });
  server_.OnCall(kMenuServerView, "ClanChat", {NetType::String, NetType::String},
                 [this, text](int player, const NetValues& args) {
                   ClanChat(player, text(args, 0), text(args, 1));
                 });
  server_.OnCall(kMenuServerView, "PrivateChat", {NetType::String, NetType::String},
                 [this, text](int player, const NetValues& args) {
                   PrivateChat(player, text(args, 0), text(args, 1));
                 });
  server_.OnCall(
      kMenuServerView, "Message", {NetType::String},
      [this, text](int player, const NetValues& args) { OlderChat(player, text(args, 0)); });
  server_.OnCall(kNetworkClientView, "UpdateClanInfo", {NetType::String, NetType::Int},
                 [this](int player, const NetValues& args) {
                   // A verified player's clan is the backend's.
                   if (server_.Record(player)) return;
                   const std::string& name = std::get<std::string>(args[0]);
                   // The chat limit of 200 bytes bounds the clan name too; a longer name leaves
                   // both name and colour as they were.
                   if (name.size() > kMaxChatText) return;
                   server_.SetLoginValue(player, kClanName, name);
                   server_.SetLoginValue(player, kClanColour, std::get<int32_t>(args[1]));
                 });
}

std::string Social::LoginText(int player, size_t index) const {
  return server_.LoginText(player, index);
}

std::string Social::UserId(int player) const {
  const Player* p = server_.FindPlayer(player);
  return p ? p->userId : std::string();
}

bool Social::MayAskAfter(int player, const std::string& userId) const {
  const PlayerRecord* record = server_.Record(player);
  return !record || record->friends.count(userId) != 0;
}

void Social::OnlineFriends(int player, const std::string& ids) {
  std::set<std::string> wanted;
  // The size is tested before parsing. Bad JSON does not throw here but yields a value that is no
  // array, so wanted stays empty. Entries that are not strings are skipped and repeats collapse in
  // the set, but a list of more than 200 entries is ignored whole, repeats counted.
  if (ids.size() <= kMaxFriendListText) {
    auto list = nlohmann::json::parse(ids, nullptr, false);
    if (list.is_array() && list.size() <= kMaxFriendIds)
      for (const auto& id : list)
        if (id.is_string()) wanted.insert(id.get<std::string>());
  }
  // Only the exact text "[]" may be empty without a warning. A bad list still gets an answer, an
  // empty one.
  if (wanted.empty() && ids != "[]")
    log::Warning(log::Cat("server: player ", player, " asked for online friends with a bad list"));
  // Someone online the server does not know as a friend yet (a friendship just made) is
  // asked of the backend first.
  bool doubt = false;
  // An unknown id raises doubt only if that user is online, since an offline one cannot appear in
  // the answer. With a (friend), b (unknown, online) and c (unknown, offline), b alone causes the
  // reload, and one reload serves the whole list.
  for (const auto& id : wanted) doubt |= !MayAskAfter(player, id) && server_.PlayerOfUser(id);
  if (!doubt) return AnswerOnline(player, wanted);
  server_.ReloadRecord(player, [this, player, wanted] { AnswerOnline(player, wanted); });
}

void Social::AnswerOnline(int player, const std::set<std::string>& wanted) {
  nlohmann::json online = nlohmann::json::array();
  for (int id : server_.PlayerIds()) {
    // The friend test is repeated because a reload may not confirm the doubtful ids; those are
    // silently left out.
    if (id == player || !wanted.count(UserId(id)) || !MayAskAfter(player, UserId(id))) continue;
    online.push_back({{"userName", LoginText(id, kUserName)},
                      {"userId", UserId(id)},
                      {"userStatus", rooms_.RoomOf(id) ? kPlaying : kOnMenu}});
  }
  server_.CallOnClient(player, kMenuServerView, "OnlineFriends", {online.dump()});
}

// "#1": no friend with that id is online; "#2": they are in no room; else their room's
// record, without its password.
void Social::Follow(int player, const std::string& userId) {
  if (MayAskAfter(player, userId)) return AnswerFollow(player, userId);
  server_.ReloadRecord(player, [this, player, userId] { AnswerFollow(player, userId); });
}

void Social::AnswerFollow(int player, const std::string& userId) {
  // Someone who is not a friend gives the same "#1" as someone offline, so the asker cannot tell
  // the two apart. Following oneself gives "#1" as well.
  int friendPlayer = MayAskAfter(player, userId) ? server_.PlayerOfUser(userId) : 0;
  std::string answer = "#1";
  if (friendPlayer && friendPlayer != player) {
    int room = rooms_.RoomOf(friendPlayer);
    answer = room ? rooms_.RoomJson(room, false) : "#2";
  }
  // The two-character codes are logged as they are, a room's record only as "a room". The id is
  // the caller's text, so at most 64 bytes of it reach the log.
  log::Info(log::Cat("server: player ", player, " follows ", userId.substr(0, 64), ": ",
                     answer.size() > 2 ? "a room" : answer));
  server_.CallOnClient(player, kMenuServerView, "GetRoomData", {answer});
}

// Call this once per line and after the checks on clan or addressee, because each call with a line
// of valid length counts towards the rate. Empty and overlong lines are refused before the count.
bool Social::Admit(int player, const std::string& message, const char* channel) {
  if (message.empty() || message.size() > kMaxChatText) {
    log::Warning(log::Cat("server: ", channel, " line of player ", player,
                          " dropped: ", message.empty() ? "empty" : "too long"));
    return false;
  }
  Rate& rate = rates_[player];
  const double now = server_.Time();
  // Windows are fixed, not sliding: if a line at 10.0 s opens one, four more pass before 15.0 s
  // and a sixth is dropped; the next line from 15.0 s on starts a new window. Dropped lines raise
  // the count but do not move windowStart, so they do not prolong the wait.
  if (now - rate.windowStart >= kChatWindow) rate = {now, 0};
  if (++rate.lines > kChatBurst) {
    log::Warning(log::Cat("server: ", channel, " line of player ", player, " dropped: too fast"));
    return false;
  }
  return true;
}

void Social::GlobalChat(int player, const std::string& message) {
  if (!Admit(player, message, "global")) return;
  const std::string name = LoginText(player, kUserName);
  // The sender is not skipped, so its own line comes back to it, unlike a private one.
  for (int id : server_.PlayerIds())
    server_.CallOnClient(id, kMenuServerView, "GetGlobalMessage", {message, name}, player);
}

// Only a member of the clan (by the connection's clan id) speaks in it; a verified player whose
// clan the server does not know yet (just joined) is asked of the backend first.
void Social::ClanChat(int player, const std::string& clanId, const std::string& message) {
  if (server_.Record(player) && LoginText(player, kClanId) != clanId)
    return server_.ReloadRecord(
        player, [this, player, clanId, message] { RelayClan(player, clanId, message); });
  RelayClan(player, clanId, message);
}

void Social::RelayClan(int player, const std::string& clanId, const std::string& message) {
  const std::string own = LoginText(player, kClanId);
  // The clan id is read again above because a reload may have changed it. Without the empty test,
  // a player with no clan could send an empty id and reach everyone else who has none.
  if (own.empty() || own != clanId) {
    log::Warning(log::Cat("server: clan line of player ", player, " dropped: not its clan"));
    return;
  }
  if (!Admit(player, message, "clan")) return;
  const std::string name = LoginText(player, kUserName);
  for (int id : server_.PlayerIds())
    if (LoginText(id, kClanId) == own)
      server_.CallOnClient(id, kMenuServerView, "GetClanMessage", {message, name}, player);
}

// To the addressee only: the sender does not get its own line back.
void Social::PrivateChat(int player, const std::string& message, const std::string& toUserId) {
  int to = server_.PlayerOfUser(toUserId);
  // Stopping before Admit keeps a line with no addressee from using up the sender's rate.
  if (!to || to == player) {
    log::Info(log::Cat("server: private line of player ", player, " has nobody to go to"));
    return;
  }
  if (!Admit(player, message, "private")) return;
  server_.CallOnClient(to, kMenuServerView, "PrivateMessage",
                       {UserId(player), message, LoginText(player, kUserName)}, player);
}

void Social::OlderChat(int player, const std::string& message) {
  if (!Admit(player, message, "older")) return;
  const Player* p = server_.FindPlayer(player);
  int32_t colour = 0;
  // The colour stays 0 when the player is gone, its login has fewer than four values, or the value
  // there is not an int; get_if gives null instead of throwing.
  if (p && kColour < p->login.size())
    if (const auto* c = std::get_if<int32_t>(&p->login[kColour])) colour = *c;
  NetValues line{LoginText(player, kUserName), LoginText(player, kUserTag), message, colour};
  for (int id : server_.PlayerIds())
    server_.CallOnClient(id, kMenuServerView, "Message", line, player);
}

}  // namespace gameserver
