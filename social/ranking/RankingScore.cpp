/*
 * Adds up a match score and posts it with the user's id, the played character and the game id.
 */
#include "social/ranking/RankingScore.h"

#include "core/StaticComponents.h"
#include "core/backend/FormRequests.h"
#include "core/startup/StartupSupport.h"
#include "economy/money/Amounts.h"
#include "engine/core/Log.h"

void RankingScore::IncreaseScore() {
  score = AddAmounts(score, scoreFactor);
}

bool RankingScore::SetScore() {
  // The sender set on this component wins; the locator's is used only when that one is null.
  StaticPHP* sender = _php.Get();
  if (!sender)
    if (StaticComponents* locator = StaticComponents::instance.Get())
      sender = locator->staticPhp.Get();
  SocialManager* social = startup::Social();
  if (!sender || !social) {
    engine::log::Error("ranking: no sender or identity for the match score");
    return false;
  }
  // Without a signed-in user nothing is sent, and no error is logged.
  if (!social->isAutenthicate()) return false;
  return formrequests::SendScore(*sender, form, score, social->userId, currentCharacter,
                                 startup::GameId());
}
