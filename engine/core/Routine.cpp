#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/World.h"

namespace engine {

// ---- Routine -------------------------------------------------------------------------------

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (handle_) handle_.destroy();
    handle_ = std::exchange(o.handle_, {});
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();  // never started
}

void Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
  if (RoutineState* s = h.promise().state) s->scheduler->Finished(s);
}

void Routine::promise_type::unhandled_exception() {
  std::string name = state ? state->name : std::string();
  try {
    throw;
  } catch (const std::exception& e) {
    log::Error(log::Cat("routine '", name, "' failed: ", e.what()));
  } catch (...) {
    log::Error(log::Cat("routine '", name, "' failed"));
  }
}

bool RoutineChildAwaiter::await_suspend(Routine::Handle parent) {
  RoutineState* s = parent.promise().state;
  return s->scheduler->StartChild(s, std::move(child));
}

// ---- Handles and awaiters --------------------------------------------------------------------

bool RoutineHandle::IsRunning() const {
  return scheduler_ && scheduler_->IsRunning(id_);
}
void RoutineHandle::Stop() const {
  if (scheduler_) scheduler_->Stop(id_);
}
void RoutineHandle::Pause() const {
  if (scheduler_) scheduler_->Pause(id_);
}
void RoutineHandle::Resume() const {
  if (scheduler_) scheduler_->Resume(id_);
}
bool RoutineHandle::IsPaused() const {
  return scheduler_ && scheduler_->IsPaused(id_);
}

void WaitForSeconds::await_suspend(Routine::Handle h) const {
  RoutineState* s = h.promise().state;
  s->scheduler->BeginWait(s, RoutineWait::Seconds);
  s->resumeAt = s->scheduler->world().time().time + double(seconds);
}
void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
  RoutineState* s = h.promise().state;
  s->scheduler->BeginWait(s, RoutineWait::Realtime);
  s->resumeAt = s->scheduler->world().time().unscaledTime + double(seconds);
}
void NextFrame::await_suspend(Routine::Handle h) const {
  RoutineState* s = h.promise().state;
  s->scheduler->BeginWait(s, RoutineWait::Frame);
}
void EndOfFrame::await_suspend(Routine::Handle h) const {
  RoutineState* s = h.promise().state;
  s->scheduler->BeginWait(s, RoutineWait::EndOfFrame);
}
void WaitUntil::await_suspend(Routine::Handle h) const {
  RoutineState* s = h.promise().state;
  s->scheduler->BeginWait(s, RoutineWait::Until);
  s->condition = condition;
}
void WaitWhile::await_suspend(Routine::Handle h) const {
  RoutineState* s = h.promise().state;
  s->scheduler->BeginWait(s, RoutineWait::While);
  s->condition = condition;
}
void WaitForRoutine::await_suspend(Routine::Handle h) const {
  RoutineState* s = h.promise().state;
  s->scheduler->BeginWait(s, RoutineWait::Child);
  s->child = routine.id();
}

// ---- Scheduler -------------------------------------------------------------------------------

RoutineScheduler::~RoutineScheduler() {
  // A frame's destructor may start or stop routines: take the list first.
  while (!states_.empty()) {
    auto states = std::move(states_);
    states_.clear();
    byId_.clear();
    for (auto& s : states)
      if (s->handle) std::exchange(s->handle, {}).destroy();
  }
}

RoutineHandle RoutineScheduler::Start(Routine routine, Object* owner, std::string name,
                                      std::string tag) {
  Routine::Handle h = routine.Release();
  if (!h) return {};
  auto state = std::make_unique<RoutineState>();
  RoutineState* s = state.get();
  s->scheduler = this;
  s->id = nextId_++;
  s->handle = h;
  s->name = std::move(name);
  s->tag = std::move(tag);
  if (owner) {
    s->bound = true;
    s->owner = owner;
    if (auto* go = dynamic_cast<GameObject*>(owner))
      s->ownerObject = go;
    else if (auto* c = dynamic_cast<Component*>(owner))
      s->ownerObject = c->gameObject();
  }
  h.promise().state = s;
  byId_[s->id] = s;
  states_.push_back(std::move(state));
  RoutineHandle handle(this, s->id);
  ResumeState(s);
  return handle;
}

