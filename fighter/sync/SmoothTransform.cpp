/*
 * Keeps a remote copy's position close to its owner's. The writing side sends its position and its
 * movement per frame; the reading side checks the sample, projects it forward by its age and
 * stores a direction and a distance, which DoUpdate then walks off frame by frame. targetDistance
 * is the link between them: 0 means the copy is at rest.
 */
#include "fighter/sync/SmoothTransform.h"

#include <algorithm>
#include <cmath>

#include "core/UpdateManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/net/NetworkService.h"
#include "fighter/ArenaLinks.h"
#include "fighter/sync/RPCS.h"
#include "multiplayer/arena/ArenaComponents.h"

using engine::Vector3;

namespace {
// Samples beyond this distance from the origin are not positions of this arena.
constexpr float kMaxCoordinate = 1e5f;

bool Sane(Vector3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z) &&
         std::fabs(v.x) < kMaxCoordinate && std::fabs(v.y) < kMaxCoordinate &&
         std::fabs(v.z) < kMaxCoordinate;
}

UpdateManager* ArenaDispatcher() {
  ArenaComponents* arena = ArenaComponents::Get();
  return arena ? arena->update.Get() : nullptr;
}
}  // namespace

void SmoothTransform::Awake() {
  if (!myTransform) myTransform = transform();
  // Makes the slowdown meet full speed at arrivalDistance: with maxSpeed 10 and arrivalDistance 2
  // the factor is 5, so the speed is 10 at distance 2 and 5 at distance 1.
  arrivalSpeed = arrivalDistance > 0 ? maxSpeed / arrivalDistance : maxSpeed;
  if (auto* view = GetComponent<engine::NetworkView>()) view->Observe(this);
}

void SmoothTransform::Start() {
  prevPosition = myTransform->position();
  auto* view = GetComponent<engine::NetworkView>();
  if (!view || !view->idAssigned()) return;
  if (UpdateManager* dispatcher = ArenaDispatcher()) {
    dispatcher->Register(static_cast<IUpdate*>(this));
    // Remembered so that OnDestroyObject removes only what was registered, and does so once even
    // if called again before OnDestroy.
    registered_ = true;
  } else {
    engine::log::Warning("position sync: no arena dispatcher; the copy will not glide");
  }
}

void SmoothTransform::OnDestroy() {
  OnDestroyObject();
}

void SmoothTransform::OnDestroyObject() {
  if (!registered_) return;
  registered_ = false;
  if (UpdateManager* dispatcher = ArenaDispatcher())
    dispatcher->Remove(static_cast<IUpdate*>(this));
}

double SmoothTransform::NetworkTime() const {
  auto* net = gameObject()->world().FindService<engine::NetworkService>();
  return net ? net->time() : 0;
}

void SmoothTransform::Teleport(Vector3 to, double /*timeStamp*/) {
  // Drops the rest of a glide, or DoUpdate would move the copy on from its new place.
  targetDistance = 0;
  myTransform->SetPosition(to);
}

void SmoothTransform::UpdateState(Vector3 samplePos, Vector3 sampleVel, double timestamp) {
  if (!Sane(samplePos) || !Sane(sampleVel)) {
    engine::log::Warning("position sync: a sample out of range; ignored");
    return;
  }
  if (!arenalinks::InArena(samplePos)) {
    engine::log::Warning("position sync: a sample outside the arena; ignored");
    return;
  }
  pos = samplePos;
  vel = sampleVel;
  // Clocks that disagree can make a sample look newer than now; that counts as age 0, and an old
  // one is capped.
  deltaTime = std::clamp(float(NetworkTime() - timestamp), 0.f, kMaxSampleAge);
  // vel is movement per frame, so the age is turned into frames first: an age of 0.1 with a frame
  // time of 0.02 projects 5 frames ahead.
  target = pos + vel * (deltaTime / kNominalFrameTime);
  if (!arenalinks::InArena(target)) target = pos;  // an extrapolation out of the arena
  // The first sample places the copy at once, so it does not glide in from its spawn point.
  if (firstState) {
    firstState = false;
    targetDistance = 0;
    myTransform->SetPosition(target);
    return;
  }
  offset = target - myTransform->position();
  targetDistance = offset.Magnitude();
  // Avoids dividing by zero when the copy is already on target.
  targetDir = targetDistance > 0 ? offset / targetDistance : Vector3{};
}

void SmoothTransform::DoUpdate() {
  Vector3 now = myTransform->position();
  // Measured before the early return, so a copy that is not gliding still has a current velocity
  // to send.
  currentVelocity = now - prevPosition;
  prevPosition = now;
  if (targetDistance == 0) return;
  const float dt = gameObject()->world().time().deltaTime;
  speed = targetDistance > arrivalDistance ? maxSpeed : targetDistance * arrivalSpeed;
  velocity = targetDir * speed;
  // Never steps past the target; the last step equals the distance left, which brings it to
  // exactly 0.
  const float step = std::min(speed * dt, targetDistance);
  myTransform->SetPosition(now + targetDir * step);
  targetDistance -= step;
  if (targetDistance <= 0) targetDistance = 0;
}

void SmoothTransform::OnSerializeNetworkView(engine::NetworkStream& stream,
                                             const engine::MessageInfo& info) {
  if (stream.isWriting()) {
    Vector3 position = myTransform->position();
    stream.Serialize(position);
    stream.Serialize(currentVelocity);
    return;
  }
  if (!RPCS::FromOwnerOf(GetComponent<engine::NetworkView>(), "position sync", info)) return;
  Vector3 p, v;
  // Both values are read into locals first, so a sample that breaks off halfway changes nothing.
  if (!stream.Serialize(p) || !stream.Serialize(v)) return;
  UpdateState(p, v, info.timestamp);
}
