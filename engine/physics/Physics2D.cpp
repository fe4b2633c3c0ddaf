#include "engine/physics/Physics2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {
namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// Rays longer than this have their hit measured again over a short segment.
constexpr float kRefineLength = 16;
// Rays longer than this are first clipped to the bounds of all colliders.
constexpr float kLongRay = 1000;

// The rotation about z of a transform's rotation, in radians.
float AngleOf(const Quaternion& q) {
  if (q.x == 0 && q.y == 0 && q.z == 0 && q.w == 1) return 0;  // most objects are not rotated
  return std::atan2(2 * (q.x * q.y + q.w * q.z), 1 - 2 * (q.y * q.y + q.z * q.z));
}

Quaternion FromAngle(float radians) {
  return {0, 0, std::sin(radians / 2), std::cos(radians / 2)};
}

bool Finite(Vector2 v) {
  return std::isfinite(v.x) && std::isfinite(v.y);
}

// Bitwise equality: a value compares equal to itself even when it is not a number.
template <class T>
bool Same(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// A place for Box2D from a transform; a non-finite one is logged and left out.
bool FinitePlace(const Transform* t, Vector3 p, float angle) {
  if (std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(angle)) return true;
  log::Warning(log::Cat("physics: '", t->gameObject()->name,
                        "' has a non-finite position or rotation; its body keeps its place"));
  return false;
}

bool ValidLayer(int layer) {
  return layer >= 0 && layer < kLayerCount;
}

Collider2D* ColliderOf(b2Fixture* f) {
  return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
}

// The Rigidbody2D of a body, or null for the static body of a collider without one.
Rigidbody2D* BodyOf(b2Body* b) {
  return reinterpret_cast<Rigidbody2D*>(b->GetUserData().pointer);
}

// Whether two placed shapes overlap, touching included. Two circles (the shots of the pools,
// most of the pairs tested) are compared by their centres' distance; the rest go through
// Box2D's general test, which counts shapes closer than ten float epsilons as touching.
bool Overlap(const b2Shape* a, const b2Transform& xa, const b2Shape* b, const b2Transform& xb) {
  if (a->GetType() == b2Shape::e_circle && b->GetType() == b2Shape::e_circle) {
    const auto* ca = static_cast<const b2CircleShape*>(a);
    const auto* cb = static_cast<const b2CircleShape*>(b);
    const float gap =
        b2Distance(b2Mul(xa, ca->m_p), b2Mul(xb, cb->m_p)) - (ca->m_radius + cb->m_radius);
    return gap < 10 * std::numeric_limits<float>::epsilon();
  }
  return b2TestOverlap(a, 0, b, 0, xa, xb);
}

}  // namespace

struct Physics2D::Impl final : b2ContactFilter, b2ContactListener {
  enum class Kind { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter, CollisionExit };
  // Events are delivered in the call that queued them, while the world holds the memory of
  // what callbacks destroy, so plain pointers stay valid until they are delivered.
  struct Event {
    Kind kind;
    Collider2D* a;
    Collider2D* b;
    Rigidbody2D* bodyA;  // the bodies the colliders were on when it happened
    Rigidbody2D* bodyB;
    Vector2 point, normal, relativeVelocity;  // collisions: normal from a to b, vb - va
  };
  // Two overlapping colliders, a trigger among them; ids ordered a < b.
  struct Pair {
    int64_t a, b;
    Collider2D* ca;
    Collider2D* cb;
    bool alive = true;  // false once one of them left before the next pass
    bool operator<(const Pair& o) const { return a != o.a ? a < o.a : b < o.b; }
  };

  b2World world{b2Vec2(0, -9.81f)};
  uint32_t matrix[kLayerCount];
  std::vector<Rigidbody2D*> bodies;
  std::vector<Collider2D*> colliders;
  std::vector<Collider2D*> parked;
  std::vector<Pair> pairs, nextPairs;
  uint64_t passes = 0;  // trigger passes so far: a collider's pairsAt_ counts from the last
  // A registered collider's bounds for the trigger pass: slot 0 along the sweep axis.
  struct Span {
    Collider2D* c;
    float lo[2], hi[2];
    b2Body* body;
    int layer;
    bool trigger;
    bool simulated;  // on a Rigidbody2D
    bool outOfTree;  // on a body kept out of Box2D's tree, at the pass
  };
  // Spans of colliders that left have no collider; those from sortedSpans on came since the
  // last pass, in no order.
  std::vector<Span> spans;
  size_t sortedSpans = 0;
  bool deadSpans = false;
  int sweepAxis = 0;
  // Bodies taken out of Box2D's tree so far, and at the last pass.
  uint64_t leftTree = 0, leftTreeAtPass = 0;
  // The sorted spans of colliders out of Box2D's tree, for the queries: made by the first
  // query after a pass, in runs of kRun whose bounds across the sweep axis are kept too, so
  // that a query skips a run that lies wholly above or below it.
  struct Swept {
    float lo[2], hi[2];
    uint32_t span;
  };
  struct Run {
    float lo1, hi1;
  };
  static constexpr size_t kRun = 16;
  struct {
    bool stale = true;
    uint64_t leftTree = 0;
    float widest = 0;  // along the sweep axis
    std::vector<Swept> spans;
    std::vector<Run> runs;
  } swept;
  std::vector<Event> events;
  bool delivering = false;
  bool stepping = false;

  Impl() {
    std::fill(std::begin(matrix), std::end(matrix), kAllLayers);
    world.SetContactFilter(this);
    world.SetContactListener(this);
  }

  bool Collide(int a, int b) const { return (matrix[a] >> b) & 1u; }

