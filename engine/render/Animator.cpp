/*
 * Plays controller states by turning elapsed time into sprites on the renderers that the clip's
 * tracks name. Awake enrols each animator with a per-world service that ticks the active ones
 * after LateUpdate. A tick advances time, takes at most one transition, samples the resulting
 * state and only then calls clip-end listeners. Transitions are tested against the advanced time,
 * so the order of these steps matters. A state_ of -1 means nothing plays, and both Tick and
 * Sample then return at once.
 */
#include "engine/render/Animator.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {
namespace {

// Ticks every animator of a world once per frame, after LateUpdate.
class Animators : public WorldService {
 public:
  explicit Animators(World& world) : world_(world) {
    // Loaders are registered when the world's first animator awakes and creates this service.
    RegisterAnimationLoaders(world.resources());
    hook_ = world.AddHook(HookPoint::PostLateUpdate, [this] { TickAll(); });
  }
  ~Animators() override { world_.RemoveHook(hook_); }
  void Add(Animator* a) { animators_.push_back(a); }

 private:
  void TickAll() {
    // Entries whose animator has been destroyed are dropped here, so animators need not
    // unregister.
    std::erase_if(animators_, [](const Ref<Animator>& a) { return !a; });
    auto list = animators_;  // a listener may add animators
    for (auto& ref : list) {
      Animator* a = ref.Get();
      // Tested just before each tick, because a listener called by an earlier animator may have
      // destroyed or disabled this one.
      if (a && !a->IsDestroying() && a->isActiveAndEnabled()) a->Tick(world_.time().deltaTime);
    }
  }
  World& world_;
  int hook_ = 0;
  std::vector<Ref<Animator>> animators_;
};

}  // namespace

void Animator::Awake() {
  gameObject()->world().Service<Animators>().Add(this);
}

void Animator::OnEnable() {
  if (controller_) Enter(controller_->defaultState());
}

void Animator::SetController(std::shared_ptr<AnimatorController> controller) {
  controller_ = std::move(controller);
  // Triggers and cached renderers belong to the old controller's run; ints_ is left alone so that
  // parameters survive the change.
  triggers_.clear();
  targets_.clear();
  state_ = -1;
  if (controller_) {
    Enter(controller_->defaultState());
    // A disabled animator leaves its sprites untouched until it runs again.
    if (isActiveAndEnabled()) Sample();
  }
}

void Animator::SetTrigger(std::string_view name) {
  triggers_.emplace(name);
}

void Animator::ResetTrigger(std::string_view name) {
  if (auto it = triggers_.find(name); it != triggers_.end()) triggers_.erase(it);
}

bool Animator::IsTriggerSet(std::string_view name) const {
  return triggers_.find(name) != triggers_.end();
}

void Animator::SetInteger(std::string_view name, int value) {
  ints_[std::string(name)] = value;
}

int Animator::GetInteger(std::string_view name) const {
  if (auto it = ints_.find(name); it != ints_.end()) return it->second;
  if (controller_)
    if (auto it = controller_->intDefaults().find(name); it != controller_->intDefaults().end())
      return it->second;
  return 0;
}

std::string Animator::currentStateName() const {
  if (!controller_ || state_ < 0 || size_t(state_) >= controller_->states().size()) return {};
  return controller_->states()[size_t(state_)].name;
}

float Animator::normalizedTime() const {
  if (!controller_ || state_ < 0 || size_t(state_) >= controller_->states().size()) return 0;
  const auto& clip = controller_->states()[size_t(state_)].clip;
  return clip && clip->length > 0 ? time_ / clip->length : 0;
}

int Animator::AddClipEndListener(std::function<void(const std::string&)> listener) {
  int id = nextListener_++;
  listeners_.emplace_back(id, std::move(listener));
  return id;
}