RoutineState* RoutineScheduler::Find(uint64_t id) const {
  auto it = byId_.find(id);
  return it == byId_.end() ? nullptr : it->second;
}

bool RoutineScheduler::IsRunning(uint64_t id) const {
  RoutineState* s = Find(id);
  return s && !s->killed && !s->finished;
}

bool RoutineScheduler::IsPaused(uint64_t id) const {
  RoutineState* s = Find(id);
  return s && s->paused && !s->killed && !s->finished;
}

void RoutineScheduler::Stop(uint64_t id) {
  if (RoutineState* s = Find(id)) Kill(s);
}

void RoutineScheduler::Pause(uint64_t id) {
  RoutineState* s = Find(id);
  if (!s || s->paused || s->killed || s->finished) return;
  s->paused = true;
  const Time& t = world_.time();
  if (s->wait == RoutineWait::Seconds) s->pausedRemaining = s->resumeAt - t.time;
  if (s->wait == RoutineWait::Realtime) s->pausedRemaining = s->resumeAt - t.unscaledTime;
}

void RoutineScheduler::Resume(uint64_t id) {
  RoutineState* s = Find(id);
  if (!s || !s->paused) return;
  s->paused = false;
  const Time& t = world_.time();
  if (s->wait == RoutineWait::Seconds) s->resumeAt = t.time + s->pausedRemaining;
  if (s->wait == RoutineWait::Realtime) s->resumeAt = t.unscaledTime + s->pausedRemaining;
  if (s->wait == RoutineWait::Ready) readied_ = true;
}

bool RoutineScheduler::Matches(const RoutineState* s, const Object* owner) const {
  if (!owner || !s->bound) return false;
  if (s->owner.Get() == owner) return true;
  return s->ownerObject == owner;
}

void RoutineScheduler::Stop(const Object* owner, std::string_view name) {
  for (size_t i = 0; i < states_.size(); ++i) {
    RoutineState* s = states_[i].get();
    if (!s->killed && !s->finished && s->name == name && Matches(s, owner)) Kill(s);
  }
}

void RoutineScheduler::StopAll(const Object* owner) {
  for (size_t i = 0; i < states_.size(); ++i) {
    RoutineState* s = states_[i].get();
    if (!s->killed && !s->finished && Matches(s, owner)) Kill(s);
  }
}

void RoutineScheduler::OwnerDestroyed(const Object* owner) {
  StopAll(owner);
}

void RoutineScheduler::KillByTag(std::string_view tag) {
  for (size_t i = 0; i < states_.size(); ++i) {
    RoutineState* s = states_[i].get();
    if (!s->killed && !s->finished && s->tag == tag) Kill(s);
  }
}

void RoutineScheduler::StopEverything() {
  for (size_t i = 0; i < states_.size(); ++i) {
    RoutineState* s = states_[i].get();
    if (!s->killed && !s->finished) Kill(s);
  }
  if (depth_ == 0) Sweep();  // no routine is on the stack: free the frames now
}

int RoutineScheduler::RunningCount() const {
  int n = 0;
  for (auto& s : states_) n += !s->killed && !s->finished;
  return n;
}

int RoutineScheduler::RunningCount(const Object* owner, std::string_view name) const {
  int n = 0;
  for (auto& s : states_)
    n += !s->killed && !s->finished && s->name == name && Matches(s.get(), owner);
  return n;
}

void RoutineScheduler::Kill(RoutineState* s) {
  if (s->killed || s->finished) return;
  s->killed = true;
  if (s->wait == RoutineWait::Child)
    if (RoutineState* c = Find(s->child); c && c->parent == s->id) Kill(c);
  if (s->parent)
    if (RoutineState* p = Find(s->parent);
        p && !p->killed && p->wait == RoutineWait::Child && p->child == s->id) {
      p->wait = RoutineWait::Ready;
      readied_ = true;
    }
}

void RoutineScheduler::Finished(RoutineState* s) {
  s->finished = true;
  if (!s->parent) return;
  RoutineState* p = Find(s->parent);
  if (p && !p->killed && p->wait == RoutineWait::Child && p->child == s->id) {
    p->wait = RoutineWait::Ready;
    readied_ = true;
  }
}