  // Colliders of bodies the layer moves itself are kept out of Box2D's broad phase (their
  // bodies are disabled there): the trigger pass and the queries find them through the spans.
  static bool OutOfTree(const Collider2D* c) {
    return c->fixture_ && !c->fixture_->GetBody()->IsEnabled();
  }

  // The bounds of a collider's shape where its body is now: Box2D keeps those of the
  // fixtures in its tree (swept over the last step for moving bodies).
  static b2AABB BoundsOf(const Collider2D* c) {
    if (!OutOfTree(c)) return c->fixture_->GetAABB(0);
    b2AABB box;
    c->fixture_->GetShape()->ComputeAABB(&box, c->fixture_->GetBody()->GetTransform(), 0);
    return box;
  }

  // Gives an attached collider a fresh span (one without bounds, as a newcomer's), since its
  // body, and with it its place, may have changed since the last pass.
  void Renew(Collider2D* c) {
    if (c->span_ < 0 || size_t(c->span_) >= sortedSpans) return;
    spans[size_t(c->span_)].c = nullptr;
    deadSpans = true;
    c->span_ = int(spans.size());
    spans.push_back({c, {}, {}, nullptr, 0, false, false, false});
  }

  // Lists the spans out of Box2D's tree. The pass noted which were; bodies that left it
  // since are looked up (those that joined it are skipped by the queries).
  void BuildSwept() {
    swept.stale = false;
    swept.leftTree = leftTree;
    swept.spans.clear();
    swept.runs.clear();
    swept.widest = 0;
    const bool noted = leftTree == leftTreeAtPass;
    for (size_t i = 0; i < sortedSpans; ++i) {
      const Span& sp = spans[i];
      if (!sp.c || !(noted ? sp.outOfTree : OutOfTree(sp.c))) continue;
      swept.spans.push_back({{sp.lo[0], sp.lo[1]}, {sp.hi[0], sp.hi[1]}, uint32_t(i)});
      swept.widest = std::max(swept.widest, sp.hi[0] - sp.lo[0]);
    }
    for (size_t k = 0; k < swept.spans.size(); k += kRun) {
      Run run{std::numeric_limits<float>::max(), -std::numeric_limits<float>::max()};
      for (size_t j = k; j < std::min(k + kRun, swept.spans.size()); ++j) {
        run.lo1 = std::min(run.lo1, swept.spans[j].lo[1]);
        run.hi1 = std::max(run.hi1, swept.spans[j].hi[1]);
      }
      swept.runs.push_back(run);
    }
  }

  // Calls fn on every collider kept out of Box2D's tree whose bounds meet box. The sorted
  // spans hold the bounds of the last pass, still true since such bodies move only in the
  // step; those attached since are looked at one by one.
  template <class F>
  void ForEachOutOfTree(const b2AABB& box, F&& fn) {
    if (swept.stale || swept.leftTree != leftTree) BuildSwept();
    const float lo0 = sweepAxis ? box.lowerBound.y : box.lowerBound.x;
    const float hi0 = sweepAxis ? box.upperBound.y : box.upperBound.x;
    const float lo1 = sweepAxis ? box.lowerBound.x : box.lowerBound.y;
    const float hi1 = sweepAxis ? box.upperBound.x : box.upperBound.y;
    const auto& list = swept.spans;
    size_t k = size_t(std::lower_bound(list.begin(), list.end(), lo0 - swept.widest,
                                       [](const Swept& sp, float v) { return sp.lo[0] < v; }) -
                      list.begin());
    while (k < list.size() && list[k].lo[0] <= hi0) {
      const Run& run = swept.runs[k / kRun];
      const size_t end = std::min(list.size(), (k / kRun + 1) * kRun);
      if (run.lo1 > hi1 || run.hi1 < lo1) {  // the rest of the run lies above or below
        k = end;
        continue;
      }
      for (; k < end && list[k].lo[0] <= hi0; ++k) {
        const Swept& sp = list[k];
        if (sp.hi[0] < lo0 || sp.lo[1] > hi1 || sp.hi[1] < lo1) continue;
        if (Collider2D* c = spans[sp.span].c; c && OutOfTree(c)) fn(c);
      }
    }
    VisitNewcomers(box, fn);
  }
  template <class F>
  void VisitNewcomers(const b2AABB& box, F&& fn) const {
    for (size_t i = sortedSpans; i < spans.size(); ++i) {
      Collider2D* c = spans[i].c;
      if (c && OutOfTree(c) && b2TestOverlap(BoundsOf(c), box)) fn(c);
    }
  }

  bool HasPair(const Collider2D* x, const Collider2D* y) const {
    Pair key{std::min(x->GetInstanceID(), y->GetInstanceID()),
             std::max(x->GetInstanceID(), y->GetInstanceID()), nullptr, nullptr};
    auto it = std::lower_bound(pairs.begin(), pairs.end(), key);
    return it != pairs.end() && !(key < *it) && it->alive;
  }

  // Ends c's pairs now, raising their exits in the pairs' order.
  void EndPairsOf(Collider2D* c) {
    if (c->pairsPass_ != passes) return;  // none in the last pass
    std::sort(c->pairsAt_.begin(), c->pairsAt_.end());
    for (uint32_t i : c->pairsAt_) {
      Pair& p = pairs[i];
      if (!p.alive) continue;
      p.alive = false;
      events.push_back(
          {Kind::TriggerExit, p.ca, p.cb, p.ca->attached_, p.cb->attached_, {}, {}, {}});
    }
    c->pairsAt_.clear();
  }

