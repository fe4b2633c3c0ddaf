#pragma once
// Turns SDL2 events into the events of Input (the window build's event pump calls it).

#include <SDL_events.h>

#include "engine/input/Input.h"

namespace engine {

// The key of an SDL key symbol; None for keys the client does not poll.
KeyCode KeyFromSdl(SDL_Keycode sym);

// Feeds one SDL event to input. Pointer positions are taken as screen pixels (top-left
// origin; the caller maps window pixels to the screen first) and turned to the lower-left
// origin of a screen screenHeight high.
// Returns true when the event was an input event.
bool FeedSdlEvent(const SDL_Event& event, Input& input, int screenHeight);

}  // namespace engine
