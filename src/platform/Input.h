#pragma once
// The input device as the game sees it: one pointer (mouse and touch are the
// same pointer) and the keyboard. Backends and scripts queue raw events;
// at the start of each frame the engine applies them in order, updating the
// "this frame" flags and routing presses and releases to the topmost
// raycast target under the pointer. A slow frame may apply a whole tap, or
// several, at once, so the pointer events of the frame are kept in order
// with their positions and times for code that reads gestures from them.
#include <deque>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/Object.h"
#include "platform/PointerEvents.h"
#include "platform/Types.h"

namespace platform {

class Engine;
class GameObject;

// SelectAll selects the whole text of the focused field, so typing replaces it.
// Undo is Control+Z, BackTab is Shift+Tab and Help is F1: the backends read the modifiers.
enum class Key {
    LeftControl, Backspace, Delete, Enter, Escape, Tab, Left, Right, Up, Down, Home, End, SelectAll,
    Undo, BackTab, Space, Help, Other
};

// When a pointer event happened: on the game clock (the frame that applied
// it), and on the device's own clock when the backend knows it. Real input
// has both; a script's events only the first.
struct PointerTime {
    double game = 0;
    std::optional<double> device;
    // Seconds from `earlier` to this: by the device clock when both have it
    // (a tap's length does not depend on how long the frames took), else by the game clock.
    double Since(const PointerTime& earlier) const {
        if (device && earlier.device) return *device - *earlier.device;
        return game - earlier.game;
    }
};

struct PointerEvent {
    enum class Kind { Down, Move, Up } kind;
    Vector2 position; // canvas pixels
    PointerTime time;
};

class Input {
public:
    // Canvas pixels beyond which a press becomes a drag.
    static constexpr float DRAG_THRESHOLD = 10.0f;

    // --- Feeding (backends, scripts, tests). `deviceSeconds`: when the event
    // happened on the backend's clock (see SetDeviceNow).
    void QueuePointerDown(Vector2 canvasPixel, std::optional<double> deviceSeconds = {});
    void QueuePointerMove(Vector2 canvasPixel, std::optional<double> deviceSeconds = {});
    void QueuePointerUp(Vector2 canvasPixel, std::optional<double> deviceSeconds = {});
    // The backend's clock now, in seconds, given before the frame that applies the events.
    void SetDeviceNow(double seconds) { _deviceNow = seconds; }
    void QueueKeyDown(Key key);
    void QueueKeyUp(Key key);
    void QueueText(const std::string& utf8);
    // The mouse wheel at the pointer, in canvas pixels (positive: further down).
    void QueueWheel(float amount);

    // --- Reading
    Vector2 PointerPosition() const { return _position; }
    bool PointerHeld() const { return _held; }
    bool PointerPressedThisFrame() const { return _pressedThisFrame; }
    bool PointerReleasedThisFrame() const { return _releasedThisFrame; }
    bool KeyHeld(Key key) const { return _keysHeld.count(key) != 0; }
    bool KeyPressedThisFrame(Key key) const { return _keysPressed.count(key) != 0; }
    // Text typed this frame, and editing keys pressed this frame, in order.
    const std::string& TextThisFrame() const { return _text; }
    const std::vector<Key>& KeysThisFrame() const { return _keyOrder; }
    // The object the current press went to (null when not pressed or nothing was hit).
    GameObject* PressedObject() const { return _pressTarget.Get(); }
    // The pointer events applied this frame, in order. While they are being
    // applied (inside a handler) the list ends with the event being handled.
    const std::vector<PointerEvent>& PointerEventsThisFrame() const { return _events; }
    // The time of this frame on both clocks (the device's when the backend gave it).
    PointerTime Now() const { return _now; }
    // No event came this frame, none waits for the next, and the pointer is up.
    bool Quiet() const { return _appliedThisFrame == 0 && _queue.empty() && !_held; }

    // The topmost raycast target under a canvas pixel among the engine's objects.
    static GameObject* HitTest(const Engine& engine, Vector2 canvasPixel);
    // The live raycast targets, topmost first, for many hit tests on an unchanged
    // scene (the dump tests every label): gathering them is the costly part.
    struct RaycastTarget {
        GameObject* object;
        IRaycastTarget* target;
    };
    static std::vector<RaycastTarget> RaycastTargets(const Engine& engine);
    static GameObject* HitTest(const std::vector<RaycastTarget>& targets, Vector2 canvasPixel);
    // Objects in draw order (back to front): roots by sort order, then depth first.
    static std::vector<GameObject*> DrawOrder(const Engine& engine, bool includeInactive = false);

    // Applies the queued events; called by the engine at the start of a frame.
    void ProcessFrame(Engine& engine);
    void Reset();

private:
    enum class Kind { Down, Move, Up, KeyDown, KeyUp, Text, Wheel };
    struct Raw {
        Kind kind;
        Vector2 position;
        Key key = Key::Other;
        std::string text;
        std::optional<double> device;
        float amount = 0;
    };
    void Log(PointerEvent::Kind kind, Vector2 p);
    void Press(Engine& engine, Vector2 p);
    void Move(Vector2 p);
    void Release(Engine& engine, Vector2 p);
    void Wheel(Engine& engine, float amount);

    std::deque<Raw> _queue;
    Vector2 _position;
    Vector2 _pressPosition;
    bool _held = false;
    bool _dragging = false;
    bool _pressedThisFrame = false;
    bool _releasedThisFrame = false;
    Ref<GameObject> _pressTarget;  // object with the down handler (or the hit)
    Ref<GameObject> _dragTarget;
    std::set<Key> _keysHeld;
    std::set<Key> _keysPressed;
    std::vector<Key> _keyOrder;
    std::string _text;
    std::vector<PointerEvent> _events;
    std::optional<double> _deviceNow;
    PointerTime _now;
    std::optional<double> _applyingDevice; // the device time of the event being applied
    std::size_t _appliedThisFrame = 0;
};

} // namespace platform
