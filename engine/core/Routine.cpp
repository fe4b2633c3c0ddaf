/*
 * Runs coroutines in frame passes, in the order they were started. Start gives a coroutine a
 * rising id and runs it to its first wait; the awaiter only records that wait, and Park files the
 * routine in the matching list or timer heap once the resume returns. RunPass gathers the filed
 * routines into queue_ by id, and Drain resumes those that are due and files the rest anew.
 * Stopping or finishing only marks a state and lists it in dying_; Sweep frees the frames later,
 * since a routine may be stopped while it is still on the stack.
 */
#include <algorithm>
#include <cstdint>
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/World.h"

namespace engine {
namespace {
// Orders a heap so that its front is the earliest routine.
constexpr auto Later = [](const auto& a, const auto& b) { return b.id < a.id; };
}  // namespace

// ---- Routine -------------------------------------------------------------------------------

Routine& Routine::operator=(Routine&& o) noexcept {
  // Without this check a move onto itself would destroy the frame and then keep the dead handle.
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
  // The frame stays suspended at its end and is freed by Sweep. A coroutine that was never given
  // to Start has no state and nobody to tell.
  if (RoutineState* s = h.promise().state) s->scheduler->Finished(s);
}

// The rethrow only serves to find the exception's type. Nothing leaves this method, so the
// coroutine goes on to its final suspend and a waiting parent resumes as after a normal end.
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

// True keeps the parent suspended; false lets it carry on at once, without a trip through the
// lists.
bool RoutineChildAwaiter::await_suspend(Routine::Handle parent) {
  RoutineState* s = parent.promise().state;
  return s->scheduler->StartChild(s, std::move(child));
}

// ---- Handles and awaiters --------------------------------------------------------------------

bool RoutineHandle::IsRunning() const {
  // A handle holds an id, not a state. Ids are not reused, so a handle kept after its routine was
  // swept finds nothing, and its calls have no effect.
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
  // Setting the deadline after BeginWait is early enough, because Park reads it only after the
  // resume has returned. A wait of 0.5 begun at time 10 is due at 10.5.
  s->resumeAt = s->scheduler->world().time().time + double(seconds);
}
void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
  RoutineState* s = h.promise().state;
  s->scheduler->BeginWait(s, RoutineWait::Realtime);
  s->resumeAt = s->scheduler->world().time().unscaledTime + double(seconds);
}
void EndOfFrame::await_suspend(Routine::Handle h) const {
  RoutineState* s = h.promise().state;
  s->scheduler->BeginWait(s, RoutineWait::EndOfFrame);
}
void WaitUntil::await_suspend(Routine::Handle h) const {
  RoutineState* s = h.promise().state;
  s->scheduler->BeginWait(s, RoutineWait::Until);
  // The condition is first tested in the frame after this one, since Ready asks for a later frame
  // than the one BeginWait noted.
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
  // Only the waiter learns of this link: the other routine's parent is not set. So stopping the
  // waiter leaves the other one running, and its end is noticed by polling in Ready, not by a call
  // from Finished.
  s->child = routine.id();
}

// ---- Scheduler -------------------------------------------------------------------------------

RoutineScheduler::~RoutineScheduler() {
  // A frame's destructor may start or stop routines: take the list first.
  while (!states_.empty()) {
    // Routines started by a destructor land in the emptied states_, so the outer loop goes round
    // until none are left. With byId_ cleared, a Stop from a destructor no longer finds the
    // routines being destroyed.
    auto states = std::move(states_);
    states_.clear();
    byId_.clear();
    byObject_.clear();
    dying_.clear();
    for (auto& s : states)
      if (s->handle) {
        // The status lives in the frame's promise, so it is copied out before the frame goes.
        s->endStatus = s->status();
        std::exchange(s->handle, {}).destroy();
      }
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
    // A bound routine is killed at its next visit once its owner is gone; an unbound one has no
    // such tie.
    h.promise().bound = true;
    h.promise().owner = owner;
    if (auto* go = dynamic_cast<GameObject*>(owner))
      s->ownerObject = go;
    else if (auto* c = dynamic_cast<Component*>(owner))
      s->ownerObject = c->gameObject();
    // A component's routine is listed under its game object, so one lookup serves calls made with
    // either of them.
    if (s->ownerObject) byObject_[s->ownerObject].push_back(s);
  }
  h.promise().state = s;
  byId_[s->id] = s;
  states_.push_back(std::move(state));
  RoutineHandle handle(this, s->id);
  // The first step runs inside Start, so by the time the caller gets the handle the routine may
  // already have finished or been stopped.
  ResumeState(s);
  return handle;
}

