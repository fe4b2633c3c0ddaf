/*
 * Connects the engine to SDL: it opens a window or an offscreen picture, feeds window events to
 * the input service and tells the caller when the program may rest. The kind chosen at
 * construction steers the other methods, and a backend that cannot be opened turns it into
 * Headless. PumpEvents has to run before Idle in a frame, since Idle reads the event count it
 * leaves behind; WaitUntil then passes the time left.
 */
#include "app/Frontend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <thread>

#include "core/startup/ClientWindow.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/http/HttpService.h"
#include "engine/input/Input.h"
#include "engine/input/SdlInput.h"
#include "engine/net/NetworkService.h"
#include "engine/platform/AdvertPanel.h"
#include "engine/platform/Adverts.h"
#include "engine/render/ImageFile.h"
#include "engine/render/Render.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/render/Texture2D.h"

namespace {

// The window's picture may be gone (uncovered, shown again, resized): it is drawn anew.
bool MayHaveLostPicture(const SDL_Event& e) {
  if (e.type != SDL_WINDOWEVENT) return false;
  switch (e.window.event) {
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      return true;
    default:
      return false;
  }
}

}  // namespace

// Both failure paths return early, so a run that falls back to Headless gets no SDL backend, no
// mixer and no advert panel.
Frontend::Frontend(engine::World& world, Kind kind) : world_(world), kind_(kind) {
  auto& render = world.Service<engine::Render>();
  auto& audio = world.Service<engine::Audio>();
  world.Service<engine::Input>();
  if (kind_ == Kind::Window) {
    const ClientWindow look = ClientWindow::Load(world);
    auto window = engine::SdlRenderBackend::OpenWindow(look.title, kWidth, kHeight);
    if (!window) {
      engine::log::Warning("no window could be opened; running headless");
      kind_ = Kind::Headless;
      return;
    }
    // Taken before the move below, which hands ownership to the render service. The pointer is
    // valid only while that service keeps this backend.
    sdl_ = window.get();
    // Takes effect only when both sides are positive. PumpEvents enforces the same limit: with a
    // least size of 800 × 600, a window resized to 700 × 900 is set back to 800 × 900.
    if (look.minimumWidth > 0 && look.minimumHeight > 0) {
      least_ = {look.minimumWidth, look.minimumHeight};
      sdl_->SetMinimumWindowSize(least_.w, least_.h);
    }
    if (!look.icon.empty()) {
      if (auto icon = world.resources().Load<engine::Texture2D>(look.icon))
        sdl_->SetWindowIcon(*icon);
      else
        engine::log::Warning(engine::log::Cat("window icon '", look.icon, "' not found"));
    }
    // An idle screen is not drawn again and again: only frames that change something are.
    sdl_->SetSkipUnchangedFrames(true);
    render.SetBackend(std::move(window));
    // If no mixer can be created, the audio service keeps the backend it had.
    if (auto mixer = engine::CreateMixerAudioBackend()) audio.SetBackend(std::move(mixer));
    SDL_StartTextInput();  // typed text reaches text fields and the on-screen keyboard
  } else if (kind_ == Kind::Offscreen) {
    auto picture = engine::SdlRenderBackend::OpenOffscreen(kWidth, kHeight);
    if (!picture) {
      kind_ = Kind::Headless;
      return;
    }
    sdl_ = picture.get();
    render.SetBackend(std::move(picture));
  }
  // Drawn runs show adverts as a countdown panel the player can close.
  if (kind_ != Kind::Headless)
    world.Service<engine::Adverts>().SetPresenter(std::make_unique<engine::AdvertPanel>(world));
}

Frontend::~Frontend() = default;

