#pragma once
// The stand-in's social side of the lobby: which friends are online, where a friend plays
// (following), and the global, clan, private and older menu chats. Every line is relayed with
// the sender taken from the connection (its login's name and user id, its clan), never from
// what the call says; lines are bounded in length and in rate, and a private line reaches its
// addressee only. Following never hands over a room's password: the follower's client asks for
// it as for any room of the lists.
//
// A verified connection's user id comes from its ticket, and its clan and friends from the web
// backend, followed as they change: the clan chat reaches the clan's present members, and the
// online check and following answer only for the asker's friends. A connection taken at its
// word (a server without a ticket key) has the ids of its login, the clan it names with
// "UpdateClanInfo", and no friends to check.

#include <map>
#include <set>
#include <string>

#include "engine/net/NetValue.h"

namespace gameserver {

class GameServer;
class Rooms;

class Social {
 public:
  // Longest chat line relayed, in bytes; longer ones are dropped.
  static constexpr size_t kMaxChatText = 200;
  // At most kChatBurst lines per kChatWindow seconds per connection.
  static constexpr int kChatBurst = 5;
  static constexpr double kChatWindow = 5;
  // Longest friend-id list and most ids asked about at once.
  static constexpr size_t kMaxFriendListText = 16384;
  static constexpr size_t kMaxFriendIds = 200;

  Social(GameServer& server, const Rooms& rooms);

  // The user id a connection logged in with; empty for none.
  std::string UserId(int player) const;

 private:
  struct Rate {
    double windowStart = 0;
    int lines = 0;
  };
  void RegisterHandlers();
  void OnlineFriends(int player, const std::string& ids);
  void AnswerOnline(int player, const std::set<std::string>& wanted);
  void Follow(int player, const std::string& userId);
  void AnswerFollow(int player, const std::string& userId);
  bool Admit(int player, const std::string& message, const char* channel);
  void GlobalChat(int player, const std::string& message);
  void ClanChat(int player, const std::string& clanId, const std::string& message);
  void RelayClan(int player, const std::string& clanId, const std::string& message);
  void PrivateChat(int player, const std::string& message, const std::string& toUserId);
  void OlderChat(int player, const std::string& message);
  std::string LoginText(int player, size_t index) const;
  // Whether the player may ask after that user: a friend, or anyone for a connection taken
  // at its word.
  bool MayAskAfter(int player, const std::string& userId) const;

  GameServer& server_;
  const Rooms& rooms_;
  std::map<int, Rate> rates_;
};

}  // namespace gameserver