RoutineState* RoutineScheduler::Find(uint64_t id) const {
  auto it = byId_.find(id);
  return it == byId_.end() ? nullptr : it->second;
}

bool RoutineScheduler::IsRunning(uint64_t id) const {
  RoutineState* s = Find(id);
  // A killed or finished state can still be found until Sweep takes it out of byId_, so finding it
  // is not enough.
  return s && !s->killed() && !s->finished();
}

bool RoutineScheduler::IsPaused(uint64_t id) const {
  RoutineState* s = Find(id);
  return s && s->paused() && !s->killed() && !s->finished();
}

void RoutineScheduler::Stop(uint64_t id) {
  if (RoutineState* s = Find(id)) Kill(s);
}

// A timed wait already under way is turned into the time left: due at 12 and paused at 10.5 leaves
// 1.5, and a Resume at 20 makes it due at 21.5. The entry already filed is not removed; a visit to
// a paused routine drops it.
void RoutineScheduler::Pause(uint64_t id) {
  RoutineState* s = Find(id);
  if (!s || s->paused() || s->killed() || s->finished()) return;
  s->Set(RoutineState::kPaused, true);
  const Time& t = world_.time();
  if (s->wait() == RoutineWait::Seconds) s->pausedRemaining = s->resumeAt - t.time;
  if (s->wait() == RoutineWait::Realtime) s->pausedRemaining = s->resumeAt - t.unscaledTime;
}

void RoutineScheduler::Resume(uint64_t id) {
  RoutineState* s = Find(id);
  if (!s || !s->paused()) return;
  s->Set(RoutineState::kPaused, false);
  const Time& t = world_.time();
  if (s->wait() == RoutineWait::Seconds) s->resumeAt = t.time + s->pausedRemaining;
  if (s->wait() == RoutineWait::Realtime) s->resumeAt = t.unscaledTime + s->pausedRemaining;
  // Filed again because a pass may have dropped the old entry meanwhile. If it did not, the
  // routine is filed twice, which Visit and the timer count sort out.
  Park(s);
}

// A game object matches its own routines and those of its components, while a component matches
// only its own. The second test compares with the object noted at Start, so it holds even when the
// owning component is already gone.
bool RoutineScheduler::Matches(const RoutineState* s, const Object* owner) const {
  if (!owner || !s->bound()) return false;
  if (s->owner().Get() == owner) return true;
  return s->ownerObject == owner;
}

// The list covers the whole game object: asked for one component, it also holds the routines of
// its siblings, so callers must still check Matches.
std::vector<RoutineState*>* RoutineScheduler::OfObject(const Object* owner) {
  const GameObject* object = dynamic_cast<const GameObject*>(owner);
  if (auto* c = dynamic_cast<const Component*>(owner)) object = c->gameObject();
  auto it = object ? byObject_.find(object) : byObject_.end();
  return it == byObject_.end() ? nullptr : &it->second;
}

void RoutineScheduler::Stop(const Object* owner, std::string_view name) {
  auto* list = OfObject(owner);
  if (!list) return;
  // Kill changes no list: it only marks.
  for (RoutineState* s : *list)
    if (!s->killed() && !s->finished() && s->name == name && Matches(s, owner)) Kill(s);
}

