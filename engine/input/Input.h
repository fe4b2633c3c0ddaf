#pragma once
// Player input of a world: keyboard polling, one pointer stream (mouse and touch) and text
// input for the on-screen keyboard stand-in.
//
// Events arrive between frames (from the window, or injected by tests) and take effect at the
// start of the next frame: during that frame GetKeyDown / GetKeyUp report the edges and
// pointerEvents() lists what the pointer did. State stays readable after the frame ends.
//
//   world.Service<Input>().InjectKeyDown(KeyCode::Space);
//   world.Step(dt);   // GetKeyDown(Space) and GetKey(Space) are true in this frame
//   world.Step(dt);   // GetKey(Space) still true, GetKeyDown false

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/input/KeyCode.h"

namespace engine {

// One thing the pointer did. Positions are screen pixels of the 1280×720 reference screen,
// origin at the lower-left corner, y up.
struct PointerEvent {
  enum class Type { Down, Up, Move, Wheel };
  Type type = Type::Move;
  Vector2 position;
  int button = 0;  // 0 primary (left button or touch), 1 right, 2 middle
  Vector2 wheel;   // scroll amount of a Wheel event (y > 0 away from the user)
};

// An open on-screen keyboard: it collects typed text until Enter (done) or Escape (closed
// without done). Held by whoever opened it; Input holds it while it is open.
class TouchKeyboard {
 public:
  enum class Status { Visible, Done, Canceled };
  const std::string& text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  Status status() const { return status_; }
  bool visible() const { return status_ == Status::Visible; }
  bool done() const { return status_ == Status::Done; }
  // Closes without done, as if the player dismissed it.
  void Close();

 private:
  friend class Input;
  std::string text_;
  Status status_ = Status::Visible;
};

class Input : public WorldService {
 public:
  explicit Input(World& world);
  ~Input() override;
  // The input of the current world.
  static Input& Current() { return World::Current().Service<Input>(); }

  // ---- keyboard
  bool GetKey(KeyCode key) const;      // held
  bool GetKeyDown(KeyCode key) const;  // went down this frame
  bool GetKeyUp(KeyCode key) const;    // went up this frame
  // Input allowed again after the window lost focus: every held key is released.
  void ReleaseAllKeys();

  // ---- pointer
  const std::vector<PointerEvent>& pointerEvents() const { return pointerFrame_; }
  Vector2 pointerPosition() const { return pointerPosition_; }
  bool pointerHeld(int button = 0) const;

  // ---- text
  // Text typed this frame (UTF-8), for focused text fields.
  const std::string& textThisFrame() const { return textFrame_; }
  // Opens the on-screen keyboard with text; a keyboard still open is closed without done.
  std::shared_ptr<TouchKeyboard> OpenKeyboard(std::string text = {});
  // True while a keyboard is open (the window then turns on its text input).
  bool keyboardVisible() const { return keyboard_ && keyboard_->visible(); }
  const std::shared_ptr<TouchKeyboard>& keyboard() const { return keyboard_; }

  // ---- events, from the window or from tests; they count from the next frame on
  void InjectKeyDown(KeyCode key);
  void InjectKeyUp(KeyCode key);
  void InjectPointer(PointerEvent event);
  void InjectText(std::string_view utf8);

  // Applies the queued events; the world runs it at the start of every frame.
  void BeginFrame();

 private:
  struct Pending {
    enum class Kind { KeyDown, KeyUp, Pointer, Text } kind;
    KeyCode key = KeyCode::None;
    PointerEvent pointer;
    std::string text;
  };
  static constexpr size_t kKeys = size_t(KeyCode::Count);
  static bool Valid(KeyCode key) { return key > KeyCode::None && key < KeyCode::Count; }
  void KeyboardKey(KeyCode key);

  World& world_;
  int hook_ = 0;
  std::vector<Pending> pending_;
  std::array<bool, kKeys> held_{};
  std::array<bool, kKeys> down_{};
  std::array<bool, kKeys> up_{};
  std::vector<PointerEvent> pointerFrame_;
  Vector2 pointerPosition_;
  std::array<bool, 3> pointerHeld_{};
  std::string textFrame_;
  std::shared_ptr<TouchKeyboard> keyboard_;
};

}  // namespace engine
