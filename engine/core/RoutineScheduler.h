#pragma once
// The world's scheduler of timed routines (see Routine.h).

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

enum class RoutineWait { None, Seconds, Realtime, Frame, EndOfFrame, Until, While, Child, Ready };

struct RoutineState {
  RoutineScheduler* scheduler = nullptr;
  uint64_t id = 0;
  Routine::Handle handle{};
  bool bound = false;                       // has an owner whose death ends it
  Ref<Object> owner;                        // the object or component it belongs to
  const GameObject* ownerObject = nullptr;  // the owner's object (for per-object stops)
  std::string name;
  std::string tag;
  RoutineWait wait = RoutineWait::None;
  double resumeAt = 0;  // Seconds / Realtime
  double pausedRemaining = 0;
  int64_t frame = 0;  // the frame in which the wait began
  std::function<bool()> condition;
  uint64_t child = 0;   // the routine awaited (Child)
  uint64_t parent = 0;  // the routine awaiting this one
  bool paused = false;
  bool killed = false;
  bool finished = false;
  bool running = false;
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
  RoutineState* Find(uint64_t id) const;
  void ResumeState(RoutineState* s);
  void Kill(RoutineState* s);
  bool Ready(RoutineState* s, bool endOfFrame) const;
  void RunPass(bool endOfFrame);
  void Sweep();
  bool Matches(const RoutineState* s, const Object* owner) const;

  World& world_;
  std::vector<std::unique_ptr<RoutineState>> states_;
  std::unordered_map<uint64_t, RoutineState*> byId_;
  uint64_t nextId_ = 1;
  int depth_ = 0;
  bool readied_ = false;
};

}  // namespace engine
