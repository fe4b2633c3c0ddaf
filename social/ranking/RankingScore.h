#pragma once
// The match score of the arena: each enemy defeated adds scoreFactor; leaving through the
// pause screen posts it (score above 1, signed-in player only) through the sender on the
// locator, so the post completes after the arena scene is gone and is not stopped with the
// arena's routines. The reply is ignored.

#include <string>

#include "core/backend/PHPForms.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class StaticPHP;

class RankingScore : public engine::Component {
 public:
  engine::Ref<StaticPHP> _php;
  int score = 0;
  int scoreFactor = 1;
  PHPForm form{"forms/setScore", {{"score", ""}, {"userId", ""}, {"uniqueId", ""}, {"gameId", ""}}};
  // The unique id of the character played in the arena (set by the arena).
  std::string currentCharacter;

  void IncreaseScore();
  // Posts the score; false when nothing was sent.
  bool SetScore();
};