  // Solid contacts only: triggers are handled by the trigger pass.
  bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
    if (fa->IsSensor() || fb->IsSensor()) return false;
    return Collide(ColliderOf(fa)->layer_, ColliderOf(fb)->layer_);
  }

  // Box2D calls these inside its step (and when fixtures go); they are only queued here.
  void BeginContact(b2Contact* contact) override {
    b2WorldManifold m;
    contact->GetWorldManifold(&m);
    b2Body* ba = contact->GetFixtureA()->GetBody();
    b2Body* bb = contact->GetFixtureB()->GetBody();
    const b2Vec2 rel = bb->GetLinearVelocity() - ba->GetLinearVelocity();
    Vector2 point;
    if (contact->GetManifold()->pointCount > 0) point = {m.points[0].x, m.points[0].y};
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    events.push_back({Kind::CollisionEnter,
                      ColliderOf(fa),
                      ColliderOf(fb),
                      BodyOf(ba),
                      BodyOf(bb),
                      point,
                      {m.normal.x, m.normal.y},
                      {rel.x, rel.y}});
  }
  void EndContact(b2Contact* contact) override {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    events.push_back({Kind::CollisionExit,
                      ColliderOf(fa),
                      ColliderOf(fb),
                      BodyOf(fa->GetBody()),
                      BodyOf(fb->GetBody()),
                      {},
                      {},
                      {}});
  }
};

Physics2D::Physics2D(World& world) : world_(world), impl_(std::make_unique<Impl>()) {
  hookId_ = world_.AddHook(HookPoint::PhysicsStep, [this] { Step(world_.time().fixedDeltaTime); });
}

Physics2D::~Physics2D() {
  world_.RemoveHook(hookId_);
  // Objects normally go before the services; anything left simply loses its Box2D side.
  for (Collider2D* c : impl_->colliders) {
    c->physics_ = nullptr;
    c->fixture_ = nullptr;
    c->ownBody_ = nullptr;
    c->attached_ = nullptr;
    c->index_ = -1;
    c->span_ = -1;
    c->attachedAt_ = -1;
    c->parkedAt_ = -1;
  }
  for (Rigidbody2D* b : impl_->bodies) {
    b->physics_ = nullptr;
    b->body_ = nullptr;
    b->index_ = -1;
    b->colliders_.clear();
  }
}

Physics2D& Physics2D::Current() {
  return World::Current().Service<Physics2D>();
}

// ---- settings ------------------------------------------------------------------------------

Vector2 Physics2D::gravity() const {
  const b2Vec2 g = impl_->world.GetGravity();
  return {g.x, g.y};
}

void Physics2D::SetGravity(Vector2 gravity) {
  if (!Finite(gravity)) {
    log::Warning("physics: gravity is not a finite vector; kept");
    return;
  }
  impl_->world.SetGravity(b2Vec2(gravity.x, gravity.y));
  for (Rigidbody2D* b : impl_->bodies) b->body_->SetAwake(true);
}

void Physics2D::SetLayerCollision(int a, int b, bool collide) {
  if (!ValidLayer(a) || !ValidLayer(b)) {
    log::Warning(log::Cat("physics: layer pair (", a, ", ", b, ") is outside 0..31; ignored"));
    return;
  }
  auto set = [&](int x, int y) {
    if (collide)
      impl_->matrix[x] |= 1u << y;
    else
      impl_->matrix[x] &= ~(1u << y);
  };
  set(a, b);
  set(b, a);
  AttachParked();
  // Box2D filters a pair once, when its contact is made; make it look again.
  for (Collider2D* c : impl_->colliders)
    if (c->fixture_ && (c->layer_ == a || c->layer_ == b)) c->fixture_->Refilter();
}

void Physics2D::ResetLayerCollisions() {
  std::fill(std::begin(impl_->matrix), std::end(impl_->matrix), kAllLayers);
  AttachParked();
  for (Collider2D* c : impl_->colliders) c->fixture_->Refilter();
}

bool Physics2D::LayersCollide(int a, int b) const {
  return ValidLayer(a) && ValidLayer(b) && impl_->Collide(a, b);
}

// ---- bodies and colliders ------------------------------------------------------------------

// The nearest simulated body on the collider's object or up its parent chain.
Rigidbody2D* Physics2D::ResolveBody(Collider2D* c) {
  for (GameObject* g = c->gameObject(); g;) {
    for (auto& comp : g->components())
      if (auto* rb = dynamic_cast<Rigidbody2D*>(comp.get()); rb && rb->body_) return rb;
    Transform* p = g->transform()->parent();
    g = p ? p->gameObject() : nullptr;
  }
  return nullptr;
}

void Physics2D::AddBody(Rigidbody2D* rb) {
  if (rb->body_) return;
  AttachParked();
  Transform* t = rb->transform();
  const Vector3 p = t->position();
  const Quaternion q = t->rotation();
  b2BodyDef def;
  def.type = rb->kinematic_ ? b2_kinematicBody : b2_dynamicBody;
  // A kinematic body starts without colliders, so the layer moves it (see PlaceInSolver):
  // its colliders then never enter Box2D's tree only to leave it again.
  def.enabled = !rb->kinematic_;
  if (const float angle = AngleOf(q); FinitePlace(t, p, angle)) {
    def.position.Set(p.x, p.y);
    def.angle = angle;
  }
  def.linearVelocity.Set(rb->velocity_.x, rb->velocity_.y);
  def.gravityScale = rb->gravityScale_;
  def.linearDamping = rb->drag_;
  def.fixedRotation = rb->freezeRotation_;
  def.userData.pointer = reinterpret_cast<uintptr_t>(rb);
  rb->physics_ = this;
  rb->body_ = impl_->world.CreateBody(&def);
  rb->index_ = int(impl_->bodies.size());
  impl_->bodies.push_back(rb);
  rb->syncedPosition_ = p;
  rb->syncedRotation_ = q;
  rb->syncedAngle_ = def.angle;
  rb->bodyPosition_ = {def.position.x, def.position.y};
  rb->ApplyMass();
  // Colliders below that were static or on a body higher up now move with this one.
  for (Collider2D* c : rb->gameObject()->GetComponentsInChildren<Collider2D>()) {
    if (c->physics_ != this || c->index_ < 0 || ResolveBody(c) == c->attached_) continue;
    Detach(c);
    Attach(c);
  }
  PlaceInSolver(rb);
  DeliverEvents();
}

