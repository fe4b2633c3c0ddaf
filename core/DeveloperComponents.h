#pragma once
// Developer aids. Their keys do nothing unless the developer setting is on: the environment
// variable GAME_DEVELOPER_KEYS=1 at start, or `enabled` set by a test. A player build never
// places them in its scenes.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "engine/render/Animator.h"

class DeveloperSettings : public engine::WorldService {
 public:
  explicit DeveloperSettings(engine::World& world);
  bool enabled = false;
  static bool On(engine::World& world) { return world.Service<DeveloperSettings>().enabled; }
};

class Effector : public engine::Component {};
class ExtendsColor : public engine::Component {};
class AvoidPatcher : public engine::Component {};
class ReferencedFrom : public engine::Component {};
class Classes {};

class Debugger : public engine::Component {
 public:
  int value = 0;
  void Increment() { ++value; }
};

class Ignore : public engine::Component {
 public:
  void XXX();
};

// With the developer setting on: the N key, on release, releases unreferenced resources; the
// M key gives every listed animator the controller "teste " and a random number from 0 to 8.
class ResoucesXD : public engine::Component {
 public:
  std::vector<engine::Ref<engine::Animator>> animator;
  void Update() override;
};
