#include "platform/web/WebBackend.h"

#include <emscripten.h>

#include <algorithm>

#include "platform/Clipboard.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/media/AudioDevice.h"
#include "platform/ui/SceneRenderer.h"
#include "platform/web/WebAudioDevice.h"
#include "platform/web/WebFonts.h"
#include "platform/web/WebPreferenceStore.h"
#include "platform/web/WebRenderTarget.h"

namespace platform {

// clang-format off
EM_JS(int, sw_attach, (), {
    SumweaveWeb.attach();
    return SumweaveWeb.ctx ? 1 : 0;
});
EM_JS(void, sw_fit, (), { SumweaveWeb.fit(); });
EM_JS(int, sw_canvas_size, (int axis), { return axis === 0 ? SumweaveWeb.canvas.width : SumweaveWeb.canvas.height; });
EM_JS(void, sw_notice, (const char* text), { SumweaveWeb.notice(UTF8ToString(text)); });
// The page writes it when the browser lets it (a secure page, the player's own tap).
EM_JS(int, sw_clipboard, (const char* text), {
    var t = UTF8ToString(text);
    if (!navigator.clipboard || !navigator.clipboard.writeText) return 0;
    navigator.clipboard.writeText(t).catch(function () {});
    return 1;
});
EM_JS(int, sw_still_loading, (), { return SumweaveWeb.stillLoading() ? 1 : 0; });
EM_JS(void, sw_unchanged_frame, (), { SumweaveWeb.unchangedFrame(); });
EM_JS(int, sw_screenshot, (const char* file), { return SumweaveWeb.screenshot(UTF8ToString(file)) ? 1 : 0; });
// clang-format on

namespace {
// In seconds. Below ten frames a second the game therefore runs slower than the clock.
constexpr float MAX_FRAME_DELTA = 0.1f;
WebBackend* g_instance = nullptr;
} // namespace

WebBackend::WebBackend() { g_instance = this; }

WebBackend::~WebBackend() {
    // A newer backend may have taken the slot already, and destroying the older one must not cut
    // it off from the page.
    if (g_instance == this) g_instance = nullptr;
}

WebBackend* WebBackend::Instance() { return g_instance; }

std::unique_ptr<PreferenceStore> WebBackend::OpenPreferenceStore() {
    return std::make_unique<WebPreferenceStore>(WebPreferenceStore::DEFAULT_KEY,
                                                [](const std::string& text) { sw_notice(text.c_str()); });
}

bool WebBackend::Open(std::string& error) {
    if (!sw_attach()) {
        error = "the page has no canvas to draw on (a 2D context could not be made)";
        return false;
    }
    _target = std::make_unique<WebRenderTarget>();
    // Starts the frame clock here, so the first delta does not count the time since the page
    // loaded.
    _lastDelta = emscripten_get_now();
    _open = true;
    return true;
}

void WebBackend::Attach(Engine&) {
    TextMeasurers::Install(std::make_unique<WebTextMeasurer>());
    Clipboard::Install([](const std::string& utf8) { return sw_clipboard(utf8.c_str()) != 0; });
    if (auto device = WebAudioDevice::Create()) AudioDevice::Install(std::move(device));
    else Log::Warning("This browser has no WebAudio; the game plays without sound.");
}

Letterbox WebBackend::CurrentLetterbox() const {
    // Before Open there is no canvas to ask for its size, so the design size is used.
    if (!_open) return Letterbox::Fit(1080, 1920);
    return Letterbox::Fit(sw_canvas_size(0), sw_canvas_size(1));
}

void WebBackend::Pointer(int kind, float x, float y, double timeMs) {
    // Converted on arrival with the letterbox of that moment, so a resize before the next poll
    // does not shift the point.
    Vector2 p = CurrentLetterbox().ToCanvas({x, y});
    // Any kind other than 0 or 1 counts as up.
    Event::Kind k = kind == 0 ? Event::Down : kind == 1 ? Event::Move : Event::Up;
    _events.push_back({k, p, Key::Other, {}, timeMs / 1000.0});
}

// Key events carry no time, as PollEvents passes none on for them.
void WebBackend::KeyEvent(Key key, bool down) { _events.push_back({down ? Event::KeyDown : Event::KeyUp, {}, key, {}, 0}); }

void WebBackend::Text(const std::string& utf8) { _events.push_back({Event::Text, {}, Key::Other, utf8, 0}); }

void WebBackend::Wheel(float amount) { _events.push_back({Event::Wheel, {amount, 0}, Key::Other, {}, 0}); }

bool WebBackend::PollEvents(Engine& engine) {
    Input& input = engine.GetInput();
    for (const Event& e : _events) {
        switch (e.kind) {
            case Event::Down: input.QueuePointerDown(e.point, e.time); break;
            case Event::Move: input.QueuePointerMove(e.point, e.time); break;
            case Event::Up: input.QueuePointerUp(e.point, e.time); break;
            case Event::KeyDown: input.QueueKeyDown(e.key); break;
            case Event::KeyUp: input.QueueKeyUp(e.key); break;
            case Event::Text: input.QueueText(e.text); break;
            case Event::Wheel: input.QueueWheel(e.point.x); break;
        }
    }
    _events.clear();
    // The events' stamps are page time (performance.now()), as is this.
    input.SetDeviceNow(emscripten_get_now() / 1000.0);
    return true;
}

float WebBackend::NextFrameDelta() {
    double now = emscripten_get_now();
    float delta = static_cast<float>((now - _lastDelta) / 1000.0);
    _lastDelta = now;
    // A tab in the background gets no frames; its return is not played out as
    // one long frame. A sleep of the game's own is: its timers were counted to it.
    float longest = MAX_FRAME_DELTA + static_cast<float>(_waited);
    _waited = 0;
    return std::clamp(delta, 0.0f, longest);
}

namespace {
bool Overlap(const Rect& a, const Rect& b) {
    return a.width > 0 && a.height > 0 && a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() &&
           b.yMin() < a.yMax();
}

Rect Union(const Rect& a, const Rect& b) {
    if (!(a.width > 0 && a.height > 0)) return b;
    if (!(b.width > 0 && b.height > 0)) return a;
    const float x0 = std::min(a.xMin(), b.xMin()), y0 = std::min(a.yMin(), b.yMin());
    return {x0, y0, std::max(a.xMax(), b.xMax()) - x0, std::max(a.yMax(), b.yMax()) - y0};
}
} // namespace

bool WebBackend::ChangedRect(Rect& out) const {
    // The picture is built up from the first call, a clear of the whole canvas,
    // so a part of it can be drawn again on its own.
    if (_recorded.Size() == 0 || _shown.Size() == 0 || _recorded[0].kind != DrawCommand::Kind::Clear ||
        !(_recorded[0] == _shown[0]))
        return false;
    const DrawListChange change = DrawListChange::Between(_shown, _recorded);
    Rect reach;
    for (const DrawList* list : {&_shown, &_recorded})
        for (std::size_t i = change.first; i + change.tail < list->Size(); ++i) {
            const DrawCommand& command = (*list)[i];
            // A changed clear or clip changes how everything after it draws.
            if (!command.Shapes()) return false;
            reach = Union(reach, _target->Reach(command));
        }
    // Past half the canvas, drawing it whole costs about the same.
    if (!(reach.width > 0 && reach.height > 0) || reach.width * reach.height > 1080.0f * 1920.0f / 2) return false;
    out = reach;
    return true;
}

void WebBackend::RedrawWhole() {
    _shownOnce = false;
    _shown.Reset();
}

void WebBackend::Present(Engine& engine) {
    if (!_target) return;
    sw_fit();
    Letterbox letterbox = CurrentLetterbox();
    _recorded.Reset();
    SceneRenderer::Render(engine, _recorded);
    // The canvas keeps its picture: a frame that would draw the same is not
    // drawn, unless a sprite or a font was still arriving when it last was.
    bool same = _shownOnce && _recorded == _shown && letterbox.outputWidth == _shownLetterbox.outputWidth &&
                letterbox.outputHeight == _shownLetterbox.outputHeight && letterbox.scale == _shownLetterbox.scale &&
                letterbox.offset == _shownLetterbox.offset;
    _pictureChanged = !same || _loadingWhenShown;
    if (!_pictureChanged) {
        sw_unchanged_frame();
        return;
    }
    _target->BeginFrame(letterbox);
    Rect changed;
    if (_shownOnce && !_loadingWhenShown && letterbox.outputWidth == _shownLetterbox.outputWidth &&
        letterbox.outputHeight == _shownLetterbox.outputHeight && letterbox.scale == _shownLetterbox.scale &&
        letterbox.offset == _shownLetterbox.offset && ChangedRect(changed)) {
        // Only where the calls that changed draw, before and after, and every call that reaches there.
        _target->LimitTo(changed);
        for (std::size_t i = 0; i < _recorded.Size(); ++i) {
            const DrawCommand& command = _recorded[i];
            if (!command.Shapes() || Overlap(_target->Reach(command), changed)) _recorded.Replay(i, *_target);
        }
    } else {
        _recorded.Replay(*_target);
    }
    _target->EndFrame();
    std::swap(_recorded, _shown);
    _shownLetterbox = letterbox;
    _shownOnce = true;
    _loadingWhenShown = sw_still_loading() != 0;
}

bool WebBackend::Screenshot(Engine&, const std::string& file, std::string& error) {
    if (!_open) {
        error = "the page has no canvas yet";
        return false;
    }
    if (!sw_screenshot(file.c_str())) {
        error = "the canvas could not be written to " + file;
        return false;
    }
    return true;
}

} // namespace platform