void RoutineScheduler::StopAll(const Object* owner) {
  auto* list = OfObject(owner);
  if (!list) return;
  for (RoutineState* s : *list)
    if (!s->killed() && !s->finished() && Matches(s, owner)) Kill(s);
}

void RoutineScheduler::OwnerDestroyed(const Object* owner) {
  StopAll(owner);
}

// Children are started with their parent's tag, so the tag reaches them too.
void RoutineScheduler::KillByTag(std::string_view tag) {
  for (size_t i = 0; i < states_.size(); ++i) {
    RoutineState* s = states_[i].get();
    if (!s->killed() && !s->finished() && s->tag == tag) Kill(s);
  }
}

void RoutineScheduler::StopEverything() {
  for (size_t i = 0; i < states_.size(); ++i) {
    RoutineState* s = states_[i].get();
    if (!s->killed() && !s->finished()) Kill(s);
  }
  // inPass_ is needed beside depth_ because Drain makes its last late visits after lowering
  // depth_. Sweep takes freed frames out of the filed lists but not out of queue_ or late_, which
  // a pass is still reading.
  if (depth_ == 0 && !inPass_) Sweep();  // no routine is on the stack: free the frames now
}

// Counts what has not ended, so waiting and paused routines are included.
int RoutineScheduler::RunningCount() const {
  int n = 0;
  for (auto& s : states_) n += !s->killed() && !s->finished();
  return n;
}

int RoutineScheduler::RunningCount(const Object* owner, std::string_view name) const {
  int n = 0;
  for (auto& s : states_)
    n += !s->killed() && !s->finished() && s->name == name && Matches(s.get(), owner);
  return n;
}

void RoutineScheduler::Ended(RoutineState* s) {
  // A routine that stops itself and then runs to its end comes here twice. Listed twice, it would
  // be swept and counted as a husk twice.
  if (s->dying) return;
  s->dying = true;
  dying_.push_back(s);
}

// Only marks and files; it frees nothing. A routine killed while it runs goes on to its next
// suspension, where Park refuses to file it.
void RoutineScheduler::Kill(RoutineState* s) {
  if (s->killed() || s->finished()) return;
  // Marked before the child is killed below: the child's own Kill looks back at this routine and
  // must not make it ready.
  s->Set(RoutineState::kKilled, true);
  Ended(s);
  // An awaited child goes with its parent. The parent check spares a routine that was merely
  // waited for through WaitForRoutine.
  if (s->wait() == RoutineWait::Child)
    if (RoutineState* c = Find(s->child); c && c->parent == s->id) Kill(c);
  if (s->parent)
    if (RoutineState* p = Find(s->parent);
        p && !p->killed() && p->wait() == RoutineWait::Child && p->child == s->id) {
      // A parent whose child is stopped from elsewhere is not stopped with it: it carries on as if
      // the child had ended.
      p->wait() = RoutineWait::Ready;
      Park(p);
    }
}

void RoutineScheduler::Finished(RoutineState* s) {
  s->Set(RoutineState::kFinished, true);
  Ended(s);
  // The link is still unset when a child ends within its first step, as StartChild sets it after
  // Start returns. StartChild handles that case itself.
  if (!s->parent) return;
  RoutineState* p = Find(s->parent);
  if (p && !p->killed() && p->wait() == RoutineWait::Child && p->child == s->id) {
    p->wait() = RoutineWait::Ready;
    Park(p);
  }
}

void RoutineScheduler::BeginWait(RoutineState* s, RoutineWait wait) {
  s->wait() = wait;
  s->frame() = world_.time().frameCount;
  // An end-of-frame wait begun earlier in frame 7 is met in frame 7; one begun during that frame's
  // end-of-frame phase must hold until frame 8.
  if (wait == RoutineWait::EndOfFrame && world_.phase() == FramePhase::EndOfFrame) s->frame() += 1;
}

