#pragma once
// The single match's channel: made in the main menu, it survives scene loads (a second one
// destroys itself at once); `instance` is the live one. It sends the single match's calls and
// drives the match through the server's: the match card on "StartGame", the arena set-up on
// "ConfigureGame", the spawn on "DoRespaw", the ready and fight banners on "SetReady", the next
// round on "SetRound" and the result on "Winner" or "LoseGame".
//
// Every "StartGame" starts a fresh match: round one, not ready, not started. "SetReady" that
// arrives while the arena's main screen is still opening runs once, right after it opens. A
// result that arrives on the match card, before "SetReady" or during the banners ends the
// match with a message instead of a result banner, for a victory and a defeat alike. A result
// that arrives while the next round's screen opens ends the match there: that round is never
// begun and nothing more is awaited.
//
// Every step the client waits for ("ConfigureGame", "DoRespaw", its own fighter, "SetReady",
// the next "SetRound" or the result) has kStepTimeout seconds: then the match is left on the
// server and the end message (5, 3) leads back to the menu; whatever the server sends for that
// match afterwards is ignored.

#include <string>
#include <vector>

#include "data/RoomSingleUserInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class NetworkView;
}
struct FeedbackData;

enum class RoundType { Default = 0, SingleRound = 1, MultiplesRounds = 2 };
enum class Round { RoundOne = 1, RoundTwo = 2, FinalRound = 3 };

class RoomSingle : public engine::Component {
 public:
  static engine::Ref<RoomSingle> instance;
  // Longest arena chat line sent.
  static constexpr size_t kMaxChatLength = 40;
  // Seconds each step of the match waits for the server.
  static constexpr float kStepTimeout = 10;

  std::vector<RoomSingleUserInfo> userData;
  ::RoundType roundType = ::RoundType::Default;
  Round currentRound = Round::RoundOne;
  bool gameStarted = false;  // the fight of the current round has begun
  bool setReady = false;     // the ready banner of the current round has begun

  ::RoundType RoundType() const { return roundType; }
  Round CurrentRound() const { return currentRound; }
  bool GameStarted() const { return gameStarted; }
  void SetGameStarted(bool on) { gameStarted = on; }
  // MultiplesRounds when type is not 0, else SingleRound.
  void ConfigureRounds(int type);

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

  // The server's calls.
  void StartGame(const std::string& participants, int rounds, int mapId);
  void ConfigureGame(int mapId, bool directTransformation);
  void SetReady();
  void SetRound(int roundId);
  void Winner();
  void LoseGame();
  // The arena camera stops following the fighter.
  void StopCamera();

  void Awake() override;
  void OnDestroy() override;

 private:
  engine::NetworkView* View();
  void RegisterHandlers();
  void OnArenaLoaded();
  void OnReady();
  void OnSceneLoadedCall();
  // The result's steps shared by a victory and a defeat; false when the match ended without
  // its banner.
  bool EndsBeforeTheFight();
  void CloseRoundScreen();
  // The client waits for the server's next step: "step" names it in the log.
  void AwaitStep(const char* step);
  // A call of the match arrived; false when the match was given up and it is ignored.
  bool Heard(const char* call);
  engine::Routine StepTimeout(int wait, const char* step);
  int wait_ = 0;
  bool givenUp_ = false;
  bool owner_ = false;
  int sceneListener_ = 0;
};