void Physics2D::PlaceInSolver(Rigidbody2D* rb) {
  if (!rb->body_ || rb->index_ < 0) return;
  const bool layerMoved =
      rb->kinematic_ && std::all_of(rb->colliders_.begin(), rb->colliders_.end(),
                                    [](const Collider2D* c) { return c->isTrigger_; });
  const b2BodyType type = !rb->kinematic_ ? b2_dynamicBody
                          : layerMoved    ? b2_staticBody
                                          : b2_kinematicBody;
  b2Body* body = rb->body_;
  // A body the layer moves is left out of Box2D's broad phase as well: no solid contact can
  // involve it, and the trigger pass and the queries find its colliders themselves.
  if (body->GetType() == type && body->IsEnabled() == !layerMoved) return;
  if (!rb->layerMoved_ && body->IsEnabled()) {
    const b2Vec2 v = body->GetLinearVelocity();
    rb->velocity_ = {v.x, v.y};
  }
  if (body->GetType() != type) body->SetType(type);
  if (body->IsEnabled() == layerMoved) {
    body->SetEnabled(!layerMoved);
    impl_->leftTree += layerMoved;
  }
  rb->layerMoved_ = layerMoved;
  if (!layerMoved) body->SetLinearVelocity(b2Vec2(rb->velocity_.x, rb->velocity_.y));
  rb->ApplyMass();
  body->SetAwake(true);
}

namespace {

// A collider about to be switched off or destroyed itself (its object or one above it goes).
bool Leaving(const Collider2D* c) {
  if (c->IsDestroying() || !c->enabled()) return true;
  for (const Transform* t = c->transform(); t; t = t->parent())
    if (!t->gameObject()->activeSelf() || t->gameObject()->IsDestroying()) return true;
  return false;
}

}  // namespace

void Physics2D::RemoveBody(Rigidbody2D* rb) {
  if (!rb->body_) return;
  // Off the list first, so that its colliders leave without placing it in the solver again.
  auto& list = impl_->bodies;
  list[rb->index_] = list.back();
  list[rb->index_]->index_ = rb->index_;
  list.pop_back();
  rb->index_ = -1;
  const std::vector<Collider2D*> moved = rb->colliders_;
  for (Collider2D* c : moved) Detach(c);
  if (!rb->layerMoved_) {
    const b2Vec2 v = rb->body_->GetLinearVelocity();
    rb->velocity_ = {v.x, v.y};
  }
  rb->layerMoved_ = false;
  impl_->world.DestroyBody(rb->body_);
  rb->body_ = nullptr;
  // Colliders that stay move to a body higher up or become static. Those going with the body
  // (a pooled shot switched off, an object destroyed) wait: attaching them only to take them
  // off again costs Box2D a search of its moved proxies each.
  for (Collider2D* c : moved) {
    if (Leaving(c)) {
      c->parkedAt_ = int(impl_->parked.size());
      impl_->parked.push_back(c);
    } else {
      Attach(c);
    }
  }
  DeliverEvents();
}

void Physics2D::AddCollider(Collider2D* c) {
  if (c->index_ >= 0) return;
  c->physics_ = this;
  c->index_ = int(impl_->colliders.size());
  impl_->colliders.push_back(c);
  Attach(c);
  c->span_ = int(impl_->spans.size());
  impl_->spans.push_back({c, {}, {}, nullptr, 0, false, false, false});
}

void Physics2D::RemoveCollider(Collider2D* c) {
  if (c->index_ < 0) return;
  // Its trigger pairs end now, so that enabling it again raises fresh enters.
  impl_->EndPairsOf(c);
  if (c->parkedAt_ >= 0) {
    auto& parked = impl_->parked;
    parked[size_t(c->parkedAt_)] = parked.back();
    parked[size_t(c->parkedAt_)]->parkedAt_ = c->parkedAt_;
    parked.pop_back();
    c->parkedAt_ = -1;
  }
  Detach(c);  // Box2D ends its touching solid contacts
  auto& list = impl_->colliders;
  list[c->index_] = list.back();
  list[c->index_]->index_ = c->index_;
  list.pop_back();
  c->index_ = -1;
  impl_->spans[size_t(c->span_)].c = nullptr;  // dropped by the next pass
  c->span_ = -1;
  impl_->deadSpans = true;
  DeliverEvents();
}

void Physics2D::AttachParked() {
  for (Collider2D* c : std::exchange(impl_->parked, {})) {
    c->parkedAt_ = -1;
    Attach(c);
  }
}

void Physics2D::RefreshCollider(Collider2D* c) {
  if (!c->fixture_) return;
  c->fixture_->SetSensor(c->isTrigger_);
  c->fixture_->Refilter();
  if (c->attached_) PlaceInSolver(c->attached_);
  c->fixture_->GetBody()->SetAwake(true);
}

