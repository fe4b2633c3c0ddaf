// One physics step of an arena: 16 fighters (a dynamic body with a solid box and two trigger
// boxes on child objects) walking on the ground, and 400 flying circle triggers on kinematic
// bodies, half of them one player's (whose shots pass each other). Measured through the physics
// layer, and on a bare Box2D world with the same bodies, fixtures, motions and overlap tests:
// Box2D never pairs two kinematic or static bodies, so the bare world asks its own tree for
// what meets each shot, as the layer's trigger pass does. The difference is the layer's own
// cost (transform sync, the trigger pass's bookkeeping, the layer matrix and the callbacks).
// The plain Box2D step of the same world, without the overlap tests, stands beside both.

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <random>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

using namespace engine;

namespace {

constexpr int kFighters = 16;
constexpr int kShots = 400;
constexpr float kStep = 0.02f;
constexpr int kTurnEvery = 100;  // steps between turns, so everything stays in the arena

struct Shot {
  b2Vec2 position, velocity;
};

std::vector<Shot> Shots() {
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> x(-30, 30), y(0.5f, 20), v(-4, 4);
  std::vector<Shot> shots(kShots);
  for (auto& s : shots) s = {{x(rng), y(rng)}, {v(rng), v(rng)}};
  return shots;
}

float FighterX(int i) {
  return -24 + 3.f * i;
}

struct Counter : Component {
  int contacts = 0;
  void OnTriggerEnter2D(Collider2D&) override { ++contacts; }
  void OnTriggerStay2D(Collider2D&) override { ++contacts; }
};

void BM_LayerStep(benchmark::State& state) {
  World world;
  Physics2D& physics = world.Service<Physics2D>();
  physics.SetLayerCollision(24, 24, false);  // one player's shots pass each other
  GameObject* ground = GameObject::Create("Ground");
  ground->transform()->SetPosition({0, -0.5f});
  ground->AddComponent<BoxCollider2D>()->SetSize({80, 1});
  std::vector<Rigidbody2D*> fighters, shots;
  for (int i = 0; i < kFighters; ++i) {
    GameObject* f = GameObject::Create("Fighter");
    f->SetLayer(i % 2 ? 12 : 13);
    f->transform()->SetPosition({FighterX(i), 1});
    auto* rb = f->AddComponent<Rigidbody2D>();
    rb->SetFreezeRotation(true);
    f->AddComponent<BoxCollider2D>()->SetSize({0.8f, 2});
    f->AddComponent<Counter>();
    for (float side : {0.f, 0.8f}) {
      GameObject* t = GameObject::Create("Trigger", f->transform());
      t->SetLayer(f->layer());
      t->transform()->SetLocalPosition({side, 0});
      auto* box = t->AddComponent<BoxCollider2D>();
      box->SetSize({0.9f, 2.1f});
      box->SetIsTrigger(true);
    }
    fighters.push_back(rb);
  }
  for (const Shot& s : Shots()) {
    GameObject* g = GameObject::Create("Shot");
    g->SetLayer(shots.size() % 2 ? 24 : 25);
    g->transform()->SetPosition({s.position.x, s.position.y});
    auto* rb = g->AddComponent<Rigidbody2D>();
    rb->SetKinematic(true);
    rb->SetVelocity({s.velocity.x, s.velocity.y});
    auto* circle = g->AddComponent<CircleCollider2D>();
    circle->SetRadius(0.25f);
    circle->SetIsTrigger(true);
    shots.push_back(rb);
  }
  int steps = 0;
  float walk = 2;
  for (auto _ : state) {
    if (++steps % kTurnEvery == 0) {
      walk = -walk;
      for (Rigidbody2D* s : shots) s->SetVelocity(-s->velocity());
    }
    for (Rigidbody2D* f : fighters) f->SetVelocity({walk, f->velocity().y});
    physics.Step(kStep);
  }
  state.counters["contacts/step"] =
      benchmark::Counter(double(world.FindObjectOfType<Counter>()->contacts) / steps);
}
BENCHMARK(BM_LayerStep)->Unit(benchmark::kMicrosecond);

// What a shot's bounds meet in the bare world's tree that Box2D itself would not test: other
// shots (but not two of one player's) and the ground. Shots carry their index + 1.
struct ShotOverlaps final : b2QueryCallback {
  static constexpr uintptr_t kGround = ~uintptr_t(0);
  static int Layer(uintptr_t index) { return index % 2 ? 24 : 25; }
  b2Fixture* self = nullptr;
  uintptr_t index = 0;
  int found = 0;
  bool ReportFixture(b2Fixture* other) override {
    const uintptr_t o = other->GetUserData().pointer;
    if (o == 0 || other == self) return true;  // fighters meet shots through Box2D's contacts
    if (o != kGround && (o <= index || (Layer(o - 1) == 24 && Layer(index - 1) == 24))) return true;
    found += b2TestOverlap(self->GetShape(), 0, other->GetShape(), 0,
                           self->GetBody()->GetTransform(), other->GetBody()->GetTransform());
    return true;
  }
};

// The bare world stepped, and with withOverlaps the overlap tests of every shot as well.
void BareBox2D(benchmark::State& state, bool withOverlaps) {
  b2World world(b2Vec2(0, -9.81f));
  b2BodyDef groundDef;
  groundDef.position.Set(0, -0.5f);
  b2Body* ground = world.CreateBody(&groundDef);
  b2PolygonShape groundBox;
  groundBox.SetAsBox(40, 0.5f);
  b2FixtureDef groundFixture;
  groundFixture.shape = &groundBox;
  groundFixture.userData.pointer = ShotOverlaps::kGround;
  ground->CreateFixture(&groundFixture);
  std::vector<b2Body*> fighters, shots;
  for (int i = 0; i < kFighters; ++i) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position.Set(FighterX(i), 1);
    def.fixedRotation = true;
    b2Body* f = world.CreateBody(&def);
    b2PolygonShape box;
    box.SetAsBox(0.4f, 1);
    f->CreateFixture(&box, 1);
    for (float side : {0.f, 0.8f}) {
      b2PolygonShape trigger;
      trigger.SetAsBox(0.45f, 1.05f, b2Vec2(side, 0), 0);
      b2FixtureDef fd;
      fd.shape = &trigger;
      fd.isSensor = true;
      f->CreateFixture(&fd);
    }
    fighters.push_back(f);
  }
  for (const Shot& s : Shots()) {
    b2BodyDef def;
    def.type = b2_kinematicBody;
    def.position = s.position;
    def.linearVelocity = s.velocity;
    b2Body* b = world.CreateBody(&def);
    b2CircleShape circle;
    circle.m_radius = 0.25f;
    b2FixtureDef fd;
    fd.shape = &circle;
    fd.isSensor = true;
    fd.userData.pointer = shots.size() + 1;
    b->CreateFixture(&fd);
    shots.push_back(b);
  }
  int steps = 0, overlaps = 0;
  float walk = 2;
  for (auto _ : state) {
    if (++steps % kTurnEvery == 0) {
      walk = -walk;
      for (b2Body* s : shots) s->SetLinearVelocity(-s->GetLinearVelocity());
    }
    for (b2Body* f : fighters) f->SetLinearVelocity(b2Vec2(walk, f->GetLinearVelocity().y));
    world.Step(kStep, 8, 3);
    if (!withOverlaps) continue;
    for (b2Body* b : shots) {
      ShotOverlaps query;
      query.self = b->GetFixtureList();
      query.index = query.self->GetUserData().pointer;
      world.QueryAABB(&query, query.self->GetAABB(0));
      overlaps += query.found;
    }
  }
  if (withOverlaps)
    state.counters["shot overlaps/step"] = benchmark::Counter(double(overlaps) / steps);
}

