#pragma once
// Turns SDL events into the engine's input: the left mouse button and the
// first finger on a touch screen are the one pointer (the mouse events SDL
// makes up from touches are skipped, so a touch counts once), positions in
// canvas pixels through the window's letterbox, with SDL's time stamps;
// editing keys and typed text for input fields; Ctrl+A selects all; the left
// Control key's state.
#include <SDL.h>

#include "platform/Input.h"
#include "platform/sdl/Letterbox.h"

namespace platform {

class SdlInput {
public:
    // Canvas pixels one wheel notch scrolls.
    static constexpr float WHEEL_PIXELS = 120;
    // Feeds one event to `input`; false when it asks the game to close.
    // `window` is the window's size in points, `letterbox` its canvas.
    bool Feed(const SDL_Event& event, const Letterbox& letterbox, Vector2Int window, Input& input);

private:
    SDL_FingerID _finger = 0;
    bool _fingerDown = false;
    bool _controlHeld = false;
};

} // namespace platform
