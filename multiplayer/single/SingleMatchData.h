#pragma once
// The texts and choices of single matches, one data asset ("Config/SingleMatch"): the menu's
// catalogue ((4, 3) waiting, (5, code) a failure, (5, 3) a match that cannot start), the
// rounds list, the round names of the match card, the password prompt and the choosers'
// titles; the arena's catalogue ((4, 1) victory, (4, 2) defeat, (4, 4) ended during the
// banners, (4, 5) after the wheel, (2, 1) the reward question), the banner pictures and the
// in-match fortune wheel's asset.

#include <memory>
#include <string>
#include <vector>

#include "data/Feedback.h"
#include "data/LanguageRecords.h"
#include "multiplayer/single/RoomSingle.h"
#include "ui/Interfaces.h"

namespace engine {
class World;
}

// The name of a round type, one text per language.
struct RoundConfig {
  ::RoundType type = ::RoundType::Default;
  std::vector<std::string> roundName;
  template <class V>
  void Fields(V& v) {
    v("type", type);
    v("roundName", roundName);
  }
};

struct RoundIcon {
  Round roundType = Round::RoundOne;
  std::string roundIcon;  // sprite path
  template <class V>
  void Fields(V& v) {
    v("roundType", roundType);
    v("roundIcon", roundIcon);
  }
};

struct SingleMatchData {
  FeedbackListObject menuFeedback;
  std::vector<int> roundList;
  std::vector<RoundConfig> roundConfig;
  std::vector<std::string> passwordTittle;
  std::vector<std::string> passwordDescription;
  int passwordMaxLetters = 16;
  TittleOptions createOptions;
  FeedbackListObject arenaFeedback;
  std::vector<RoundIcon> roundData;
  std::string fightIcon, readyIcon, winIcon, loseIcon;
  std::string wheel;  // the in-match fortune wheel's asset path
  template <class V>
  void Fields(V& v) {
    v("menuFeedback", menuFeedback);
    v("roundList", roundList);
    v("roundConfig", roundConfig);
    v("passwordTittle", passwordTittle);
    v("passwordDescription", passwordDescription);
    v("passwordMaxLetters", passwordMaxLetters);
    v("createOptions", createOptions);
    v("arenaFeedback", arenaFeedback);
    v("roundData", roundData);
    v("fightIcon", fightIcon);
    v("readyIcon", readyIcon);
    v("winIcon", winIcon);
    v("loseIcon", loseIcon);
    v("wheel", wheel);
  }
};

// The asset, or empty texts (logged) when it is missing or damaged.
std::shared_ptr<const SingleMatchData> LoadSingleMatchData(engine::World& world);