// Returns false once a quit event arrives, but still drains the queue, so events behind the quit
// are delivered too. Runs without a window leave SDL's queue alone and always report open.
bool Frontend::PumpEvents() {
  if (kind_ != Kind::Window) return true;
  auto& input = world_.Service<engine::Input>();
  bool open = true;
  SDL_Event e;
  eventsPumped_ = 0;
  // Pointer positions come in window pixels; input takes them on the letterboxed screen.
  auto toScreen = [this](Sint32& x, Sint32& y) {
    engine::Vector2 p = sdl_->WindowToScreen({float(x), float(y)});
    x = Sint32(std::lround(p.x));
    y = Sint32(std::lround(p.y));
  };
  while (SDL_PollEvent(&e)) {
    ++eventsPumped_;
    if (e.type == SDL_QUIT) open = false;
    if (e.type == SDL_MOUSEMOTION) toScreen(e.motion.x, e.motion.y);
    if (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP)
      toScreen(e.button.x, e.button.y);
    if (e.type == SDL_MOUSEWHEEL) toScreen(e.wheel.mouseX, e.wheel.mouseY);
    // Needed because unchanged frames are skipped: a still screen would otherwise leave an
    // uncovered or resized window without its picture.
    if (sdl_ && MayHaveLostPicture(e)) sdl_->RequestRedraw();
    // Without a window manager to keep the least size, a smaller size is undone here.
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && sdl_ &&
        sdl_->window() && (e.window.data1 < least_.w || e.window.data2 < least_.h))
      SDL_SetWindowSize(sdl_->window(), std::max(e.window.data1, least_.w),
                        std::max(e.window.data2, least_.h));
    // Comes after the conversions above, so the input service receives pointer positions already
    // in screen coordinates.
    engine::FeedSdlEvent(e, input, kHeight);
  }
  if (sdl_ && sdl_->window()) {
    // Read from the window's flags after the queue is empty, so it reflects the final state
    // however many show and hide events came in.
    hidden_ =
        (SDL_GetWindowFlags(sdl_->window()) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) != 0;
    sdl_->SetHidden(hidden_);
  }
  return open;
}

void Frontend::CaptureNextFrame() {
  if (sdl_) sdl_->CaptureNextFrame();
}

// Returns false if the backend has no pixels to give; otherwise the result is that of writing the
// PNG.
bool Frontend::SaveScreenshot(const std::filesystem::path& file) {
  std::vector<engine::Color32> pixels;
  int w = 0, h = 0;
  if (!world_.Service<engine::Render>().backend().ReadPixels(pixels, w, h)) {
    engine::log::Error("screenshot: nothing was drawn to take a picture of");
    return false;
  }
  return engine::SavePng(file, pixels, w, h);
}

// True when nothing new was drawn since the previous call, the last pump found no events and no
// request or login is under way. Each call stores the frame count: going from 41 to 42 means busy,
// and a second 42 may mean idle. Call it once per frame, or the second call misses the change.
bool Frontend::Idle() {
  if (kind_ != Kind::Window || !sdl_) return false;
  const int64_t drawn = sdl_->framesDrawn();
  const bool showedSomethingNew = drawn != framesDrawn_;
  framesDrawn_ = drawn;
  if (showedSomethingNew || eventsPumped_ > 0) return false;
  // FindService may give null, and a service that is absent counts as having no work.
  if (auto* http = world_.FindService<engine::HttpService>(); http && http->InFlight() > 0)
    return false;
  if (auto* net = world_.FindService<engine::NetworkService>()) {
    const auto state = net->state();
    if (state == engine::NetworkService::State::Connecting ||
        state == engine::NetworkService::State::LoggingIn)
      return false;
  }
  return true;
}

// True means an event cut the wait short; false means the time ran out. Without a window it sleeps
// the whole time.
bool Frontend::WaitUntil(std::chrono::steady_clock::time_point until) {
  using namespace std::chrono;
  if (kind_ != Kind::Window) {
    std::this_thread::sleep_until(until);
    return false;
  }
  // The cast drops fractions, so with 0.9 ms left this returns at once instead of waiting.
  const auto left = duration_cast<milliseconds>(until - steady_clock::now()).count();
  if (left <= 0) return false;
  // Leaves the event in the queue for the next PumpEvents.
  return SDL_WaitEventTimeout(nullptr, int(left)) == 1;
}