// Files a routine by the wait it stands at. A paused one is left out until Resume files it again,
// and a wait of None means there is nothing to file.
void RoutineScheduler::Park(RoutineState* s) {
  if (s->killed() || s->finished() || s->paused()) return;
  switch (s->wait()) {
    case RoutineWait::None:
      return;
    case RoutineWait::Seconds:
    case RoutineWait::Realtime: {
      auto& timers = s->wait() == RoutineWait::Seconds ? gameTimers_ : realTimers_;
      // The raised count makes any earlier timer of this routine stale: with the count at 2, an
      // entry numbered 1 is ignored when it comes up.
      timers.push_back({s->resumeAt, s->id, ++s->timer});
      std::push_heap(timers.begin(), timers.end());
      break;
    }
    case RoutineWait::Frame:
    case RoutineWait::Until:
    case RoutineWait::While:
    case RoutineWait::Child:
      // Ids mostly arrive rising, which lets RunPass skip its order check. Filing 5 after 9 clears
      // the flag.
      if (!polled_.empty() && s->id < polled_.back().id) polledInOrder_ = false;
      polled_.push_back({s->id, s->handle});
      break;
    case RoutineWait::EndOfFrame:
      endOfFrame_.push_back({s->id, s->handle});
      break;
    case RoutineWait::Ready:
      ready_.push_back({s->id, s->handle});
      break;
  }
  // One that comes due behind the pass's cursor, among those the pass covers, runs in it (not
  // the running one, whose id is the cursor, nor one started during the pass).
  if (inPass_ && s->id > cursor_ && s->id < limit_ &&
      (!readyOnly_ || s->wait() == RoutineWait::Ready)) {
    // A heap, because routines can be readied in any order but must be visited by id.
    late_.push_back({s->id, s->handle});
    std::push_heap(late_.begin(), late_.end(), Later);
  }
}

bool RoutineScheduler::StartChild(RoutineState* parent, Routine child) {
  // A stopped parent, or one whose owner is gone, never resumes and starts nothing.
  if (parent->killed()) return true;
  // The child runs under its parent's owner and tag, so whatever stops the parent by either also
  // applies to the child.
  Object* owner = parent->bound() ? parent->owner().Get() : nullptr;
  if (parent->bound() && !owner) return true;
  parent->wait() = RoutineWait::Child;
  RoutineHandle h = Start(std::move(child), owner, {}, parent->tag);
  RoutineState* c = Find(h.id());
  // An empty coroutine gave no id, so there is nothing to wait for.
  if (!c) {
    parent->wait() = RoutineWait::None;
    return false;
  }
  // The id is known only after Start, which has already run the child's first step. A parent
  // stopped or a child ended during that step therefore has to be checked for here.
  c->parent = parent->id;
  parent->child = c->id;
  if (parent->killed()) {
    Kill(c);  // the child's first step stopped its parent: the child goes with it
    return true;
  }
  if (c->finished()) {
    parent->wait() = RoutineWait::None;
    return false;  // the child ended at once: carry on without suspending
  }
  return true;
}

void RoutineScheduler::ResumeState(RoutineState* s) {
  // Resuming a coroutine that is already running is undefined, so one on the stack is left alone.
  if (s->killed() || s->finished() || s->running()) return;
  // Cleared before the resume, since the routine may set a new condition while it runs.
  if (s->wait() == RoutineWait::Until || s->wait() == RoutineWait::While) s->condition = nullptr;
  s->wait() = RoutineWait::None;
  s->Set(RoutineState::kRunning, true);
  // While this is above zero no Sweep is made, so a routine can stop everything, itself included,
  // without its frame being freed beneath it.
  ++depth_;
  s->handle.resume();
  --depth_;
  s->Set(RoutineState::kRunning, false);
  // A next-frame wait gets its frame number here: resumed in frame 7, it is not due before frame
  // 8.
  if (s->wait() == RoutineWait::Frame) s->frame() = world_.time().frameCount;
  Park(s);  // the wait it stopped at
}

