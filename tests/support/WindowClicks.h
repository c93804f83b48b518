#pragma once

#include <SDL2/SDL.h>

namespace testkit {

// A left click at a pixel of the window (y down from its top), as the window's
// own events bring it: the engine reads it with the next frame's events.
inline void ClickWindow(int x, int y) {
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    }
}

}  // namespace testkit
