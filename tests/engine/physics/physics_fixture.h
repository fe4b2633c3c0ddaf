/*
 * Builds game objects with one collider each in a world and turns the contact callbacks they
 * receive into strings a test can compare. Make gives its object a recorder that appends to the
 * fixture's shared list; Frame empties that list, steps the world once and returns a copy of what
 * the step added. Stepping the world directly, without Frame, leaves its events in the list until
 * the next Frame clears them.
 */
#pragma once
// Builders and a recorder shared by the physics tests.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace physics_test {

using namespace engine;

enum class Body { None, Kinematic, Dynamic };
enum class Shape { Box, Circle };

// Writes every contact callback as "<receiver>:<kind>:<other object>".
struct Recorder : Component {
  // Must be set before the first callback, since Put dereferences it unchecked; Make does so as it
  // adds the component.
  std::vector<std::string>* log = nullptr;
  void Put(const char* kind, const Collider2D& other) {
    log->push_back(gameObject()->name + ":" + kind + ":" + other.gameObject()->name);
  }
  void OnTriggerEnter2D(Collider2D& o) override { Put("enter", o); }
  void OnTriggerStay2D(Collider2D& o) override { Put("stay", o); }
  void OnTriggerExit2D(Collider2D& o) override { Put("exit", o); }
  void OnCollisionEnter2D(const Collision2D& c) override { Put("hit", *c.collider); }
  void OnCollisionExit2D(const Collision2D& c) override { Put("part", *c.collider); }
};

class PhysicsTest : public ::testing::Test {
 protected:
  static constexpr float kStep = 0.02f;  // one frame = one physics step

  GameObject* Make(const std::string& name, Vector2 at, Body body = Body::None,
                   bool trigger = false, Shape shape = Shape::Box, int layer = 0,
                   Vector2 size = {1, 1}) {
    GameObject* g = GameObject::Create(name);
    g->transform()->SetPosition(at);
    g->SetLayer(layer);
    if (body != Body::None) {
      auto* rb = g->AddComponent<Rigidbody2D>();
      rb->SetKinematic(body == Body::Kinematic);
    }
    AddShape(g, shape, trigger, size);
    g->AddComponent<Recorder>()->log = &events;
    return g;
  }
  // Adds only a collider, so calling it on an object from Make gives that object a second one,
  // whose events carry the same object name.
  static Collider2D* AddShape(GameObject* g, Shape shape, bool trigger, Vector2 size = {1, 1}) {
    Collider2D* c;
    if (shape == Shape::Box) {
      auto* box = g->AddComponent<BoxCollider2D>();
      box->SetSize(size);
      c = box;
    } else {
      auto* circle = g->AddComponent<CircleCollider2D>();
      // A circle takes its diameter from size.x and ignores size.y: the default {1, 1} gives
      // radius 0.5.
      circle->SetRadius(size.x / 2);
      c = circle;
    }
    c->SetIsTrigger(trigger);
    return c;
  }
  // One frame; returns the callbacks it raised.
  std::vector<std::string> Frame() {
    events.clear();
    world.Step(kStep);
    return events;
  }
  Physics2D& physics() { return world.Service<Physics2D>(); }

  std::vector<std::string> events;  // outlives the world, whose teardown raises exits
  World world;
};

using Events = std::vector<std::string>;

}  // namespace physics_test