void BM_BareBox2DStep(benchmark::State& state) {
  BareBox2D(state, true);
}
BENCHMARK(BM_BareBox2DStep)->Unit(benchmark::kMicrosecond);

void BM_PlainBox2DStep(benchmark::State& state) {
  BareBox2D(state, false);
}
BENCHMARK(BM_PlainBox2DStep)->Unit(benchmark::kMicrosecond);

// Colliders come and go in numbers (the pools of shots and specials): adding n and stepping
// once, switching n off and stepping once, and, with n alive, one going and one coming back,
// which should cost the same whatever n is. Shots stand in a grid, each touching a neighbour.
GameObject* GridShot(int i) {
  GameObject* g = GameObject::Create("Shot");
  g->SetLayer(24);
  g->transform()->SetPosition({0.45f * float(i % 160), 0.9f * float(i / 160)});
  g->AddComponent<Rigidbody2D>()->SetKinematic(true);
  auto* circle = g->AddComponent<CircleCollider2D>();
  circle->SetRadius(0.25f);
  circle->SetIsTrigger(true);
  return g;
}

// Times work(n shots already there, their physics) on a fresh world each iteration; the world's
// making and unmaking are not timed.
template <class F>
void OnFreshWorlds(benchmark::State& state, int alreadyThere, F&& work) {
  const int n = int(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto world = std::make_unique<World>();
    Physics2D& physics = world->Service<Physics2D>();
    std::vector<GameObject*> shots;
    for (int i = 0; i < alreadyThere; ++i) shots.push_back(GridShot(i));
    physics.Step(kStep);
    state.ResumeTiming();
    work(shots, physics);
    state.PauseTiming();
    world.reset();
    state.ResumeTiming();
  }
  state.counters["per collider"] = benchmark::Counter(
      double(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_AddColliders(benchmark::State& state) {
  const int n = int(state.range(0));
  OnFreshWorlds(state, 0, [n](std::vector<GameObject*>&, Physics2D& physics) {
    for (int i = 0; i < n; ++i) GridShot(i);
    physics.Step(kStep);
  });
}
BENCHMARK(BM_AddColliders)->Arg(6400)->Arg(25600)->Unit(benchmark::kMillisecond);

void BM_RemoveColliders(benchmark::State& state) {
  OnFreshWorlds(state, int(state.range(0)),
                [](std::vector<GameObject*>& shots, Physics2D& physics) {
                  for (GameObject* g : shots) g->SetActive(false);
                  physics.Step(kStep);
                });
}
BENCHMARK(BM_RemoveColliders)->Arg(6400)->Arg(25600)->Unit(benchmark::kMillisecond);

void BM_ColliderChurn(benchmark::State& state) {
  const int n = int(state.range(0));
  World world;
  std::vector<GameObject*> shots;
  for (int i = 0; i < n; ++i) shots.push_back(GridShot(i));
  world.Service<Physics2D>().Step(kStep);
  std::mt19937 rng(7);
  int churned = 0;
  for (auto _ : state) {
    GameObject* g = shots[rng() % shots.size()];
    g->SetActive(false);
    g->SetActive(true);
    if (++churned % 64 == 0) {  // a frame's worth between steps, as in play
      state.PauseTiming();
      world.Service<Physics2D>().Step(kStep);
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_ColliderChurn)->Arg(6400)->Arg(25600);

}  // namespace

BENCHMARK_MAIN();
