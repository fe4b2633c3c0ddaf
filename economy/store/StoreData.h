#pragma once
// The character store's editor data ("Config/CharacterStore"): its message catalogue (id 1
// code 1 is the level message), the upgrade button's two captions, and the information
// panel's items and titles (the item with id "1" shows the shown form's description).

#include <string>
#include <vector>

#include "data/Feedback.h"
#include "data/LanguageRecords.h"
#include "ui/Interfaces.h"
#include "ui/SelectionMenu.h"

struct StoreInformationItem {
  std::string id;
  std::string icon;  // sprite path
  LanguageOptions tittle;
  LanguageOptions description;
  template <class V>
  void Fields(V& v) {
    v("id", id);
    v("icon", icon);
    v("tittle", tittle);
    v("description", description);
  }
};

struct StoreData {
  FeedbackListObject feedbackObject;
  std::vector<std::string> textUpgrade;  // 0: upgrade, 1: cancel the level offer
  std::vector<StoreInformationItem> information;
  TittleOptions informationOptions;

  // The information items as the selection screen shows them.
  std::vector<SelectionObject> InformationObjects() const;

  template <class V>
  void Fields(V& v) {
    v("feedbackObject", feedbackObject);
    v("textUpgrade", textUpgrade);
    v("information", information);
    v("informationOptions", informationOptions);
  }
};
