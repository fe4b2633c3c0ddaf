#pragma once
// The server ranking screen's content: asks the form backend for a ranking type of the
// configured character ("global" for all) and shows the rows in the order of the reply. Every
// ranking button stays disabled from the request until its reply; a reply that is empty (no
// answer, or the time limit) or cannot be read says "Error, try again!".

#include <string>
#include <vector>

#include "core/backend/PHPForms.h"
#include "core/backend/PHPRecords.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class PHPManager;

struct RankConfig {
  std::string tittle;
  std::string uniqueId;  // "global" or a character's unique id
};

class RankingRow : public engine::Component {
 public:
  engine::Ref<engine::Text> indexTxt, nameTxt, scoreTxt;
  void UpdateRow(int index, const RankingUser& rankingUser);
  void ResetRow();
};

class RankingUI : public engine::Component {
 public:
  engine::Ref<engine::Text> feedback;
  engine::Ref<engine::Text> tittle;
  std::vector<engine::Ref<engine::Button>> rankingButtons;
  std::vector<engine::Ref<RankingRow>> row;

  void EnableButtons(bool interactable);
  void UpdateFeedback(const std::string& msg);
  void UpdateTittle(const std::string& text);
  void ResetAllRows();
  // Row i shows entry i; rows past the list are cleared, entries past the rows left out.
  void UpdateRanking(const std::vector<RankingUser>& ranking);
};

class Ranking : public engine::Component {
 public:
  engine::Ref<RankingUI> _ui;
  engine::Ref<PHPManager> _phpManager;
  PHPForm form{"forms/ranking", {{"rankType", ""}, {"uniqueId", ""}, {"gameId", ""}}};
  RankConfig config;
  std::string filter;

  void Configure(const std::string& config_tittle, const std::string& config_uniqueId);
  void CallRanking(const std::string& rankType);
  void OnResult(const std::string& result, const std::string& rankType);
};
