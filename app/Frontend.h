#pragma once
// What the client shows and hears, and where its input comes from: headless (nothing drawn,
// silent sound that is still recorded), off-screen (drawn into a picture, for screenshots
// without a display) or a window (SDL2 window, sound through SDL2_mixer, keyboard and mouse).
// The window takes its title, icon and least size from the configuration (ClientWindow).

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
  // Keeps the pixels of the next frame drawn (for a screenshot).
  void CaptureNextFrame();
  // Writes the last frame drawn (off screen) or captured (window) to a PNG file.
  bool SaveScreenshot(const std::filesystem::path& file);

 private:
  engine::World& world_;
  Kind kind_;
  engine::SdlRenderBackend* sdl_ = nullptr;  // owned by the world's Render service
  bool hidden_ = false;
  struct {
    int w = 0, h = 0;
  } least_;  // the window's least size
};
