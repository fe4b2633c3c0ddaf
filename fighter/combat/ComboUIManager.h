#pragma once
// The arena's combo text: the hits of a running chain ("<size=20>3</size> <i>hits!</i>"),
// "Break" and "Recoil". Every text restarts the clear-out: `cooldown` seconds after the last
// text the count is 0 and the text empty, so the count runs on across combos as long as
// texts follow each other within that time.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class Text;
}

class ComboUIManager : public engine::Component {
 public:
  engine::Ref<engine::Text> text;
  float cooldown = 1.5f;
  int count = 0;
  engine::RoutineHandle handle;

  void OnCombo();
  void OnBreak() { SetMessage("Break"); }
  // "Recoil" and a camera shake.
  void OnRecoil();
  void SetMessage(const std::string& message);
  const std::string& Message() const { return message_; }

 private:
  static engine::Routine ClearOut(engine::Ref<ComboUIManager> self);
  std::string message_;
};
