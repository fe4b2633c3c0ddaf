/*
 * Translates one SDL event at a time into calls on Input. Key symbols are mapped to KeyCode
 * values, and pointer positions and button numbers are converted before they are queued. No state
 * is kept between calls.
 */
#include "engine/input/SdlInput.h"

namespace engine {

KeyCode KeyFromSdl(SDL_Keycode sym) {
  // The arithmetic needs the letters to be consecutive in both enums: SDLK_c is SDLK_a + 2, which
  // gives A + 2 = C.
  if (sym >= SDLK_a && sym <= SDLK_z) return KeyCode(int(KeyCode::A) + (sym - SDLK_a));
  if (sym >= SDLK_0 && sym <= SDLK_9) return KeyCode(int(KeyCode::Alpha0) + (sym - SDLK_0));
  if (sym >= SDLK_F1 && sym <= SDLK_F12) return KeyCode(int(KeyCode::F1) + (sym - SDLK_F1));
  switch (sym) {
    case SDLK_SPACE:
      return KeyCode::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return KeyCode::Return;
    case SDLK_ESCAPE:
      return KeyCode::Escape;
    case SDLK_BACKSPACE:
      return KeyCode::Backspace;
    case SDLK_UP:
      return KeyCode::UpArrow;
    case SDLK_DOWN:
      return KeyCode::DownArrow;
    case SDLK_LEFT:
      return KeyCode::LeftArrow;
    case SDLK_RIGHT:
      return KeyCode::RightArrow;
    default:
      return KeyCode::None;
  }
}

bool FeedSdlEvent(const SDL_Event& e, Input& input, int screenHeight) {
  // On a screen 720 high, SDL's top row 0 becomes 719 and its bottom row 719 becomes 0.
  auto at = [screenHeight](int x, int y) { return Vector2(float(x), float(screenHeight - 1 - y)); };
  // Side buttons also end up as 2, since whatever is neither left nor right counts as middle.
  auto button = [](Uint8 b) { return b == SDL_BUTTON_LEFT ? 0 : b == SDL_BUTTON_RIGHT ? 1 : 2; };
  switch (e.type) {
    case SDL_KEYDOWN:
      input.InjectKeyDown(KeyFromSdl(e.key.keysym.sym));
      return true;
    case SDL_KEYUP:
      input.InjectKeyUp(KeyFromSdl(e.key.keysym.sym));
      return true;
    case SDL_TEXTINPUT:
      input.InjectText(e.text.text);
      return true;
    case SDL_MOUSEMOTION:
      input.InjectPointer({PointerEvent::Type::Move, at(e.motion.x, e.motion.y), 0, {}});
      return true;
    case SDL_MOUSEBUTTONDOWN:
      input.InjectPointer(
          {PointerEvent::Type::Down, at(e.button.x, e.button.y), button(e.button.button), {}});
      return true;
    case SDL_MOUSEBUTTONUP:
      input.InjectPointer(
          {PointerEvent::Type::Up, at(e.button.x, e.button.y), button(e.button.button), {}});
      return true;
    case SDL_MOUSEWHEEL: {
      // At the pointer as it was when the wheel turned (a move in the same batch of events
      // has not reached the input layer yet).
      float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
      // A flipped wheel reports its amounts with the sign reversed, so the factor -1 restores the
      // usual direction on both axes.
      input.InjectPointer({PointerEvent::Type::Wheel, at(e.wheel.mouseX, e.wheel.mouseY), 0,
                           Vector2(float(e.wheel.x) * flip, float(e.wheel.y) * flip)});
      return true;
    }
    case SDL_WINDOWEVENT:
      // The key-up of a key let go in another window never arrives here, so it would otherwise
      // stay held.
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input.ReleaseAllKeys();
      return false;
    default:
      return false;
  }
}

}  // namespace engine
