/*
 * Turns SDL events into the engine's queued input: pointer presses and moves in canvas pixels,
 * keys, typed text and wheel scrolling. Feed takes one event at a time and remembers two things
 * between calls: the finger that currently acts as the pointer, and whether left control is down.
 * Both decide how later events are treated, so events must be fed in the order they arrived.
 */
#include "platform/sdl/SdlInput.h"

#include <optional>

namespace platform {

namespace {
// Keys without an entry give nullopt, and Feed drops them. Letters are among these: what is typed
// arrives as text input instead, and Feed handles the control shortcuts before it asks here.
std::optional<Key> KeyOf(SDL_Keycode sym) {
    switch (sym) {
        case SDLK_LCTRL: return Key::LeftControl;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_DELETE: return Key::Delete;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::Enter;
        case SDLK_ESCAPE: return Key::Escape;
        case SDLK_TAB: return Key::Tab;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_HOME: return Key::Home;
        case SDLK_END: return Key::End;
        case SDLK_SPACE: return Key::Space;
        case SDLK_F1: return Key::Help;
        default: return std::nullopt;
    }
}
} // namespace

// Returns false only when the application or its window is asked to close; ignored events return
// true as well.
bool SdlInput::Feed(const SDL_Event& event, const Letterbox& letterbox, Vector2Int window, Input& input) {
    auto fromWindow = [&](float x, float y) { return letterbox.CanvasFromWindow({x, y}, window); };
    auto fromFinger = [&](const SDL_TouchFingerEvent& f) {
        // SDL gives finger positions as fractions of the window: 0.5 across a window 540 points
        // wide is point 270, which then maps to the canvas like a mouse position.
        return fromWindow(f.x * static_cast<float>(window.x), f.y * static_cast<float>(window.y));
    };
    // When it happened, so a tap keeps its length however slow the frames are.
    const double at = event.common.timestamp / 1000.0;
    switch (event.type) {
        case SDL_QUIT: return false;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) return false;
            // A key let go in another window never comes back as released.
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST && _controlHeld) {
                input.QueueKeyUp(Key::LeftControl);
                // Cleared so that a second loss of focus does not queue another release.
                _controlHeld = false;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // SDL also sends touches as mouse events under this id; the finger cases below handle
            // them, so taking these too would press twice.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
            if (event.type == SDL_MOUSEBUTTONDOWN) input.QueuePointerDown(fromWindow(event.button.x, event.button.y), at);
            else input.QueuePointerUp(fromWindow(event.button.x, event.button.y), at);
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;
            input.QueuePointerMove(fromWindow(event.motion.x, event.motion.y), at);
            break;
        case SDL_FINGERDOWN:
            // The first finger down is the pointer until it lifts; others touching meanwhile are
            // ignored, so they cannot make it jump.
            if (_fingerDown) break;
            _fingerDown = true;
            _finger = event.tfinger.fingerId;
            input.QueuePointerDown(fromFinger(event.tfinger), at);
            break;
        case SDL_FINGERMOTION:
            if (_fingerDown && event.tfinger.fingerId == _finger) input.QueuePointerMove(fromFinger(event.tfinger), at);
            break;
        case SDL_FINGERUP:
            // Only the tracked finger's lift ends the press and lets a new finger take over.
            if (_fingerDown && event.tfinger.fingerId == _finger) {
                _fingerDown = false;
                input.QueuePointerUp(fromFinger(event.tfinger), at);
            }
            break;
        case SDL_KEYDOWN:
            // Shortcuts are tested before KeyOf, which would report Shift+Tab as a plain Tab and
            // drop A and Z. Down and up are queued together because the release of A or Z has no
            // entry in KeyOf and would never arrive.
            if (event.key.keysym.sym == SDLK_a && (event.key.keysym.mod & KMOD_CTRL)) {
                input.QueueKeyDown(Key::SelectAll);
                input.QueueKeyUp(Key::SelectAll);
            } else if (event.key.keysym.sym == SDLK_z && (event.key.keysym.mod & KMOD_CTRL)) {
                input.QueueKeyDown(Key::Undo);
                input.QueueKeyUp(Key::Undo);
            } else if (event.key.keysym.sym == SDLK_TAB && (event.key.keysym.mod & KMOD_SHIFT)) {
                input.QueueKeyDown(Key::BackTab);
                input.QueueKeyUp(Key::BackTab);
            } else if (auto key = KeyOf(event.key.keysym.sym)) {
                // Remembered for the focus-loss case above, which has to release the key itself.
                if (*key == Key::LeftControl) _controlHeld = true;
                input.QueueKeyDown(*key);
            }
            break;
        case SDL_KEYUP:
            if (auto key = KeyOf(event.key.keysym.sym)) {
                if (*key == Key::LeftControl) _controlHeld = false;
                input.QueueKeyUp(*key);
            }
            break;
        case SDL_TEXTINPUT: input.QueueText(event.text.text); break;
        case SDL_MOUSEWHEEL: {
            // One notch scrolls about a row of the level map.
            const float notches = event.wheel.preciseY != 0 ? event.wheel.preciseY : static_cast<float>(event.wheel.y);
            // Flipped devices report the opposite sign, so 2 unflipped and -2 flipped both queue
            // -2 * WHEEL_PIXELS.
            const float sign = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? 1.0f : -1.0f;
            input.QueueWheel(sign * notches * WHEEL_PIXELS);
            break;
        }
        default: break;
    }
    return true;
}

} // namespace platform