void RoutineScheduler::BeginWait(RoutineState* s, RoutineWait wait) {
  s->wait = wait;
  s->frame = world_.time().frameCount;
  if (wait == RoutineWait::EndOfFrame && world_.phase() == FramePhase::EndOfFrame) s->frame += 1;
}

bool RoutineScheduler::StartChild(RoutineState* parent, Routine child) {
  // A stopped parent, or one whose owner is gone, never resumes and starts nothing.
  if (parent->killed) return true;
  Object* owner = parent->bound ? parent->owner.Get() : nullptr;
  if (parent->bound && !owner) return true;
  parent->wait = RoutineWait::Child;
  RoutineHandle h = Start(std::move(child), owner, {}, parent->tag);
  RoutineState* c = Find(h.id());
  if (!c) {
    parent->wait = RoutineWait::None;
    return false;
  }
  c->parent = parent->id;
  parent->child = c->id;
  if (parent->killed) {
    Kill(c);  // the child's first step stopped its parent: the child goes with it
    return true;
  }
  if (c->finished) {
    parent->wait = RoutineWait::None;
    return false;  // the child ended at once: carry on without suspending
  }
  return true;
}

void RoutineScheduler::ResumeState(RoutineState* s) {
  if (s->killed || s->finished || s->running) return;
  s->wait = RoutineWait::None;
  s->condition = nullptr;
  s->running = true;
  ++depth_;
  s->handle.resume();
  --depth_;
  s->running = false;
}

bool RoutineScheduler::Ready(RoutineState* s, bool endOfFrame) const {
  if (s->paused || s->killed || s->finished || s->running) return false;
  const Time& t = world_.time();
  constexpr double kEps = 1e-6;
  switch (s->wait) {
    case RoutineWait::None:
      return false;
    case RoutineWait::Ready:
      return true;
    case RoutineWait::Seconds:
      return !endOfFrame && t.time + kEps >= s->resumeAt;
    case RoutineWait::Realtime:
      return !endOfFrame && t.unscaledTime + kEps >= s->resumeAt;
    case RoutineWait::Frame:
      return !endOfFrame && t.frameCount > s->frame;
    case RoutineWait::EndOfFrame:
      return endOfFrame && t.frameCount >= s->frame;
    case RoutineWait::Until:
      return !endOfFrame && t.frameCount > s->frame && s->condition && s->condition();
    case RoutineWait::While:
      return !endOfFrame && t.frameCount > s->frame && !(s->condition && s->condition());
    case RoutineWait::Child: {
      if (endOfFrame) return false;
      RoutineState* c = Find(s->child);
      return !c || c->killed || c->finished;
    }
  }
  return false;
}

void RoutineScheduler::RunPass(bool endOfFrame) {
  readied_ = false;
  const size_t n = states_.size();
  for (size_t i = 0; i < n && i < states_.size(); ++i) {
    RoutineState* s = states_[i].get();
    if (s->killed || s->finished) continue;
    if (s->bound && !s->owner) {
      Kill(s);
      continue;
    }
    if (Ready(s, endOfFrame)) ResumeState(s);
  }
  for (int guard = 0; readied_ && guard < 10000; ++guard) {
    readied_ = false;
    for (size_t i = 0; i < states_.size(); ++i) {
      RoutineState* s = states_[i].get();
      if (s->wait == RoutineWait::Ready && !s->paused && !s->killed && !s->finished) {
        if (s->bound && !s->owner) {
          Kill(s);
          continue;
        }
        ResumeState(s);
      }
    }
  }
  if (depth_ == 0) Sweep();
}

void RoutineScheduler::RunFramePass() {
  RunPass(false);
}
void RoutineScheduler::RunEndOfFramePass() {
  RunPass(true);
}

void RoutineScheduler::Sweep() {
  auto live = std::stable_partition(states_.begin(), states_.end(), [](const auto& s) {
    return !(s->killed || s->finished) || s->running;
  });
  if (live == states_.end()) return;
  // Out of the list before any frame goes: a frame's destructor may start or stop routines.
  std::vector<std::unique_ptr<RoutineState>> dead(std::make_move_iterator(live),
                                                  std::make_move_iterator(states_.end()));
  states_.erase(live, states_.end());
  for (auto& s : dead) byId_.erase(s->id);
  for (auto& s : dead)
    if (s->handle) std::exchange(s->handle, {}).destroy();
}

}  // namespace engine
