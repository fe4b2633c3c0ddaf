#pragma once
// One line of objective text on the in-match screen.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}

class ObjectiveUI : public engine::Component {
 public:
  engine::Ref<engine::Text> objectiveTxt;

  void UpdateObjective(const std::string& text);
  void ClearObjective() { UpdateObjective(""); }
};
