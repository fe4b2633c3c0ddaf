/*
 * Asks the backend for a ranking and shows the reply in a fixed set of rows. CallRanking disables
 * the buttons, clears the rows and sends the request; OnResult enables the buttons again and
 * either fills the rows or leaves them blank under a message. Configure has to come before
 * CallRanking, which reads the title and id it stored.
 */
#include "social/ranking/Ranking.h"

#include "core/backend/FormRequests.h"
#include "core/backend/PHPManager.h"
#include "core/startup/StartupSupport.h"
#include "engine/core/Log.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

void RankingRow::UpdateRow(int index, const RankingUser& rankingUser) {
  // The index counts from 0 and the place shown from 1, so index 0 reads "1".
  if (indexTxt) indexTxt->SetText(std::to_string(index + 1));
  // Names and scores come from other players: shown as written, never as markup.
  if (nameTxt) nameTxt->SetText(rankingUser.userName);
  if (scoreTxt) scoreTxt->SetText(rankingUser.userScore);
}

void RankingRow::ResetRow() {
  for (auto* t : {indexTxt.Get(), nameTxt.Get(), scoreTxt.Get()})
    if (t) t->SetText("");
}

void RankingUI::EnableButtons(bool interactable) {
  for (auto& b : rankingButtons)
    if (b) b->SetInteractable(interactable);
}

void RankingUI::UpdateFeedback(const std::string& msg) {
  if (feedback) feedback->SetText(msg);
}

void RankingUI::UpdateTittle(const std::string& text) {
  if (tittle) tittle->SetText(text);
}

void RankingUI::ResetAllRows() {
  for (auto& r : row)
    if (r) r->ResetRow();
}

void RankingUI::UpdateRanking(const std::vector<RankingUser>& ranking) {
  for (size_t i = 0; i < row.size(); ++i) {
    // A missing row still uses up its position: if row[1] is not wired, the second entry is left
    // out rather than moved to the next row.
    if (!row[i]) continue;
    if (i < ranking.size())
      row[i]->UpdateRow(static_cast<int>(i), ranking[i]);
    else
      row[i]->ResetRow();
  }
}

void Ranking::Configure(const std::string& config_tittle, const std::string& config_uniqueId) {
  config = {config_tittle, config_uniqueId};
}

void Ranking::CallRanking(const std::string& rankType) {
  filter = rankType;
  if (_ui) {
    _ui->EnableButtons(false);
    _ui->UpdateFeedback("Download Ranking..");
    _ui->UpdateTittle(config.tittle);
    // Cleared before sending, so the previous ranking is not left under the new title while
    // waiting or after an error.
    _ui->ResetAllRows();
  }
  PHPManager* php = _phpManager ? _phpManager.Get() : PHPManager::Find();
  engine::Ref<Ranking> self(this);
  // Carries its own copy of the type, so the heading names the ranking that was asked for in this
  // request, even if filter has changed since.
  auto done = [self, rankType](const std::string& text) {
    if (self) self->OnResult(text, rankType);
  };
  if (!php) {
    engine::log::Error("ranking: no form sender");
    // An empty reply goes through the normal path, which shows the error and enables the buttons
    // that were disabled above.
    return done("");
  }
  formrequests::Send(*php, *this, form,
                     {{"rankType", rankType},
                      {"uniqueId", config.uniqueId},
                      {"rankType", rankType},
                      {"gameId", std::to_string(startup::GameId())}},
                     done);
}

void Ranking::OnResult(const std::string& result, const std::string& rankType) {
  if (!_ui) return;
  // Done before the outcome is looked at, so the player can try again after an error or an empty
  // ranking too.
  _ui->EnableButtons(true);
  std::vector<RankingUser> rows;
  switch (formrequests::ReadRanking(result, rows)) {
    case formrequests::RankingOutcome::Failure:
      _ui->UpdateFeedback("Error, try again!");
      return;
    case formrequests::RankingOutcome::Empty:
      _ui->UpdateFeedback("No ranking avaiable");
      return;
    case formrequests::RankingOutcome::List:
      _ui->UpdateFeedback("Ranking: " + rankType);
      _ui->UpdateRanking(rows);
      return;
  }
}