// Tells whether the wait is over in this kind of pass. The end-of-frame pass meets only EndOfFrame
// and Ready waits; the frame pass meets all but EndOfFrame.
bool RoutineScheduler::Ready(RoutineState* s, bool endOfFrame) const {
  if (s->paused() || s->killed() || s->finished() || s->running()) return false;
  const Time& t = world_.time();
  // Allows for rounding in summed times: ten steps of 0.1 add up to 0.9999999999999999 and must
  // still meet a deadline of 1.
  constexpr double kEps = 1e-6;
  switch (s->wait()) {
    case RoutineWait::None:
      return false;
    case RoutineWait::Ready:
      return true;
    case RoutineWait::Seconds:
      return !endOfFrame && t.time + kEps >= s->resumeAt;
    case RoutineWait::Realtime:
      return !endOfFrame && t.unscaledTime + kEps >= s->resumeAt;
    case RoutineWait::Frame:
      return !endOfFrame && t.frameCount > s->frame();
    case RoutineWait::EndOfFrame:
      return endOfFrame && t.frameCount >= s->frame();
    case RoutineWait::Until:
      // The condition comes last, so it is not called in the frame the wait began. An empty
      // condition never ends an Until, but ends a While in the next frame.
      return !endOfFrame && t.frameCount > s->frame() && s->condition && s->condition();
    case RoutineWait::While:
      return !endOfFrame && t.frameCount > s->frame() && !(s->condition && s->condition());
    case RoutineWait::Child: {
      if (endOfFrame) return false;
      RoutineState* c = Find(s->child);
      // Sweep forgets ended routines, so a child that cannot be found counts as ended.
      return !c || c->killed() || c->finished();
    }
  }
  return false;
}

// Visits queue_ by rising id, slipping in the late ones where they belong. cursor_ is the last id
// visited, and limit_ keeps routines started during the main pass out of it.
void RoutineScheduler::Drain(bool endOfFrame, uint64_t limit, bool readyOnly) {
  inPass_ = true;
  readyOnly_ = readyOnly;
  cursor_ = 0;
  limit_ = limit;
  late_.clear();
  const int64_t frame = world_.time().frameCount;
  // Routines that wait for the next frame again go back to the front of this list, in order.
  // Nothing adds to the list during the pass, so it stays where it is.
  Parked* in = queue_.data();
  Parked* const end = in + queue_.size();
  Parked* out = in;
  ++depth_;  // for the routines the loop resumes itself
  if (!endOfFrame && !readyOnly) {
    for (; in != end; ++in) {
      if (!late_.empty()) [[unlikely]]
        VisitLate(in->id, endOfFrame);
      // The common case stays in this loop: a routine that waited for the next frame, resumed,
      // and waiting for the next one again. It reads and writes only the routine's promise,
      // beside the frame the resume touches.
      const Routine::Handle h = in->h;
      Routine::promise_type& r = h.promise();
      // A status of 0 means not paused, killed, finished or running. An entry that fails any test
      // here goes to Visit, which makes the full checks.
      if (r.wait == RoutineWait::Frame && r.status == 0 && r.frame < frame && in->id > cursor_ &&
          (!r.bound || r.owner)) [[likely]] {
        cursor_ = in->id;
        r.wait = RoutineWait::None;
        r.status = RoutineState::kRunning;
        h.resume();
        // Clears the running bit alone, because the resume may have set the killed, finished or
        // paused bit.
        r.status &= uint8_t(~RoutineState::kRunning);
        if (r.wait == RoutineWait::Frame) {
          r.frame = frame;
          if (r.status == 0) [[likely]] {
            *out++ = *in;
            continue;
          }
        }
        // Reached with another kind of wait, or when the routine was paused or ended while it ran;
        // Park files the first and drops the others.
        Park(r.state);
        continue;
      }
      Visit(*in, endOfFrame);
    }
  } else {
    for (; in != end; ++in) {
      if (!late_.empty()) [[unlikely]]
        VisitLate(in->id, endOfFrame);
      Visit(*in, endOfFrame);
    }
  }
  --depth_;
  // Takes the late routines whose ids lie beyond the last one queued.
  VisitLate(UINT64_MAX, endOfFrame);
  const size_t waitingAgain = size_t(out - queue_.data());
  inPass_ = false;
  queue_.resize(waitingAgain);
  MergeInto(polled_, queue_);
  polledInOrder_ = true;
  queue_.clear();
}

