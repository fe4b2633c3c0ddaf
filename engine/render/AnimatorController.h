#pragma once
// Sprite-swap animation assets: clips (frame lists with times, one track per child-renderer
// path) and controllers (states playing clips, transitions on triggers, on int parameters and
// at an exit time).
//
// A controller loads by resource path from JSON (<assets>/<path>.json):
//   {
//     "defaultState": "Idle",
//     "parameters": [{"name": "id", "type": "Int", "value": 0}],
//     "states": [{"name": "Idle", "clip": "Idle"}, {"name": "Run", "clip": "Run"}],
//     "clips": [{"name": "Idle", "loop": true, "frameRate": 12,
//                "tracks": [{"path": "Hair", "frames": [
//                   {"time": 0, "sprite": "Character/Hero/[Pose]", "index": 0},
//                   {"time": 0.083, "sprite": "Character/Hero/[Pose]", "index": 1}]}]}],
//     "transitions": [
//       {"from": "Any", "to": "Run", "trigger": "R"},
//       {"from": "Run", "to": "Idle", "exitTime": 1},
//       {"from": "Any", "to": "Level2", "conditions": [
//          {"parameter": "id", "mode": "Equals", "value": 2}], "canTransitionToSelf": false}]
//   }
// A track's path names a descendant of the animator's object ("Body/Hair"); "" is the object
// itself. A frame with an empty "sprite" clears the renderer's sprite. A clip lasts "length"
// seconds when given, else until one frame (1 / frameRate) after its last frame.
// An override has "controller" (the base's resource path) and "clips": the base's state
// machine with the clips of the same names replaced.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Sprite.h"

namespace engine {

class Resources;

struct AnimationClip {
  struct Frame {
    float time = 0;
    std::shared_ptr<Sprite> sprite;  // null clears the sprite
  };
  struct Track {
    std::string path;
    std::vector<Frame> frames;  // by time
  };
  std::string name;
  bool loop = false;
  float length = 0;
  std::vector<Track> tracks;
};

class AnimatorController {
 public:
  enum class Mode { Equals, NotEqual, Greater, Less };
  struct Condition {
    std::string parameter;
    Mode mode = Mode::Equals;
    int value = 0;
  };
  struct Transition {
    int from = -1;  // -1: from any state
    int to = 0;
    std::string trigger;  // empty: no trigger needed
    std::vector<Condition> conditions;
    float exitTime = -1;  // normalized time the state must reach; < 0: none
    bool canTransitionToSelf = true;
  };
  struct State {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;  // may be null: nothing is sampled
  };

  const std::string& name() const { return name_; }
  const std::vector<State>& states() const { return states_; }
  const std::vector<Transition>& transitions() const { return transitions_; }
  int defaultState() const { return defaultState_; }
  const std::map<std::string, int, std::less<>>& intDefaults() const { return intDefaults_; }
  int FindState(std::string_view name) const;

  // Reads a controller or an override from JSON text; null with error set when it cannot be
  // used. Sprites and base controllers load through resources.
  static std::shared_ptr<AnimatorController> FromJson(std::string_view text, Resources& resources,
                                                      std::string name, std::string* error);
  // The base's state machine with the clips of the same names replaced.
  static std::shared_ptr<AnimatorController> Override(
      const AnimatorController& base,
      const std::vector<std::shared_ptr<const AnimationClip>>& clips, std::string name);

 private:
  std::string name_;
  std::vector<State> states_;
  std::vector<Transition> transitions_;
  int defaultState_ = 0;
  std::map<std::string, int, std::less<>> intDefaults_;
};

// Registers the AnimatorController loader with resources.
void RegisterAnimationLoaders(Resources& resources);

}  // namespace engine
