#pragma once
// No window and no audio device: a fixed time step (1/60 s unless set) and
// input only from scripts and tests. Screenshots need a renderer, which a
// drawing backend can lend it (offscreen drawing with the desktop renderer).
#include <functional>

#include "platform/Backend.h"

namespace platform {

class HeadlessBackend : public Backend {
public:
    using ScreenshotFn = std::function<bool(Engine&, const std::string&, std::string&)>;
    using AttachFn = std::function<void(Engine&)>;

    explicit HeadlessBackend(float step = 1.0f / 60.0f) : _step(step) {}
    bool PollEvents(Engine&) override { return true; }
    float NextFrameDelta() override { return _step; }
    bool Screenshot(Engine& engine, const std::string& file, std::string& error) override;
    const char* Name() const override { return "headless"; }
    // Offscreen drawing for screenshots, lent by a drawing backend when one is built in.
    void SetScreenshotRenderer(ScreenshotFn fn) { _screenshot = std::move(fn); }
    // What the lending backend installs in the engine (its text measurer, so
    // labels are laid out with the fonts the screenshots draw).
    void SetAttach(AttachFn fn) { _attach = std::move(fn); }
    void Attach(Engine& engine) override {
        if (_attach) _attach(engine);
    }

private:
    float _step;
    ScreenshotFn _screenshot;
    AttachFn _attach;
};

} // namespace platform