void RoutineScheduler::VisitLate(uint64_t before, bool endOfFrame) {
  while (!late_.empty() && late_.front().id < before) {
    std::pop_heap(late_.begin(), late_.end(), Later);
    // Copied and popped before the visit, which may itself push onto late_.
    const Parked q = late_.back();
    late_.pop_back();
    Visit(q, endOfFrame);
  }
}

// Merges two id-ordered lists into the first. The second may keep its entries, so both callers
// clear it afterwards.
void RoutineScheduler::MergeInto(std::vector<Parked>& list, std::vector<Parked>& sorted) {
  if (sorted.empty()) return;
  if (list.empty()) {
    list.swap(sorted);
    return;
  }
  if (!std::is_sorted(list.begin(), list.end())) std::sort(list.begin(), list.end());
  merged_.clear();
  std::merge(list.begin(), list.end(), sorted.begin(), sorted.end(), std::back_inserter(merged_));
  list.swap(merged_);
}

void RoutineScheduler::Visit(Parked p, bool endOfFrame) {
  // This happens, for example, when a routine is paused and resumed between two passes: its old
  // entry is still in the list beside the new one.
  if (p.id <= cursor_) return;  // filed twice
  cursor_ = p.id;
  RoutineState* s = p.s();
  if (s->killed() || s->finished()) return;
  // The owner went away without the routine being stopped, so it ends here instead of resuming.
  if (s->bound() && !s->owner()) {
    Kill(s);
    return;
  }
  // Each routine is filed anew where it waits, whether it runs now or not.
  if (Ready(s, endOfFrame))
    ResumeState(s);
  else if (!readyOnly_)
    Park(s);
}

void RoutineScheduler::RunPass(bool endOfFrame) {
  // This pass's routines in the order they were started: each list is mostly in order already
  // (a pass files them in the order it visits them).
  auto take = [this](std::vector<Parked>& list, bool inOrder = false) {
    if (!inOrder && !std::is_sorted(list.begin(), list.end())) std::sort(list.begin(), list.end());
    MergeInto(queue_, list);
    list.clear();
  };
  queue_.clear();
  if (!endOfFrame) {
    const Time& t = world_.time();
    constexpr double kEps = 1e-6;  // as in Ready
    std::vector<Parked> due;
    for (auto [timers, now] : {std::pair{&gameTimers_, t.time}, {&realTimers_, t.unscaledTime}})
      while (!timers->empty() && timers->front().at <= now + kEps) {
        std::pop_heap(timers->begin(), timers->end());
        const Timer timer = timers->back();
        timers->pop_back();
        // Stale timers fall out here: the routine has ended, or was filed again under a higher
        // count.
        if (RoutineState* s = Find(timer.id); s && s->timer == timer.timer)
          due.push_back({timer.id, s->handle});
      }
    take(polled_, polledInOrder_);
    polledInOrder_ = true;
    take(due);
  } else {
    take(endOfFrame_);
  }
  take(ready_);
  // nextId_ is the first id not yet given, so routines started from now on lie outside the limit.
  Drain(endOfFrame, nextId_, false);
  // Routines readied meanwhile (a child that ended, one resumed by another) run at once, in
  // rounds: within a round in order, then the ones readied behind the round's cursor.
  for (int guard = 0; !ready_.empty() && guard < 10000; ++guard) {
    // The rounds are capped so that routines readying each other without end cannot hang the
    // frame; what is left stays in ready_ for the next pass.
    take(ready_);
    // A routine readied behind the cursor was also put in late_ and may have run already. It now
    // stands at another wait and is filed there.
    std::erase_if(queue_, [](const Parked& p) { return p.s()->wait() != RoutineWait::Ready; });
    Drain(endOfFrame, UINT64_MAX, true);
  }
  // A pass run from inside a routine leaves the frames for a later sweep.
  if (depth_ == 0) Sweep();
}

