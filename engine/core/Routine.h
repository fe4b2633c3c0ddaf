#pragma once
// Timed routines: C++20 coroutines run by the world's scheduler, once per frame.
//
//   engine::Routine Blink(Ref<SpriteRenderer> r) {
//     co_await engine::WaitForSeconds{0.2f};
//     ...
//   }
//   component->StartRoutine(Blink(renderer), "Blink");
//
// A routine runs at once up to its first wait. It can be bound to an owner (an object or a
// component) and then dies with it; it can carry a name (stop by name on its owner) and a tag
// (kill by tag across the world), be paused and resumed, and await a nested routine.
// A routine stopped while it runs finishes its current step and ends at its next wait.
// Coroutine lambdas must not capture: pass what they need as parameters.
// GCC 12 destroys some temporaries of a co_await expression twice: a lambda there (a
// WaitUntil or WaitWhile condition) may capture only pointers and numbers. A condition that
// holds a Ref, a string or a shared pointer goes in a named awaiter first:
//   WaitUntil gone{[target] { return !target; }};
//   co_await gone;

#include <coroutine>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "engine/core/Object.h"

namespace engine {

class RoutineScheduler;
struct RoutineState;

enum class RoutineWait : uint8_t {
  None,
  Seconds,
  Realtime,
  Frame,
  EndOfFrame,
  Until,
  While,
  Child,
  Ready
};

class Routine {
 public:
  // Beside the coroutine's frame, what every resume reads and writes: a routine that waits
  // for the next frame is resumed without touching its scheduler's state.
  struct promise_type {
    RoutineState* state = nullptr;
    int64_t frame = 0;  // the frame in which the wait began
    RoutineWait wait = RoutineWait::None;
    uint8_t status = 0;  // RoutineState's bits: paused, stopped, ended, running
    bool bound = false;  // has an owner whose death ends it
    Ref<Object> owner;   // the object or component it belongs to
    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      void await_suspend(std::coroutine_handle<promise_type> h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept;
  ~Routine();

  bool valid() const { return bool(handle_); }

 private:
  friend class RoutineScheduler;
  Handle Release() { return std::exchange(handle_, {}); }
  Handle handle_{};
};

// Awaiting a routine runs it as a child of the awaiting one, which resumes when it ends.
struct RoutineChildAwaiter {
  Routine child;
  bool await_ready() const noexcept { return !child.valid(); }
  bool await_suspend(Routine::Handle parent);
  void await_resume() const noexcept {}
};
inline RoutineChildAwaiter operator co_await(Routine&& r) {
  return RoutineChildAwaiter{std::move(r)};
}

// Identifies a started routine; stays valid (and reads as not running) after it ends.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  RoutineHandle(RoutineScheduler* s, uint64_t id) : scheduler_(s), id_(id) {}
  bool IsRunning() const;
  void Stop() const;
  void Pause() const;
  void Resume() const;
  bool IsPaused() const;
  uint64_t id() const { return id_; }
  explicit operator bool() const { return id_ != 0; }
  bool operator==(const RoutineHandle&) const = default;

 private:
  RoutineScheduler* scheduler_ = nullptr;
  uint64_t id_ = 0;
};

// Waits this many seconds of scaled game time.
struct WaitForSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};
// Waits this many seconds of unscaled time.
struct WaitForSecondsRealtime {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};
// Resumes in the next frame's routine pass.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  // The most common wait: the scheduler that resumed it notes the frame once it suspends.
  void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = RoutineWait::Frame; }
  void await_resume() const noexcept {}
};
// Resumes at the end of the current frame, after drawing is prepared.
struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};
// Resumes in the first routine pass (from the next frame on) where the condition holds.
struct WaitUntil {
  std::function<bool()> condition;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};
struct WaitWhile {
  std::function<bool()> condition;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};
// Resumes when an already started routine has ended.
struct WaitForRoutine {
  RoutineHandle routine;
  bool await_ready() const noexcept { return !routine.IsRunning(); }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

}  // namespace engine
