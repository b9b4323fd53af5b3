#pragma once
// The browser backend: the page's canvas, drawn in an animation frame
// whose drawing differs from what the canvas already shows, and then only
// where it differs: the calls that changed, in the shown frame and the new
// one, mark a rectangle, and the calls that reach it are drawn again there.
// The canvas element fills the window and its backing store has the
// element's size in device pixels; the 1080 x 1920 canvas is letterboxed
// into it (Letterbox, shared with the desktop backend). Mouse and the first
// finger are the one pointer, keys and typed characters go to input fields:
// the page's listeners (web/page/input.js) hand them over in output pixels through
// the exported functions below, and they are fed to the engine when the next
// frame polls. Sound goes through WebAudio, text is measured with the
// browser's metrics, preferences live in local storage.
#include <memory>
#include <string>
#include <vector>

#include "platform/Backend.h"
#include "platform/Input.h"
#include "platform/sdl/Letterbox.h"
#include "platform/ui/DrawList.h"

namespace platform {

class WebRenderTarget;

class WebBackend : public Backend {
public:
    WebBackend();
    ~WebBackend() override;
    WebBackend(const WebBackend&) = delete;
    WebBackend& operator=(const WebBackend&) = delete;

    // The backend the page's events go to (the one most recently made).
    static WebBackend* Instance();

    std::unique_ptr<PreferenceStore> OpenPreferenceStore() override;
    bool Open(std::string& error) override;
    void Attach(Engine& engine) override;
    bool PollEvents(Engine& engine) override;
    float NextFrameDelta() override;
    void Present(Engine& engine) override;
    bool PictureChanged() const override { return _pictureChanged; }
    void WaitForEvents(double seconds) override { _waited = seconds; }
    // A PNG of what the canvas shows, written into the page's file system.
    bool Screenshot(Engine& engine, const std::string& file, std::string& error) override;
    const char* Name() const override { return "browser"; }

    // From the page's listeners. `kind`: 0 down, 1 move, 2 up; output pixels;
    // the event's time stamp in page milliseconds.
    void Pointer(int kind, float x, float y, double timeMs);
    void KeyEvent(Key key, bool down);
    void Text(const std::string& utf8);
    // The wheel at the pointer, in canvas pixels (positive: further down).
    void Wheel(float amount);
    // The canvas's place in the backing store now.
    Letterbox CurrentLetterbox() const;
    // The next frame draws the whole canvas, not only what changed.
    void RedrawWhole();

private:
    // The canvas pixels the calls that differ from the shown frame's draw, in
    // either frame; false when the frame must be drawn whole.
    bool ChangedRect(Rect& out) const;
    struct Event {
        enum Kind { Down, Move, Up, KeyDown, KeyUp, Text, Wheel } kind;
        Vector2 point;
        Key key = Key::Other;
        std::string text;
        double time = 0; // seconds of page time
    };
    std::vector<Event> _events;
    std::unique_ptr<WebRenderTarget> _target;
    DrawList _recorded;
    DrawList _shown;  // what the canvas shows
    Letterbox _shownLetterbox;
    bool _shownOnce = false;
    bool _loadingWhenShown = false;
    double _lastDelta = 0;
    double _waited = 0;  // the page slept this long (seconds) before the next frame
    bool _pictureChanged = true;
    bool _open = false;
};

} // namespace platform
