#pragma once
// The fighter kit's assist summon: a helper figure placed beside a fighter for the time of its
// special, then removed. No button, key or other part calls it yet: the assist button's
// handler does nothing and the assist's own action is empty.

#include <string>

#include "data/Abilities.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

inline constexpr const char* kAssistentTemplate = "Fighter/Assistent";

// An assist as data: its id, its animation controller and its special.
struct AssistentProperty {
  int id = 0;
  std::string anim;  // animation controller path
  EspecialPlayerConfig specialConfig;
  int Id() const { return id; }
  const std::string& Animation() const { return anim; }
  const EspecialPlayerConfig& Special() const { return specialConfig; }
  template <class V>
  void Fields(V& v) {
    v("id", id);
    v("anim", anim);
    v("specialConfig", specialConfig);
  }
};

class AssistentObject : public engine::Component {
 public:
  engine::Ref<engine::Animator> animator;
  void ConfigureAnimation(const std::string& controller);
};

class AssistentManager : public engine::Component {
 public:
  // The template of the assist figure.
  std::string assistentObject = kAssistentTemplate;
  engine::Ref<engine::GameObject> currentAssistent;

  // Places a copy at (x + especialPos.x × direction, this object's y + especialPos.y) and
  // removes it after 0.15 s, the special's time and 0.15 s more.
  void CallForAssistent(engine::Vector2 atPosition, float direction,
                        const AssistentProperty& property);
  void ExecuteAssistent() {}
  void FinishAssistent();

 private:
  static engine::Routine AssistentTime(engine::Ref<AssistentManager> self, float seconds);
};

class AssistentInput : public engine::Component {
 public:
  void CallAssistent() {}
};
