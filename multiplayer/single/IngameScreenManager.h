#pragma once
// The single match's banner screen in the arena: screen 0 shows the ready or round banner,
// then the fight banner, each with its announcer phrase and for its delay, and at the end the
// victory or the defeat banner. After a victory screen 1 (the reward screen with the fortune
// wheel) opens; after a defeat the end-of-match message does.
//
// The banners' routines are match routines: leaving the match stops them. A match the server
// ended while they ran ("cantStartMatch") ends with its message instead of a fight.

#include <vector>

#include "data/Feedback.h"
#include "engine/core/Object.h"
#include "multiplayer/single/RoomSingle.h"
#include "ui/Interfaces.h"
#include "ui/MenuAnimation.h"

namespace engine {
class Image;
}
class MessageIngameManager;
class FortuneWheelIngameManager;

struct RoundData {
  Round roundType = Round::RoundOne;
  SpritePtr roundIcon;
};

class IngameScreenManager : public MenuCharacterUpgrade {
 public:
  static constexpr const char* kRewardDelay = "RewardDelay";
  static constexpr const char* kFinishDelay = "FinishDelay";
  // Announcer phrases of the sound service.
  enum Phrase { kReady = 0, kFight = 1, kFirstRound = 2, kSecondRound = 3, kFinalRound = 6 };
  static constexpr int kWinPhrase = 7, kLosePhrase = 8;

  engine::Ref<engine::Image> roundImage;
  std::vector<RoundData> roundData;
  SpritePtr fightIcon, readyIcon, winIcon, loseIcon;
  engine::Ref<MessageIngameManager> _messageIngameManager;
  engine::Ref<FortuneWheelIngameManager> _fortuneWheel;
  float readyMessageDelay = 1;
  float fightDelay = 1;
  engine::Ref<engine::GameObject> mainScreen;

  void ReadyMessage(::RoundType roundType, Round currentRound);
  void FightMessage();
  void SetFinishMessage(bool win, const FeedbackData& data);
  // Closes the shown screen, then runs onClose.
  void Close(Action onClose);
  // The first entry of that round, or an empty one.
  RoundData GetData(Round round) const;
  // Whether screen `index` is the one shown.
  bool IsShowing(int index);

 private:
  void SetPicture(const SpritePtr& icon);
  void StartFight();
  void PlayPhrase(int phrase);
  void ShowMessage(const FeedbackData& data);
  engine::Routine ReadyDelay();
  engine::Routine FightDelay();
  engine::Routine RewardDelay();
  engine::Routine FinishDelay(FeedbackData data);
};
