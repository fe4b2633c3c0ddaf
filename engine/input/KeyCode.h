#pragma once
// The keys the client polls.

#include <string_view>

namespace engine {

enum class KeyCode {
  None,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Alpha0,
  Alpha1,
  Alpha2,
  Alpha3,
  Alpha4,
  Alpha5,
  Alpha6,
  Alpha7,
  Alpha8,
  Alpha9,
  Space,
  Return,
  Escape,
  Backspace,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  UpArrow,
  DownArrow,
  LeftArrow,
  RightArrow,
  Count,
};

// The key's name ("A", "Alpha1", "Space", "F12", "LeftArrow"); "None" for a value out of range.
std::string_view KeyName(KeyCode key);

}  // namespace engine