void Animator::RemoveClipEndListener(int id) {
  std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

void Animator::Enter(int state) {
  // A negative state turns into a huge size_t and fails the range test, so it ends as -1, as does
  // state 0 of a controller without states.
  state_ = controller_ && size_t(state) < controller_->states().size() ? state : -1;
  time_ = 0;
}

bool Animator::ConditionsHold(const AnimatorController::Transition& t) const {
  if (!t.trigger.empty() && !IsTriggerSet(t.trigger)) return false;
  // A negative exitTime sets no time limit; 1 holds the transition back until the clip has played
  // through once.
  if (t.exitTime >= 0 && normalizedTime() < t.exitTime) return false;
  for (const auto& c : t.conditions) {
    int v = GetInteger(c.parameter);
    bool ok = c.mode == AnimatorController::Mode::Equals     ? v == c.value
              : c.mode == AnimatorController::Mode::NotEqual ? v != c.value
              : c.mode == AnimatorController::Mode::Greater  ? v > c.value
                                                             : v < c.value;
    if (!ok) return false;
  }
  return true;
}

void Animator::Tick(float dt) {
  if (!controller_ || state_ < 0) return;
  // A negative or non-finite step would corrupt time_ for good, so it counts as no time.
  if (!std::isfinite(dt) || dt < 0) dt = 0;
  std::string ended;
  if (const auto& clip = controller_->states()[size_t(state_)].clip; clip && clip->length > 0) {
    float before = time_ / clip->length;
    time_ += dt;
    float after = time_ / clip->length;
    // With length 0.5, going from 0.45 to 0.55 takes the ratio from 0.9 to 1.1: a looping clip
    // crosses a whole number, and another crosses 1 this one time. The name is copied because the
    // state may change before listeners hear of it.
    if (clip->loop ? std::floor(after) > std::floor(before) : (before < 1 && after >= 1))
      ended = clip->name;
  }
  // At most one transition a frame: those from any state first, then the state's own.
  const AnimatorController::Transition* taken = nullptr;
  for (int pass = 0; pass < 2 && !taken; ++pass)
    for (const auto& t : controller_->transitions()) {
      // Pass 0 looks at transitions with from -1, which stands for any state, and pass 1 at those
      // leaving the current state. Within a pass the first match in list order wins.
      if (pass == 0 ? t.from != -1 : t.from != state_) continue;
      if (pass == 0 && t.to == state_ && !t.canTransitionToSelf) continue;
      if (!ConditionsHold(t)) continue;
      taken = &t;
      break;
    }
  if (taken) {
    // Only the trigger of the transition taken is used up; others stay set for later frames.
    if (!taken->trigger.empty()) ResetTrigger(taken->trigger);
    Enter(taken->to);
  }
  Sample();
  if (!ended.empty()) {
    // Listeners run last, on a copy, so one may replace the controller or remove itself without
    // disturbing this tick.
    auto listeners = listeners_;
    for (auto& [id, fn] : listeners) fn(ended);
  }
}

SpriteRenderer* Animator::Target(const std::string& path) {
  // A cached renderer is used while it lives; a missing or destroyed one is looked up again on
  // each call, so objects created later are found.
  auto it = targets_.find(path);
  if (it != targets_.end())
    if (SpriteRenderer* r = it->second.Get(); r && !r->IsDestroying()) return r;
  Transform* t = path.empty() ? transform() : transform()->Find(path);
  SpriteRenderer* r = t ? t->gameObject()->GetComponent<SpriteRenderer>() : nullptr;
  targets_[path] = r;
  return r;
}

void Animator::Sample() {
  if (!controller_ || state_ < 0) return;
  const auto& clip = controller_->states()[size_t(state_)].clip;
  if (!clip) return;
  float t = time_;
  // At time 1.2 a looping clip of length 0.5 shows time 0.2, while any other clip holds at its
  // end.
  if (clip->length > 0) t = clip->loop ? std::fmod(time_, clip->length) : std::min(t, clip->length);
  for (const auto& track : clip->tracks) {
    if (track.frames.empty()) continue;
    SpriteRenderer* r = Target(track.path);
    if (!r) continue;
    // Relies on frames sorted by time. With frames at 0, 0.1 and 0.2, time 0.15 stops at the third
    // and keeps the second; a time before the first frame shows the first. The small margin
    // absorbs float rounding.
    const AnimationClip::Frame* frame = &track.frames.front();
    for (const auto& f : track.frames) {
      if (f.time > t + 1e-6f) break;
      frame = &f;
    }
    if (r->sprite() != frame->sprite) r->SetSprite(frame->sprite);
  }
}

}  // namespace engine
