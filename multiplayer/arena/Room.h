#pragma once
// The open room's match channel in the arena: it reports the own fighter's death with the
// killer's id, asks for a new spawn, and turns the server's broadcasts into kill-feed lines,
// team points, the spectator count, the respawn dialog and the beast-form room events.
// `instance` is the channel of the loaded arena.
//
// Names, tags and messages from the server go into the feed through the one name formatter
// (which escapes them); a message text is escaped where the line is built.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class NetworkView;
}
struct Others;

class Room : public engine::Component {
 public:
  static engine::Ref<Room> instance;
  // Longest arena chat line sent.
  static constexpr size_t kMaxChatLength = 40;

  // Rich-text colours of the pickup lines.
  std::string yellowHex = "#FFD11B";
  std::string purpleHex = "#B05CFF";

  // Sends "RespawPlayer" with the selection, the upgrade levels, the colour id, the ranking
  // (0) and the equipment of the current character.
  void Respaw();
  // Sends "Death" with the killer's network player id.
  void Death(int killerID);
  // Sends "UpdateChat" when the message has at most 40 characters.
  void ChatMessage(const std::string& message);
  // The feed line of a pickup that appeared.
  void UpdateLogGadgetSpawned();

  // The server's calls.
  void UpdateSpectator(int count);
  void GorvathEventOn();
  void GorvathEventOff();
  void UpdateLog(const std::string& senderName, const std::string& senderTag,
                 const std::string& message, int messageColor);
  void SetRespawEnabled();
  void UpdateLogSelf(const std::string& playerName, const std::string& playerTag, int playerColor);
  void UpdateLogPVP(const std::string& killerName, const std::string& killerTag, int killerID,
                    int killerColor, const std::string& playerName, const std::string& playerTag,
                    int playerColor, const std::string& team);
  void UpdateLogGadget(const std::string& playerName, const std::string& playerTag,
                       int playerColor);

  // The feed lines, as they are written.
  static std::string PvpLine(const Others& others, const std::string& killerName,
                             const std::string& killerTag, int killerColor,
                             const std::string& playerName, const std::string& playerTag,
                             int playerColor);
  static std::string SelfLine(const Others& others, const std::string& playerName,
                              const std::string& playerTag, int playerColor);

  void Awake() override;
  void OnDestroy() override;

 private:
  engine::NetworkView* View();
  void RegisterHandlers();
  void Feed(const std::string& line);
  // The beast-form events apply to a player who owns the beast form, has a fighter and is
  // not in a finished moon event.
  bool BeastEventApplies() const;
};
