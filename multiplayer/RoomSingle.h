#pragma once
// The single match's channel: made in the main menu, it survives scene loads (a second one
// destroys itself at once); `instance` is the live one. It sends the single match's calls and
// reads the server's, keeping the participants and the round type; the match screens that
// follow those calls come with the single-match flow.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class NetworkView;
}

// One participant of a single match.
struct RoomSingleUserInfo {
  std::string userName;
  std::string characterId;  // the character code
  template <class V>
  void Fields(V& v) {
    v("userName", userName);
    v("characterId", characterId);
  }
};

enum class RoundType { Single = 0, Multiple = 1 };

class RoomSingle : public engine::Component {
 public:
  static engine::Ref<RoomSingle> instance;
  // Longest arena chat line sent.
  static constexpr size_t kMaxChatLength = 40;

  std::vector<RoomSingleUserInfo> users;
  RoundType roundType = RoundType::Single;
  int roundId = 0;

  // Sends "ReadyForGame": the arena has loaded and its main screen is open.
  void OnLoadScene();
  // Sends "RespawPlayer" with the selection, the upgrade levels, the colour id and 0.
  void Respaw();
  // Sends "PlayerSpawned": the own fighter has been set up.
  void OnPlayerRespaw();
  // Sends "Defeated": the own fighter died.
  void OnDefeated();
  // Sends "UpdateChat" when the message has at most 40 characters.
  void ChatMessage(const std::string& message);

  // The server's "StartGame": participants (a JSON list), rounds (0: one round), map.
  void StartGame(const std::string& participants, int rounds, int mapId);

  void Awake() override;
  void OnDestroy() override;

 private:
  engine::NetworkView* View();
  void RegisterHandlers();
  bool owner_ = false;
};
