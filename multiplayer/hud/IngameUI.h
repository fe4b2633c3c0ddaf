#pragma once
// The special-attack buttons of the in-match interface, in order (id n is entry n - 1). An
// enabled button shows the arena's button transparency (`RoomConfiguration`, else
// `buttonAlpha`), a disabled one that value minus 0.2; the image keeps its own colour.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
}

class IngameUI : public engine::Component {
 public:
  std::vector<engine::Ref<engine::Button>> specialButton;
  float buttonAlpha = 0.8f;

  void OnUseSkill();
  void OnFinishSkill();
  void OnSkill(int id);
  void OnSkillFinish(int id);

 private:
  void SetButton(engine::Button* button, bool on);
  float Alpha() const;
};
