#pragma once
// The lobby channel of the game-server connection: it sends the menu screens' lobby requests
// and hands the server's answers to the screens that wait for them. Made in the main menu, it
// survives scene loads so that it keeps receiving while the arena or the store is loaded; a
// second one (the menu loaded again) destroys itself at once.
//
// A room request (a join, a creation, the event room) waits at most kJoinTimeout seconds for
// the server's room answer or refusal, and a lost connection ends the wait; its failure action
// runs at most once. A room answer that no request waits for any more (it came after the
// limit) loads nothing: the room is left again on the server. Every room request sent as a
// player ends the network client's spectator mode.

#include <functional>
#include <string>

#include "data/Feedback.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class NetworkView;
}
struct Others;
struct CreateRoomProperty;

// Where the lobby's social answers go: set by the main menu's social screens (through weak
// references), so an answer that arrives while they are gone is dropped.
struct LobbySocialHandlers {
  std::function<void(const std::string& onlineFriends)> onlineFriends;
  std::function<void(const std::string&message, const std::string&playerName)> globalMessage,
      clanMessage;
  std::function<void(const std::string& fromId, const std::string& message,
                     const std::string& playerName)>
      privateMessage;
  std::function<void(const std::string& line)> olderChat;
};

class MenuServer : public engine::Component {
 public:
  static constexpr float kJoinTimeout = 10;

  static engine::Ref<MenuServer> instance;
  std::function<void(const FeedbackData&)> onConnectRoomFail;
  std::function<void(const std::string&)> callback;
  LobbySocialHandlers social;

  void CreateSingleMatch(const std::string& characterId, int mapId, bool directTransformation,
                         int rounds, const std::string& password);
  void FindSingleMatch(const std::string& characterId, const std::string& password);
  void FindSingleMatch(const std::string& characterId, bool directTransformation, int rounds);
  void StopSearchMatch();
  void StopCreateMatch();
  // Asks for the seasonal event room; onFail runs once, like a room join's, when the server
  // refuses it, does not answer in time or the connection is lost.
  void CreateDirectRoom(std::function<void(const FeedbackData&)> onFail);
  // Sends "CreateRoom"; onError runs once if the server refuses it or does not answer in time.
  void CreateRoom(const CreateRoomProperty& room, std::function<void()> onError);
  // Sends the spectator join; false when it cannot go.
  bool ConnectRoomAsSpectator(int groupID);
  // The spectator screen gave up waiting: a room answer or refusal that still comes is
  // dropped, and the room is left again.
  void AbandonSpectatorJoin();
  void ConnectRoom(int groupID, std::function<void(const FeedbackData&)> onFail);
  void JoinPlayerGroup();
  void GetOnlineFriends(const std::string& friendList);
  void TryToFollowPlayer(std::function<void(const std::string&)> onAnswer,
                         const std::string& userId);
  void SentGlobalmessage(const std::string& message);
  void SentClanmessage(const std::string& clanId, const std::string& message);
  void SentPrivateMessage(const std::string& toUserId, const std::string& message);
  void ChatMessage(const std::string& message, int messageColor);

  // The catalogue pair of a join error text: (3, 2) for "#01", (3, 3) for "#02", else (0, 0).
  static FeedbackData JoinErrorPair(const std::string& error);
  // A line of the older menu chat: the sender's formatted name, ": " and the message.
  static std::string OlderChatLine(const Others& others, const std::string& senderName,
                                   const std::string& playerTag, const std::string& message,
                                   int messageColor);
  // Called by the network client when the connection is lost: a waiting join fails.
  void OnConnectionLost();
  // A room request went out on another channel (sent true) or could not go: its room answer is
  // awaited as a join's, with onFail as its failure.
  void AwaitRoom(bool sent, std::function<void(const FeedbackData&)> onFail);

  void Awake() override;
  void OnDestroy() override;

 private:
  void RegisterHandlers();
  void OnConnectedToRoom(const std::string& roomInfo);
  void OnPlayerJoinedGroup(int placarA, int placarB);
  void OnError(const std::string& error);
  void FailJoin(const FeedbackData& pair);
  bool InMenuScene() const;
  engine::Routine JoinTimeout(int join);
  // The next room is entered as a player.
  void AsPlayer();

  engine::Ref<engine::NetworkView> view_;
  bool owner_ = false;
  int join_ = 0;
  bool roomAwaited_ = false;
  enum class SpectatorJoin { None, Waiting, Abandoned } spectatorJoin_ = SpectatorJoin::None;
};
