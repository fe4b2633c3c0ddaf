#pragma once
// The mission board's editor data as an asset ("Config/MissionBoard"): the category dialog's
// title and categories (ids "0" to "3"), the message catalogues of the board and of the store's
// mission page, and the defeat and reward labels of the pages' lines.
#include <string>
#include <vector>

#include "data/Feedback.h"
#include "data/LanguageRecords.h"
#include "social/missions/MissionUI.h"
#include "ui/Interfaces.h"

struct MissionBoardData {
  struct Category {
    std::string id;
    LanguageOptions tittle;
    LanguageOptions description;
    std::string icon;  // resource path of the sprite
    template <class V>
    void Fields(V& v) {
      v("id", id);
      v("tittle", tittle);
      v("description", description);
      v("icon", icon);
    }
  };
  TittleOptions options;
  std::vector<Category> categories;
  FeedbackListObject feedbackObject;
  // The store's mission page: (1, 1) no missions for the character, (1, 2) locked or below
  // the step's form level.
  FeedbackListObject storeFeedbackObject;
  std::vector<QRT::MissionTranslate> missionDefeatTranslate;
  std::vector<QRT::MissionRewardTranslate> missionRewardTranslate;
  template <class V>
  void Fields(V& v) {
    v("options", options);
    v("categories", categories);
    v("feedbackObject", feedbackObject);
    v("storeFeedbackObject", storeFeedbackObject);
    v("missionDefeatTranslate", missionDefeatTranslate);
    v("missionRewardTranslate", missionRewardTranslate);
  }
};