void RoutineScheduler::RunFramePass() {
  RunPass(false);
}
void RoutineScheduler::RunEndOfFramePass() {
  RunPass(true);
}

void RoutineScheduler::DropStaleTimers() {
  for (auto* timers : {&gameTimers_, &realTimers_}) {
    std::erase_if(*timers, [this](const Timer& t) {
      RoutineState* s = Find(t.id);
      return !s || s->timer != t.timer;
    });
    // Erasing from the middle breaks the heap order, so it is rebuilt.
    std::make_heap(timers->begin(), timers->end());
  }
}

void RoutineScheduler::Sweep() {
  if (dying_.empty()) return;
  // Out of the lists before any frame goes: a frame's destructor may start or stop routines.
  std::vector<Routine::Handle> frames;
  std::vector<RoutineState*> still;        // stopped while it runs: goes when it stops running
  std::vector<const GameObject*> objects;  // whose lists hold some of the swept
  for (RoutineState* s : std::exchange(dying_, {})) {
    if (s->running()) {
      still.push_back(s);
      continue;
    }
    byId_.erase(s->id);
    if (s->ownerObject) objects.push_back(s->ownerObject);
    if (s->handle) {
      s->endStatus = s->status();
      // The emptied handle marks the state as a husk, which the clean-up of the object lists and
      // of states_ below relies on.
      frames.push_back(std::exchange(s->handle, {}));
    }
    s->dying = false;
    ++husks_;
  }
  dying_.insert(dying_.end(), still.begin(), still.end());
  // Each object's list loses its husks in one pass (an object may lose thousands at once).
  std::sort(objects.begin(), objects.end());
  objects.erase(std::unique(objects.begin(), objects.end()), objects.end());
  for (const GameObject* object : objects)
    if (auto it = byObject_.find(object); it != byObject_.end()) {
      std::erase_if(it->second, [](const RoutineState* r) { return !r->handle; });
      if (it->second.empty()) byObject_.erase(it);
    }
  // A filed routine is resumed through its frame: the lists lose the frames freed here (a
  // stopped routine may still be filed). The check reads the lists only, not the states.
  if (!frames.empty()) {
    // Only addresses are compared; std::less gives unrelated pointers a total order, which the
    // search needs.
    std::vector<void*> freed;
    freed.reserve(frames.size());
    for (Routine::Handle h : frames) freed.push_back(h.address());
    std::sort(freed.begin(), freed.end(), std::less<void*>());
    auto isFreed = [&freed](const Parked& p) {
      return std::binary_search(freed.begin(), freed.end(), p.h.address(), std::less<void*>());
    };
    for (auto* list : {&polled_, &endOfFrame_, &ready_}) std::erase_if(*list, isFreed);
  }
  // Husks are erased once they are more than half, which spreads the cost of going through
  // states_: of 10 states, 5 husks stay and 6 go. By now byId_ and byObject_ no longer point at
  // them.
  if (husks_ * 2 > states_.size()) {
    std::erase_if(states_, [](const auto& s) { return !s->handle; });
    husks_ = 0;
  }
  // Pausing and refiling leave stale timers behind. With 10 states they are cleared once the two
  // heaps hold more than 84 entries.
  if (gameTimers_.size() + realTimers_.size() > 2 * states_.size() + 64) DropStaleTimers();
  // Comes last, when no list or index leads to these frames any more, because their destructors
  // may call back into the scheduler.
  for (Routine::Handle h : frames) h.destroy();
}

}  // namespace engine
