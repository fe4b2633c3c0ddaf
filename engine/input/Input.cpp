/*
 * Queues injected keys, pointer events and text, and applies them together at the start of the
 * next frame, so queries give steady answers within a frame. BeginFrame clears the per-frame state
 * and replays the queue in order, updating the held state that lasts across frames. While the
 * on-screen keyboard is visible, key presses go to it instead.
 */
#include "engine/input/Input.h"

#include <cmath>

#include "engine/core/Utf8.h"

namespace engine {

// A keyboard already done or canceled keeps its status.
void TouchKeyboard::Close() {
  if (status_ == Status::Visible) status_ = Status::Canceled;
}

Input::Input(World& world) : world_(world) {
  // First of the frame: everything after it sees this frame's input.
  hook_ = world.AddHook(
      HookPoint::PreFrame, [this] { BeginFrame(); }, -1000);
}

Input::~Input() {
  world_.RemoveHook(hook_);
}

bool Input::GetKey(KeyCode key) const {
  return Valid(key) && held_[size_t(key)];
}
bool Input::GetKeyDown(KeyCode key) const {
  return Valid(key) && down_[size_t(key)];
}
bool Input::GetKeyUp(KeyCode key) const {
  return Valid(key) && up_[size_t(key)];
}

bool Input::pointerHeld(int button) const {
  return button >= 0 && button < int(pointerHeld_.size()) && pointerHeld_[size_t(button)];
}

// Only queues the releases: the keys still read as held until the next BeginFrame, which then
// reports them as up.
void Input::ReleaseAllKeys() {
  for (size_t k = 1; k < kKeys; ++k)
    if (held_[k]) InjectKeyUp(KeyCode(k));
}

std::shared_ptr<TouchKeyboard> Input::OpenKeyboard(std::string text) {
  // Whoever still holds the previous keyboard sees it canceled, unless it had already finished.
  if (keyboard_) keyboard_->Close();
  keyboard_ = std::make_shared<TouchKeyboard>();
  keyboard_->text_ = std::move(text);
  return keyboard_;
}

void Input::InjectKeyDown(KeyCode key) {
  if (Valid(key)) pending_.push_back({Pending::Kind::KeyDown, key, {}, {}});
}
void Input::InjectKeyUp(KeyCode key) {
  if (Valid(key)) pending_.push_back({Pending::Kind::KeyUp, key, {}, {}});
}
void Input::InjectPointer(PointerEvent event) {
  auto finite = [](Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); };
  // A NaN or infinite coordinate drops the whole event, so it cannot become the stored pointer
  // position.
  if (!finite(event.position) || !finite(event.wheel)) return;
  pending_.push_back({Pending::Kind::Pointer, KeyCode::None, event, {}});
}
void Input::InjectText(std::string_view utf8) {
  if (!utf8.empty())
    pending_.push_back({Pending::Kind::Text, KeyCode::None, {}, std::string(utf8)});
}

// A key pressed while the on-screen keyboard is open edits it instead of reaching the game.
void Input::KeyboardKey(KeyCode key) {
  TouchKeyboard& k = *keyboard_;
  if (key == KeyCode::Return) {
    k.status_ = TouchKeyboard::Status::Done;
  } else if (key == KeyCode::Escape) {
    k.status_ = TouchKeyboard::Status::Canceled;
  } else if (key == KeyCode::Backspace) {
    // Works on code points, so one Backspace removes both bytes of "é".
    auto points = utf8::Decode(k.text_);
    if (!points.empty()) {
      points.pop_back();
      k.text_ = utf8::Encode(points);
    }
  }
}

void Input::BeginFrame() {
  down_.fill(false);
  up_.fill(false);
  pointerFrame_.clear();
  textFrame_.clear();
  auto events = std::move(pending_);
  // A moved-from vector has no guaranteed content, so it is emptied explicitly before new events
  // arrive.
  pending_.clear();
  for (auto& e : events) {
    switch (e.kind) {
      case Pending::Kind::KeyDown: {
        if (keyboardVisible()) {
          KeyboardKey(e.key);
          break;
        }
        size_t k = size_t(e.key);
        if (!held_[k]) down_[k] = true;  // a repeat of a held key is no new press
        held_[k] = true;
        break;
      }
      case Pending::Kind::KeyUp: {
        size_t k = size_t(e.key);
        // Runs even with the keyboard open, so a key held before it opened is still released. A
        // press and release in one batch sets both down and up and leaves the key not held.
        if (held_[k]) up_[k] = true;
        held_[k] = false;
        break;
      }
      case Pending::Kind::Pointer: {
        PointerEvent& p = e.pointer;
        pointerPosition_ = p.position;
        // Events with another button number still move the pointer and reach the frame's list.
        if (p.button >= 0 && p.button < int(pointerHeld_.size())) {
          if (p.type == PointerEvent::Type::Down) pointerHeld_[size_t(p.button)] = true;
          if (p.type == PointerEvent::Type::Up) pointerHeld_[size_t(p.button)] = false;
        }
        pointerFrame_.push_back(p);
        break;
      }
      case Pending::Kind::Text:
        // One invalid sequence drops this whole piece of text, not just the bad bytes.
        if (!utf8::IsValid(e.text)) break;
        textFrame_ += e.text;
        if (keyboardVisible()) keyboard_->text_ += e.text;
        break;
    }
  }
}

}  // namespace engine
