#pragma once
// The world's scheduler of timed routines (see Routine.h).
//
// A pass resumes the ready routines in the order they were started, and a frame costs what its
// ready routines cost: sleeping ones wait in a queue of wake-up times, the rest (a frame, a
// condition, a child) in short lists that each pass takes in turn.

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class World;

// A started routine. Its wait, frame, status and owner live in its promise (beside the
// coroutine's frame, see Routine.h); the rest is read only when the routine starts, waits on a
// timer or a condition, or is stopped.
struct RoutineState {
  Routine::Handle handle{};
  uint64_t id = 0;
  // Paused, stopped, ended, running: bits of one byte, so that a resume tests them at once.
  enum : uint8_t { kPaused = 1, kKilled = 2, kFinished = 4, kRunning = 8 };
  // The status once the coroutine's frame is freed (stopped or ended, for good).
  uint8_t endStatus = 0;
  bool dying = false;  // ended, and on the list of the next sweep
  // While the frame lives (a handle): its promise.
  Routine::promise_type& promise() const { return handle.promise(); }
  RoutineWait& wait() const { return promise().wait; }
  int64_t& frame() const { return promise().frame; }
  bool bound() const { return promise().bound; }
  const Ref<Object>& owner() const { return promise().owner; }
  uint8_t status() const { return handle ? promise().status : endStatus; }
  bool paused() const { return status() & kPaused; }
  bool killed() const { return status() & kKilled; }
  bool finished() const { return status() & kFinished; }
  bool running() const { return status() & kRunning; }
  void Set(uint8_t bit, bool on) {
    uint8_t& s = promise().status;
    s = on ? uint8_t(s | bit) : uint8_t(s & ~bit);
  }
  // None of them.
  bool Free() const { return status() == 0; }
  uint32_t timer = 0;  // which of its wake-up entries is current
  RoutineScheduler* scheduler = nullptr;
  double resumeAt = 0;  // Seconds / Realtime

  const GameObject* ownerObject = nullptr;  // the owner's object (for per-object stops)
  double pausedRemaining = 0;
  std::function<bool()> condition;
  uint64_t child = 0;   // the routine awaited (Child)
  uint64_t parent = 0;  // the routine awaiting this one
  std::string name;
  std::string tag;
};

class RoutineScheduler {
 public:
  explicit RoutineScheduler(World& world) : world_(world) {}
  ~RoutineScheduler();

  // Starts a routine, running it at once up to its first wait. owner may be null (unbound).
  RoutineHandle Start(Routine routine, Object* owner = nullptr, std::string name = {},
                      std::string tag = {});

  bool IsRunning(uint64_t id) const;
  bool IsPaused(uint64_t id) const;
  void Stop(uint64_t id);
  void Pause(uint64_t id);
  void Resume(uint64_t id);
  // Stops the routines of that name on owner (a component's own, or all of an object's).
  void Stop(const Object* owner, std::string_view name);
  // Stops every routine of owner (for an object: its own and its components').
  void StopAll(const Object* owner);
  void KillByTag(std::string_view tag);
  // Stops every running routine of the world.
  void StopEverything();
  int RunningCount() const;
  int RunningCount(const Object* owner, std::string_view name) const;

  // Called by the world's frame.
  void RunFramePass();
  void RunEndOfFramePass();
  void OwnerDestroyed(const Object* owner);

  // Used by the awaiters.
  RoutineState* StateOf(Routine::Handle h) const { return h.promise().state; }
  void BeginWait(RoutineState* s, RoutineWait wait);
  bool StartChild(RoutineState* parent, Routine child);
  void Finished(RoutineState* s);
  World& world() const { return world_; }

 private:
  friend class World;  // frees stopped routines before it frees their owners
  struct Timer {
    double at;
    uint64_t id;
    uint32_t timer;
    bool operator<(const Timer& o) const { return at > o.at; }  // a min-heap
  };
  // A routine filed for a pass: its frame lives as long as it is filed (a sweep takes the
  // routines it frees off the lists).
  struct Parked {
    uint64_t id;
    Routine::Handle h;
    RoutineState* s() const { return h.promise().state; }
    bool operator<(const Parked& o) const { return id < o.id; }
  };
  RoutineState* Find(uint64_t id) const;
  void ResumeState(RoutineState* s);
  void Kill(RoutineState* s);
  bool Ready(RoutineState* s, bool endOfFrame) const;
  void RunPass(bool endOfFrame);
  // Files s where the passes will look for it, given what it waits for.
  void Park(RoutineState* s);
  void Ended(RoutineState* s);
  // Visits the queued routines in the order they were started, resuming the ready ones.
  // limit: routines from this id on were started during the pass. readyOnly: only routines
  // readied by another (a child that ended, one resumed) run.
  void Drain(bool endOfFrame, uint64_t limit, bool readyOnly);
  void Visit(Parked p, bool endOfFrame);
  // Visits the routines filed behind the cursor whose ids come before this one.
  void VisitLate(uint64_t before, bool endOfFrame);
  // Merges the sorted list into list (sorted first if it is not), emptying sorted.
  void MergeInto(std::vector<Parked>& list, std::vector<Parked>& sorted);
  void Sweep();
  void DropStaleTimers();
  bool Matches(const RoutineState* s, const Object* owner) const;
  // The live routines of owner and of everything on its object.
  std::vector<RoutineState*>* OfObject(const Object* owner);

  World& world_;
  // In the order they were started; ended ones stay as husks until they are most of it.
  std::vector<std::unique_ptr<RoutineState>> states_;
  size_t husks_ = 0;
  std::unordered_map<uint64_t, RoutineState*> byId_;
  std::unordered_map<const GameObject*, std::vector<RoutineState*>> byObject_;
  std::vector<Timer> gameTimers_, realTimers_;
  std::vector<Parked> polled_;        // waiting for a frame, a condition or a child
  bool polledInOrder_ = true;         // polled_ is known to be in the order they were started
  std::vector<Parked> endOfFrame_;    // waiting for the end of the frame
  std::vector<Parked> ready_;         // to resume at once
  std::vector<Parked> queue_;         // this pass's routines, in order
  std::vector<Parked> late_;          // filed during the pass behind its cursor: a min-heap
  std::vector<Parked> merged_;        // room for merging two lists
  std::vector<RoutineState*> dying_;  // killed or finished, freed by the next sweep
  uint64_t cursor_ = 0;               // the routine the pass is at
  uint64_t limit_ = 0;
  bool inPass_ = false;
  bool readyOnly_ = false;
  uint64_t nextId_ = 1;
  int depth_ = 0;
};

}  // namespace engine