namespace {

// Where the collider's shape sits in its body's frame.
struct ShapePose {
  Vector2 center, scale{1, 1};
  float angle = 0;
  bool Finite() const {
    return std::isfinite(center.x) && std::isfinite(center.y) && std::isfinite(scale.x) &&
           std::isfinite(scale.y) && std::isfinite(angle);
  }
};

bool Mirrors(Vector3 scale) {
  return scale.x * scale.y < 0;
}

ShapePose PoseOf(const Collider2D* c, const Rigidbody2D* attached) {
  const Transform* t = c->transform();
  const Vector3 s = t->lossyScale();
  ShapePose pose;
  pose.scale = {s.x, s.y};
  if (!attached || attached->gameObject() == c->gameObject()) {
    // The body's frame is the object's own position and rotation.
    pose.center = {c->offset().x * s.x, c->offset().y * s.y};
    return pose;
  }
  // A child of the body: walk the local transforms up to the body's object, so the result
  // depends on the hierarchy alone and stays the same while the body moves.
  const Transform* stop = attached->transform();
  Vector3 p = c->offset();
  float angle = 0;
  for (; t != stop; t = t->parent()) {
    if (!t) return pose;  // no longer below its body: it is moved on at the next enable
    const Vector3 ls = t->localScale();
    p = t->localPosition() + t->localRotation() * Vector3::Scale(ls, p);
    angle = (Mirrors(ls) ? -angle : angle) + AngleOf(t->localRotation());
  }
  const Vector3 bs = stop->lossyScale();
  pose.center = {p.x * bs.x, p.y * bs.y};
  pose.angle = Mirrors(bs) ? -angle : angle;
  return pose;
}

}  // namespace

void Physics2D::Attach(Collider2D* c) {
  impl_->Renew(c);
  Rigidbody2D* rb = ResolveBody(c);
  b2Body* body;
  c->attached_ = rb;
  c->layer_ = c->gameObject()->layer();
  if (rb) {
    body = rb->body_;
  } else {
    Transform* t = c->transform();
    c->ownPosition_ = t->position();
    c->ownRotation_ = t->rotation();
    b2BodyDef def;
    def.type = b2_staticBody;
    if (const float angle = AngleOf(c->ownRotation_); FinitePlace(t, c->ownPosition_, angle)) {
      def.position.Set(c->ownPosition_.x, c->ownPosition_.y);
      def.angle = angle;
    }
    body = c->ownBody_ = impl_->world.CreateBody(&def);
  }
  ShapePose pose = PoseOf(c, rb);
  if (!pose.Finite()) {
    log::Warning(log::Cat("physics: collider on '", c->name(),
                          "' has a non-finite place or scale; it starts unscaled at its body"));
    pose = {};
  }
  b2PolygonShape box;
  b2CircleShape circle;
  b2Shape& shape = c->isCircle() ? static_cast<b2Shape&>(circle) : box;
  c->WriteShape(shape, pose.center, pose.angle, pose.scale);
  b2FixtureDef def;
  def.shape = &shape;
  def.density = 1;
  def.friction = 0.4f;
  def.restitution = 0;
  def.isSensor = c->isTrigger_;
  def.userData.pointer = reinterpret_cast<uintptr_t>(c);
  c->fixture_ = body->CreateFixture(&def);
  if (rb) {
    c->attachedAt_ = int(rb->colliders_.size());
    rb->colliders_.push_back(c);
  }
  c->shapeCenter_ = pose.center;
  c->shapeScale_ = pose.scale;
  c->shapeAngle_ = pose.angle;
  c->shapeDirty_ = false;
  if (rb) {
    rb->ApplyMass();
    PlaceInSolver(rb);
  }
}

void Physics2D::Detach(Collider2D* c) {
  if (c->fixture_) {
    c->fixture_->GetBody()->DestroyFixture(c->fixture_);
    c->fixture_ = nullptr;
  }
  if (c->ownBody_) {
    impl_->world.DestroyBody(c->ownBody_);
    c->ownBody_ = nullptr;
  } else if (Rigidbody2D* rb = c->attached_) {
    auto& list = rb->colliders_;
    list[size_t(c->attachedAt_)] = list.back();
    list[size_t(c->attachedAt_)]->attachedAt_ = c->attachedAt_;
    list.pop_back();
    c->attachedAt_ = -1;
    rb->ApplyMass();
    PlaceInSolver(rb);
  }
  c->attached_ = nullptr;
}

void Physics2D::UpdateGeometry(Collider2D* c) {
  b2Body* body = c->fixture_->GetBody();
  const ShapePose pose = PoseOf(c, c->attached_);
  if (!c->shapeDirty_ && Same(pose.center, c->shapeCenter_) && Same(pose.scale, c->shapeScale_) &&
      Same(pose.angle, c->shapeAngle_))
    return;
  c->shapeCenter_ = pose.center;
  c->shapeScale_ = pose.scale;
  c->shapeAngle_ = pose.angle;
  c->shapeDirty_ = false;
  if (!pose.Finite()) {
    log::Warning(log::Cat("physics: collider on '", c->name(),
                          "' has a non-finite place or scale; its shape is kept"));
    return;
  }
  c->WriteShape(*c->fixture_->GetShape(), pose.center, pose.angle, pose.scale);
  // Setting the same transform refreshes the fixture's bounds in the broad phase.
  body->SetTransform(body->GetPosition(), body->GetAngle());
  body->SetAwake(true);
  if (c->attached_) {
    body->ResetMassData();
    c->attached_->ApplyMass();
  }
}

// ---- the step ------------------------------------------------------------------------------

void Physics2D::Step(float dt) {
  if (!(dt > 0) || !std::isfinite(dt)) return;
  if (impl_->stepping) {
    log::Warning("physics: a step was asked for from inside a step's callbacks; ignored");
    return;
  }
  AttachParked();
  impl_->stepping = true;
  SyncToBodies();
  MoveLayerBodies(dt);
  impl_->world.Step(dt, kVelocityIterations, kPositionIterations);
  SyncFromBodies();
  DeliverEvents();
  TriggerPass();
  DeliverEvents();
  impl_->stepping = false;
}

