#pragma once
// The callbacks a component type overrides, found from its type when it is added, so the
// world's frame passes and the physics layer's contact delivery visit only the components that
// have something to do.
//
// A type counts as overriding a callback when it, or any base between it and Component,
// declares it. A callback that cannot be named from here (declared private or protected, or
// overloaded) counts as overridden: the answer errs towards calling.

#include <cstdint>
#include <type_traits>

namespace engine {

class Component;

enum FrameCallback : uint8_t {
  kUpdate = 1 << 0,
  kFixedUpdate = 1 << 1,
  kLateUpdate = 1 << 2,
  kAllFrameCallbacks = kUpdate | kFixedUpdate | kLateUpdate,
  // Any of the trigger callbacks (enter, stay, exit), any of the collision ones.
  kTriggerCallbacks = 1 << 3,
  kCollisionCallbacks = 1 << 4,
  kAllCallbacks = kAllFrameCallbacks | kTriggerCallbacks | kCollisionCallbacks,
};

namespace detail {
template <class M>
struct MemberOf;
template <class C, class R, class... A>
struct MemberOf<R (C::*)(A...)> {
  using type = C;
};
template <class C, class R, class... A>
struct MemberOf<R (C::*)(A...) const> {
  using type = C;
};
template <class M>
constexpr bool DeclaredBelowComponent() {
  return !std::is_same_v<typename MemberOf<M>::type, Component>;
}
}  // namespace detail

// Whether T overrides the member that the expression names (see above).
#define ENGINE_OVERRIDES(T, member)                                  \
  [] {                                                               \
    if constexpr (requires { &T::member; })                          \
      return detail::DeclaredBelowComponent<decltype(&T::member)>(); \
    else                                                             \
      return true;                                                   \
  }()

template <class T>
constexpr uint8_t FrameCallbacksOf() {
  uint8_t mask = 0;
  if (ENGINE_OVERRIDES(T, Update)) mask |= kUpdate;
  if (ENGINE_OVERRIDES(T, FixedUpdate)) mask |= kFixedUpdate;
  if (ENGINE_OVERRIDES(T, LateUpdate)) mask |= kLateUpdate;
  if (ENGINE_OVERRIDES(T, OnTriggerEnter2D) || ENGINE_OVERRIDES(T, OnTriggerStay2D) ||
      ENGINE_OVERRIDES(T, OnTriggerExit2D))
    mask |= kTriggerCallbacks;
  if (ENGINE_OVERRIDES(T, OnCollisionEnter2D) || ENGINE_OVERRIDES(T, OnCollisionExit2D))
    mask |= kCollisionCallbacks;
  return mask;
}

#undef ENGINE_OVERRIDES

}  // namespace engine