using platform::Key;

// The page's listeners call these (page/input.js).
extern "C" {
// Events that come while no backend exists are dropped here and in the two functions below.
EMSCRIPTEN_KEEPALIVE void sumweave_pointer(int kind, float x, float y, double timeMs) {
    if (auto* b = platform::WebBackend::Instance()) b->Pointer(kind, x, y, timeMs);
}

EMSCRIPTEN_KEEPALIVE void sumweave_key(int code, int down) {
    static const Key keys[] = {Key::LeftControl, Key::Backspace, Key::Delete, Key::Enter, Key::Escape, Key::Tab,  Key::Left,
                               Key::Right,       Key::Up,        Key::Down,   Key::Home,  Key::End,    Key::SelectAll,
                               Key::Undo,        Key::BackTab,   Key::Space,  Key::Help};
    if (code < 0 || code >= static_cast<int>(sizeof keys / sizeof keys[0])) return;
    if (auto* b = platform::WebBackend::Instance()) b->KeyEvent(keys[code], down != 0);
}

// The next frame draws the whole canvas (the tests compare it with what the partial frames left).
EMSCRIPTEN_KEEPALIVE void sumweave_redraw_whole() {
    if (auto* b = platform::WebBackend::Instance()) b->RedrawWhole();
}

EMSCRIPTEN_KEEPALIVE void sumweave_wheel(float amount) {
    if (auto* b = platform::WebBackend::Instance()) b->Wheel(amount);
}

EMSCRIPTEN_KEEPALIVE void sumweave_text(const char* utf8) {
    // The characters are copied into the queued event, so the page's buffer need not outlive the
    // call.
    if (auto* b = platform::WebBackend::Instance(); b && utf8) b->Text(utf8);
}
}