void Physics2D::SyncToBodies() {
  for (Rigidbody2D* rb : impl_->bodies) {
    Transform* t = rb->transform();
    const Vector3 p = t->position();
    const Quaternion q = t->rotation();
    if (Same(p, rb->syncedPosition_) && Same(q, rb->syncedRotation_)) continue;
    const float angle = Same(q, rb->syncedRotation_) ? rb->syncedAngle_ : AngleOf(q);
    rb->syncedPosition_ = p;
    rb->syncedRotation_ = q;
    // A bad place is logged and skipped; the step then writes the body's place back.
    if (!FinitePlace(t, p, angle)) {
      rb->bodyPosition_ = {std::nanf(""), std::nanf("")};
      continue;
    }
    rb->syncedAngle_ = angle;
    rb->bodyPosition_ = {p.x, p.y};
    rb->body_->SetTransform(b2Vec2(p.x, p.y), angle);
    rb->body_->SetAwake(true);
  }
  for (Collider2D* c : impl_->colliders) {
    if (const int layer = c->gameObject()->layer(); layer != c->layer_) {
      c->layer_ = layer;
      c->fixture_->Refilter();
    }
    if (c->ownBody_) {
      Transform* t = c->transform();
      const Vector3 p = t->position();
      const Quaternion q = t->rotation();
      if (!Same(p, c->ownPosition_) || !Same(q, c->ownRotation_)) {
        c->ownPosition_ = p;
        c->ownRotation_ = q;
        if (const float angle = AngleOf(q); FinitePlace(t, p, angle))
          c->ownBody_->SetTransform(b2Vec2(p.x, p.y), angle);
      }
    }
    UpdateGeometry(c);
  }
}

void Physics2D::MoveLayerBodies(float dt) {
  for (Rigidbody2D* rb : impl_->bodies) {
    const Vector2 v = rb->velocity_;
    if (!rb->layerMoved_ || (v.x == 0 && v.y == 0)) continue;
    b2Body* body = rb->body_;
    body->SetTransform(body->GetPosition() + dt * b2Vec2(v.x, v.y), body->GetAngle());
  }
}

void Physics2D::SyncFromBodies() {
  for (Rigidbody2D* rb : impl_->bodies) {
    b2Body* body = rb->body_;
    const b2Vec2 bp = body->GetPosition();
    Transform* t = rb->transform();
    if (bp.x != rb->bodyPosition_.x || bp.y != rb->bodyPosition_.y) {
      t->SetPosition({bp.x, bp.y, rb->syncedPosition_.z});
      rb->syncedPosition_ = t->position();
      rb->bodyPosition_ = {bp.x, bp.y};
    }
    const float angle = body->GetAngle();
    if (angle != rb->syncedAngle_) {
      t->SetRotation(FromAngle(angle));
      rb->syncedAngle_ = angle;
      rb->syncedRotation_ = t->rotation();
    }
  }
}

void Physics2D::TriggerPass() {
  auto& next = impl_->nextPairs;
  next.clear();
  // Broad phase: sweep and prune over the fixtures' bounds from Box2D, kept sorted along one
  // axis from step to step (so sorting is nearly free) and switched to the other axis when
  // the colliders spread more along it.
  auto& spans = impl_->spans;
  if (impl_->deadSpans) {
    size_t kept = 0, keptSorted = 0;
    for (size_t i = 0; i < spans.size(); ++i) {
      if (!spans[i].c) continue;
      keptSorted += i < impl_->sortedSpans;
      spans[kept++] = spans[i];
    }
    spans.resize(kept);
    impl_->sortedSpans = keptSorted;
    impl_->deadSpans = false;
  }
  double sum[2] = {0, 0}, sq[2] = {0, 0};
  for (Impl::Span& sp : spans) {
    sp.body = sp.c->fixture_->GetBody();
    const b2AABB box = Impl::BoundsOf(sp.c);
    sp.simulated = sp.c->attached_ != nullptr;
    sp.outOfTree = !sp.body->IsEnabled();
    sp.trigger = sp.c->isTrigger_;
    sp.layer = sp.c->layer_;
    for (int k = 0; k < 2; ++k) {
      const float lo = k ? box.lowerBound.y : box.lowerBound.x;
      const float hi = k ? box.upperBound.y : box.upperBound.x;
      const int slot = k == impl_->sweepAxis ? 0 : 1;
      sp.lo[slot] = lo;
      sp.hi[slot] = hi;
      const double mid = 0.5 * (lo + hi);
      sum[k] += mid;
      sq[k] += mid * mid;
    }
  }
  const double n = double(std::max<size_t>(spans.size(), 1));
  const double spread[2] = {sq[0] / n - (sum[0] / n) * (sum[0] / n),
                            sq[1] / n - (sum[1] / n) * (sum[1] / n)};
  auto byLow = [](const Impl::Span& x, const Impl::Span& y) { return x.lo[0] < y.lo[0]; };
  const int other = 1 - impl_->sweepAxis;
  if (spread[other] > 2 * spread[impl_->sweepAxis]) {
    impl_->sweepAxis = other;
    for (Impl::Span& sp : spans) {
      std::swap(sp.lo[0], sp.lo[1]);
      std::swap(sp.hi[0], sp.hi[1]);
    }
    std::sort(spans.begin(), spans.end(), byLow);
  } else {
    // Insertion sort for the ones that were in order (few moves per step); the newcomers are
    // sorted apart and merged in.
    const auto middle = spans.begin() + std::ptrdiff_t(impl_->sortedSpans);
    for (size_t i = 1; i < impl_->sortedSpans; ++i)
      for (size_t j = i; j > 0 && byLow(spans[j], spans[j - 1]); --j)
        std::swap(spans[j], spans[j - 1]);
    std::sort(middle, spans.end(), byLow);
    std::inplace_merge(spans.begin(), middle, spans.end(), byLow);
  }
  impl_->sortedSpans = spans.size();
  impl_->swept.stale = true;
  impl_->leftTreeAtPass = impl_->leftTree;
  for (size_t i = 0; i < spans.size(); ++i) spans[i].c->span_ = int(i);

  for (size_t i = 0; i < spans.size(); ++i) {
    const Impl::Span& a = spans[i];
    for (size_t j = i + 1; j < spans.size() && spans[j].lo[0] <= a.hi[0]; ++j) {
      const Impl::Span& b = spans[j];
      if (!a.trigger && !b.trigger) continue;
      if (b.lo[1] > a.hi[1] || b.hi[1] < a.lo[1]) continue;
      // A pair needs a body on one side at least; colliders of one body never meet.
      if ((!a.simulated && !b.simulated) || a.body == b.body) continue;
      if (!impl_->Collide(a.layer, b.layer)) continue;
      if (!Overlap(a.c->fixture_->GetShape(), a.body->GetTransform(), b.c->fixture_->GetShape(),
                   b.body->GetTransform()))
        continue;
      const int64_t ia = a.c->GetInstanceID(), ib = b.c->GetInstanceID();
      next.push_back(ia < ib ? Impl::Pair{ia, ib, a.c, b.c} : Impl::Pair{ib, ia, b.c, a.c});
    }
  }
  std::sort(next.begin(), next.end());

  // Compare with the last step: new pairs enter, kept ones stay, missing ones exit.
  auto& old = impl_->pairs;
  auto& ev = impl_->events;
  auto MakeEvent = [](Impl::Kind kind, const Impl::Pair& p) {
    return Impl::Event{kind, p.ca, p.cb, p.ca->attached_, p.cb->attached_, {}, {}, {}};
  };
  size_t i = 0, j = 0;
  while (i < old.size() || j < next.size()) {
    if (i < old.size() && !old[i].alive) {  // ended already, with its exit
      ++i;
      continue;
    }
    if (j == next.size() || (i < old.size() && old[i] < next[j])) {
      ev.push_back(MakeEvent(Impl::Kind::TriggerExit, old[i]));
      ++i;
    } else if (i == old.size() || next[j] < old[i]) {
      ev.push_back(MakeEvent(Impl::Kind::TriggerEnter, next[j]));
      ++j;
    } else {
      ev.push_back(MakeEvent(Impl::Kind::TriggerStay, next[j]));
      ++i;
      ++j;
    }
  }
  old.swap(next);
  // Each collider knows its pairs, so that one leaving ends them without a search.
  const uint64_t pass = ++impl_->passes;
  for (uint32_t k = 0; k < old.size(); ++k)
    for (Collider2D* c : {old[k].ca, old[k].cb}) {
      if (c->pairsPass_ != pass) {
        c->pairsAt_.clear();
        c->pairsPass_ = pass;
      }
      c->pairsAt_.push_back(k);
    }
}

