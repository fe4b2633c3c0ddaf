#pragma once
// The settings window a single match's creation and search share, on the shared options
// dialog: a "Rounds" row stepping through the rounds list (wrapping) and a "Direct" toggle.
// The rows are built only when the dialog holds another owner's rows; otherwise the earlier
// rows and values stay. Both rows start from the screen's own values.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "ui/Interfaces.h"

class MultipleSelectionManager;
class SelectValue;

class SingleMatchSettings : public engine::Component {
 public:
  bool directTransformation = false;
  std::vector<int> roundList;
  int roundIndex = 0;
  engine::Ref<SelectValue> roundValueComponent;

  // The arrows of the "Rounds" row.
  void ChangeRound(bool right);
  // The shown entry of the rounds list; "1" for an empty list.
  std::string RoundText() const;

 protected:
  void OpenSettings(MultipleSelectionManager& form, int ownerCode, const std::string& title,
                    Action back, Action confirm);
};
