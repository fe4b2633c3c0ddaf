#pragma once
// The 2-D physics of one world: gravity, the layer collision matrix, the fixed physics step
// (bodies and colliders follow their transforms, Box2D solves, transforms follow the bodies,
// contact callbacks go out) and the ray and circle queries.
//
// Contacts. Solid contacts (collision enter and exit) come from Box2D and need a dynamic body
// on one side. Triggers are found by this layer's own pass every step, so a trigger sees every
// collider it overlaps whatever the body types (dynamic, kinematic or none) and whether the
// other is a trigger too, as long as one of the two has a body: two static colliders (those
// without a Rigidbody2D) never meet, nor do colliders of one body. Both kinds
// obey the layer matrix, read afresh every step, so a layer change takes effect at the next
// step. A collider that is disabled (or whose object goes inactive or is destroyed) raises its
// exits at once; enabled again it raises fresh enters at the next step, even within one frame.
// Callbacks reach the enabled components of the collider's object and, when the collider sits
// on a child of its body, of the body's object; objects marked for destruction get none.
//
// Queries. Rays and overlap tests see triggers as well as solid colliders; a ray that starts
// inside a collider does not report that collider. A layer mask of 0 means the default layers
// (every layer but kIgnoreRaycastLayer).

#include <cstdint>
#include <limits>
#include <memory>

#include "engine/core/Math.h"
#include "engine/core/World.h"

namespace engine {

class Collider2D;
class Rigidbody2D;

inline constexpr int kLayerCount = 32;
// Objects on this layer are skipped by queries made with the default mask.
inline constexpr int kIgnoreRaycastLayer = 2;
inline constexpr uint32_t kAllLayers = 0xffffffffu;
inline constexpr uint32_t kDefaultRaycastLayers = ~(1u << kIgnoreRaycastLayer);
inline constexpr uint32_t LayerBit(int layer) {
  return layer >= 0 && layer < kLayerCount ? 1u << layer : 0u;
}

// The result of a ray query; empty (false) when nothing was hit.
struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Vector2 point;
  Vector2 normal;
  float distance = 0;
  explicit operator bool() const { return collider != nullptr; }
};

class Physics2D final : public WorldService {
 public:
  explicit Physics2D(World& world);
  ~Physics2D() override;
  Physics2D(const Physics2D&) = delete;
  Physics2D& operator=(const Physics2D&) = delete;

  // The physics of the current world.
  static Physics2D& Current();

  Vector2 gravity() const;
  void SetGravity(Vector2 gravity);

  // The collision matrix: whether colliders on layers a and b meet (both ways; all pairs meet
  // until changed).
  void SetLayerCollision(int a, int b, bool collide);
  bool LayersCollide(int a, int b) const;
  // Every pair meets again; the matrix belongs to the world, so a scene's builder starts here.
  void ResetLayerCollisions();

  // The nearest collider on the mask's layers along the ray, within maxDistance (unbounded by
  // default).
  RaycastHit2D Raycast(Vector2 origin, Vector2 direction,
                       float maxDistance = std::numeric_limits<float>::infinity(),
                       uint32_t layerMask = 0);
  // A collider on the mask's layers that overlaps the circle (the earliest made, when several
  // do), or null.
  Collider2D* OverlapCircle(Vector2 point, float radius, uint32_t layerMask = 0);

  // One physics step of dt seconds; the world runs it on every fixed step.
  void Step(float dt);

  // ---- used by Rigidbody2D and Collider2D
  void AddBody(Rigidbody2D* body);
  void RemoveBody(Rigidbody2D* body);
  void AddCollider(Collider2D* collider);
  void RemoveCollider(Collider2D* collider);
  // Applies a changed trigger flag.
  void RefreshCollider(Collider2D* collider);
  // Gives the body the Box2D type its kind and colliders call for (see Rigidbody2D.h).
  void PlaceInSolver(Rigidbody2D* body);

 private:
  struct Impl;
  static Rigidbody2D* ResolveBody(Collider2D* c);
  void SyncToBodies();
  // Moves the bodies the layer moves itself by their velocity.
  void MoveLayerBodies(float dt);
  void SyncFromBodies();
  void TriggerPass();
  void Attach(Collider2D* c);
  void Detach(Collider2D* c);
  // Attaches the colliders left without a body by a body that went (see RemoveBody).
  void AttachParked();
  void UpdateGeometry(Collider2D* c);
  void DeliverEvents();

  World& world_;
  int hookId_ = 0;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