// ---- callbacks -----------------------------------------------------------------------------

namespace {

// Calls fn on every enabled component of the collider's object and, when the collider sits on
// a child of its body, of the body's object, that overrides one of the callbacks. Objects
// marked for destruction get no more callbacks.
template <class F>
void SendTo(Collider2D* self, Rigidbody2D* body, uint8_t callbacks, F&& fn) {
  GameObject* targets[2] = {self->gameObject(), nullptr};
  if (body && body->gameObject() != self->gameObject()) targets[1] = body->gameObject();
  for (GameObject* g : targets) {
    if (!g) continue;
    const auto& components = g->components();  // a callback may add to it
    for (size_t k = 0; k < components.size(); ++k) {
      Component* comp = components[k].get();
      if (comp->Overrides(callbacks) && !comp->IsDestroying() && comp->isActiveAndEnabled())
        fn(comp);
    }
  }
}

}  // namespace

void Physics2D::DeliverEvents() {
  if (impl_->delivering || impl_->events.empty()) return;
  impl_->delivering = true;
  World::Hold hold(world_);  // what the callbacks destroy stays in memory until the end
  auto& ev = impl_->events;
  // Callbacks may queue more events (a collider disabled in a callback): they run in turn.
  for (size_t i = 0; i < ev.size(); ++i) {
    const Impl::Event e = ev[i];  // ev may grow under the callbacks
    Collider2D* a = e.a;
    Collider2D* b = e.b;
    switch (e.kind) {
      case Impl::Kind::TriggerEnter:
      case Impl::Kind::TriggerStay: {
        if (!impl_->HasPair(a, b)) break;  // ended by an earlier callback
        const bool enter = e.kind == Impl::Kind::TriggerEnter;
        SendTo(a, e.bodyA, kTriggerCallbacks, [&](Component* comp) {
          enter ? comp->OnTriggerEnter2D(*b) : comp->OnTriggerStay2D(*b);
        });
        SendTo(b, e.bodyB, kTriggerCallbacks, [&](Component* comp) {
          enter ? comp->OnTriggerEnter2D(*a) : comp->OnTriggerStay2D(*a);
        });
        break;
      }
      case Impl::Kind::TriggerExit:
        SendTo(a, e.bodyA, kTriggerCallbacks, [&](Component* comp) { comp->OnTriggerExit2D(*b); });
        SendTo(b, e.bodyB, kTriggerCallbacks, [&](Component* comp) { comp->OnTriggerExit2D(*a); });
        break;
      case Impl::Kind::CollisionEnter:
      case Impl::Kind::CollisionExit: {
        const bool enter = e.kind == Impl::Kind::CollisionEnter;
        Collision2D forA{b, a, e.bodyB, e.point, e.normal, e.relativeVelocity};
        Collision2D forB{a, b, e.bodyA, e.point, -e.normal, -e.relativeVelocity};
        SendTo(a, e.bodyA, kCollisionCallbacks, [&](Component* comp) {
          enter ? comp->OnCollisionEnter2D(forA) : comp->OnCollisionExit2D(forA);
        });
        SendTo(b, e.bodyB, kCollisionCallbacks, [&](Component* comp) {
          enter ? comp->OnCollisionEnter2D(forB) : comp->OnCollisionExit2D(forB);
        });
        break;
      }
    }
  }
  ev.clear();
  impl_->delivering = false;
}

