#pragma once
// A highlight that pulses the object's uniform scale between the scale it had
// when the highlight began and 1.2 times that, at 0.3 scale units a second
// with a 0.2 s rest at either end, for as long as it is on. Switching it off
// stops the pulse at once and restores the starting scale.
#include "platform/Routine.h"
#include "tutorial/HighlightButton.h"

namespace Game::Tutorial {

class SimpleScaleHighlightButton : public HighlightButton {
public:
    static constexpr float PEAK_FACTOR = 1.2f;
    static constexpr float SCALE_SPEED = 0.3f;
    static constexpr float REST_SECONDS = 0.2f;

    bool Highlight() const override { return _highlight; }
    void SetHighlight(bool highlight) override;
    float StartScale() const { return _startScale; }

private:
    platform::Routine Pulse(float start, float peak);
    void SetScale(float scale);

    float _startScale = 1;
    bool _highlight = false;
};

} // namespace Game::Tutorial
