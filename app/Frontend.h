#pragma once
// What the client shows and hears, and where its input comes from: headless (nothing drawn,
// silent sound that is still recorded), off-screen (drawn into a picture, for screenshots
// without a display) or a window (SDL2 window, sound through SDL2_mixer, keyboard and mouse).
// The window takes its title, icon and least size from the configuration (ClientWindow).

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace engine {
class World;
class SdlRenderBackend;
}  // namespace engine

class Frontend {
 public:
  enum class Kind { Headless, Offscreen, Window };
  // The 16:9 reference screen the game is laid out for.
  static constexpr int kWidth = 1280, kHeight = 720;
  // Frames a second of an idle window (and of a hidden one): enough for timers, answers from
  // the peers and the clock, while input wakes the loop at once.
  static constexpr int kIdleFramesPerSecond = 10;

  // Sets up drawing, sound and input of world. A window that cannot be opened falls back to
  // headless with a log line.
  Frontend(engine::World& world, Kind kind);
  ~Frontend();
  Frontend(const Frontend&) = delete;
  Frontend& operator=(const Frontend&) = delete;

  Kind kind() const { return kind_; }
  // Feeds window events to input; false once the window was closed.
  bool PumpEvents();
  // The window is minimised or hidden: nothing is drawn, and the loop may run slowly.
  bool hidden() const { return hidden_; }
  // The frame just stepped showed nothing new, no input came before it, and nothing is on its
  // way in (a request to the backend, a connection being made): the loop may slow down to the
  // idle pace. Call once a frame.
  bool Idle();
  // Waits until the time, or until input arrives in the window; true when input came first.
  bool WaitUntil(std::chrono::steady_clock::time_point until);
  // Keeps the pixels of the next frame drawn (for a screenshot).
  void CaptureNextFrame();
  // Writes the last frame drawn (off screen) or captured (window) to a PNG file.
  bool SaveScreenshot(const std::filesystem::path& file);

 private:
  engine::World& world_;
  Kind kind_;
  engine::SdlRenderBackend* sdl_ = nullptr;  // owned by the world's Render service
  bool hidden_ = false;
  int eventsPumped_ = 0;     // window events taken by the last PumpEvents
  int64_t framesDrawn_ = 0;  // the backend's count at the last Idle
  struct {
    int w = 0, h = 0;
  } least_;  // the window's least size
};
