#pragma once
// The per-frame callbacks a component type overrides, found from its type when it is added,
// so the world's frame passes visit only the components that have something to do.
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
};

namespace detail {
template <class M>
constexpr bool DeclaredBelowComponent() {
  return !std::is_same_v<M, void (Component::*)()>;
}
}  // namespace detail

template <class T>
constexpr uint8_t FrameCallbacksOf() {
  uint8_t mask = 0;
  if constexpr (requires { &T::Update; }) {
    if (detail::DeclaredBelowComponent<decltype(&T::Update)>()) mask |= kUpdate;
  } else {
    mask |= kUpdate;
  }
  if constexpr (requires { &T::FixedUpdate; }) {
    if (detail::DeclaredBelowComponent<decltype(&T::FixedUpdate)>()) mask |= kFixedUpdate;
  } else {
    mask |= kFixedUpdate;
  }
  if constexpr (requires { &T::LateUpdate; }) {
    if (detail::DeclaredBelowComponent<decltype(&T::LateUpdate)>()) mask |= kLateUpdate;
  } else {
    mask |= kLateUpdate;
  }
  return mask;
}

}  // namespace engine
