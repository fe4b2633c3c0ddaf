#pragma once
// The rows of the attribute upgrade screen, in the order they are drawn.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class UpgradeAttributeButton;

class UpgradeAttributeButtonManager : public engine::Component {
 public:
  std::vector<engine::Ref<UpgradeAttributeButton>> upgradeAttributeButtonList;
  const std::vector<engine::Ref<UpgradeAttributeButton>>& GetAttributeButtonList() const {
    return upgradeAttributeButtonList;
  }
};