// ---- queries -------------------------------------------------------------------------------

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float maxDistance,
                                uint32_t layerMask) {
  if (!Finite(origin) || !Finite(direction) || std::isnan(maxDistance)) {
    log::Warning("physics: ray with a non-finite origin, direction or length; no hit");
    return {};
  }
  AttachParked();
  const Vector2 dir = direction.Normalized();
  if (dir == Vector2{}) {
    log::Warning("physics: ray with a zero direction; no hit");
    return {};
  }
  if (!(maxDistance > 0) || impl_->colliders.empty()) return {};
  if (layerMask == 0) layerMask = kDefaultRaycastLayers;
  // Box2D casts segments: clip a very long ray where it leaves the bounds of every collider.
  float length = maxDistance;
  if (length > kLongRay) {
    float reach = 0;
    for (Collider2D* c : impl_->colliders) {
      const b2AABB box = Impl::BoundsOf(c);
      const float dx =
          std::max(std::fabs(box.lowerBound.x - origin.x), std::fabs(box.upperBound.x - origin.x));
      const float dy =
          std::max(std::fabs(box.lowerBound.y - origin.y), std::fabs(box.upperBound.y - origin.y));
      reach = std::max(reach, std::sqrt(dx * dx + dy * dy));
    }
    length = std::min(length, reach + 1);
  }
  struct Closest final : b2RayCastCallback {
    uint32_t mask;
    RaycastHit2D hit;
    float fraction = 1;
    float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fr) override {
      Collider2D* c = ColliderOf(f);
      if (!(mask & LayerBit(c->gameObject()->layer()))) return -1;
      hit.collider = c;
      hit.point = {p.x, p.y};
      hit.normal = {n.x, n.y};
      fraction = fr;
      return fr;
    }
  } cb;
  cb.mask = layerMask;
  const b2Vec2 p1(origin.x, origin.y);
  const b2Vec2 p2(origin.x + dir.x * length, origin.y + dir.y * length);
  impl_->world.RayCast(&cb, p1, p2);
  b2AABB span;
  span.lowerBound = b2Min(p1, p2);
  span.upperBound = b2Max(p1, p2);
  impl_->ForEachOutOfTree(span, [&](Collider2D* c) {
    if (!(cb.mask & LayerBit(c->gameObject()->layer()))) return;
    b2RayCastInput in;
    in.p1 = p1;
    in.p2 = p2;
    in.maxFraction = cb.fraction;
    b2RayCastOutput out;
    if (!c->fixture_->RayCast(&out, in, 0) || !(out.fraction < cb.fraction)) return;
    cb.hit.collider = c;
    const b2Vec2 p = p1 + out.fraction * (p2 - p1);
    cb.hit.point = {p.x, p.y};
    cb.hit.normal = {out.normal.x, out.normal.y};
    cb.fraction = out.fraction;
  });
  if (!cb.hit) return {};
  cb.hit.distance = cb.fraction * length;
  if (length > kRefineLength) {
    // A long segment loses precision in the shape tests: cast again against the hit collider
    // over a short stretch around the hit.
    const float from = std::max(0.f, cb.hit.distance - 1);
    b2RayCastInput in;
    in.p1.Set(origin.x + dir.x * from, origin.y + dir.y * from);
    in.p2.Set(origin.x + dir.x * (from + 2), origin.y + dir.y * (from + 2));
    in.maxFraction = 1;
    b2RayCastOutput out;
    if (cb.hit.collider->fixture_->RayCast(&out, in, 0)) {
      const b2Vec2 p = in.p1 + out.fraction * (in.p2 - in.p1);
      cb.hit.point = {p.x, p.y};
      cb.hit.normal = {out.normal.x, out.normal.y};
      cb.hit.distance = from + out.fraction * 2;
    }
  }
  return cb.hit;
}

Collider2D* Physics2D::OverlapCircle(Vector2 point, float radius, uint32_t layerMask) {
  if (!Finite(point) || !std::isfinite(radius) || radius < 0) {
    log::Warning(log::Cat("physics: overlap circle with a bad point or radius ", radius, "; none"));
    return nullptr;
  }
  AttachParked();
  if (layerMask == 0) layerMask = kDefaultRaycastLayers;
  struct Overlap final : b2QueryCallback {
    uint32_t mask;
    b2CircleShape circle;
    b2Transform xf;
    Collider2D* found = nullptr;
    bool ReportFixture(b2Fixture* f) override {
      Collider2D* c = ColliderOf(f);
      if (!(mask & LayerBit(c->gameObject()->layer()))) return true;
      if (found && found->GetInstanceID() < c->GetInstanceID()) return true;
      if (b2TestOverlap(&circle, 0, f->GetShape(), 0, xf, f->GetBody()->GetTransform())) found = c;
      return true;
    }
  } cb;
  cb.mask = layerMask;
  cb.circle.m_radius = radius;
  cb.xf.Set(b2Vec2(point.x, point.y), 0);
  b2AABB box;
  box.lowerBound.Set(point.x - radius, point.y - radius);
  box.upperBound.Set(point.x + radius, point.y + radius);
  impl_->world.QueryAABB(&cb, box);
  impl_->ForEachOutOfTree(box, [&](Collider2D* c) { cb.ReportFixture(c->fixture_); });
  return cb.found;
}

}  // namespace engine
