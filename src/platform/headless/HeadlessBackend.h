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

    explicit HeadlessBackend(float step = 1.0f / 60.0f) : _step(step) {}
    bool PollEvents(Engine&) override { return true; }
    float NextFrameDelta() override { return _step; }
    bool Screenshot(Engine& engine, const std::string& file, std::string& error) override;
    const char* Name() const override { return "headless"; }
    // Offscreen drawing for screenshots, lent by a drawing backend when one is built in.
    void SetScreenshotRenderer(ScreenshotFn fn) { _screenshot = std::move(fn); }

private:
    float _step;
    ScreenshotFn _screenshot;
};

} // namespace platform
